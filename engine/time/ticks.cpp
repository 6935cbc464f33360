#include "engine/time/ticks.h"

#include <cmath>

#include "engine/core/engine.h"

namespace engine {

std::uint32_t millisecondTicks(Engine& engine) {
    if (const TickSource* source = engine.service<TickSource>()) return source->milliseconds();
    // Virtual: a seed-dependent start (as if the system had been up for a while) plus
    // the milliseconds of real time the run has covered.
    const auto elapsed = static_cast<std::uint32_t>(std::llround(engine.clock().unscaledTime * 1000.0));
    return engine.random().seed() * 2654435761u + elapsed;
}

}  // namespace engine
