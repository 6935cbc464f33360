// The platform's millisecond tick count: milliseconds since the system started, 32-bit,
// as a seed for shuffles that make their own generator.
#pragma once

#include <cstdint>

namespace engine {

class Engine;

// A platform with a real clock provides one (Engine::provide<TickSource>).
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual std::uint32_t milliseconds() const = 0;
};

// The provided TickSource's count; without one (headless runs, tests) the count is virtual: made
// from the engine's random seed and its clock, so the same seed and the same inputs give
// the same count, and different seeds different ones.
std::uint32_t millisecondTicks(Engine& engine);

}  // namespace engine
