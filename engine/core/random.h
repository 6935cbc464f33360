// The shared, seedable random source of the game (one per engine).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) { reseed(seed); }
    void reseed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }
    int range(int minInclusive, int maxExclusive);  // min..max-1; min when the range is empty
    float range(float a, float b);                  // uniformly between a and b (either order)
    float value() { return range(0.0f, 1.0f); }

private:
    std::uint32_t seed_ = 0;
    std::mt19937 generator_;
};

Random& random();  // the running engine's source

}  // namespace engine
