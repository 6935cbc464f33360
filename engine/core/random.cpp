#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

void Random::reseed(std::uint32_t seed) {
    seed_ = seed;
    generator_.seed(seed);
}

// Hand-rolled draws: the standard distributions differ between library vendors, and
// a replay must give the same numbers on every platform.
int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::range(float a, float b) {
    double unit = static_cast<double>(generator_() >> 8) / static_cast<double>(1u << 24);  // [0, 1)
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * unit);
}

Random& random() { return Engine::current().random(); }

}  // namespace engine
