// The game clock. Values are those at the start of the current frame, however often
// they are read. `Time` gives behaviours read access to the running engine's clock.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;              // game time, seconds (scaled)
    double unscaledTime = 0;      // real time since start, seconds
    float deltaTime = 0;          // this frame's game time step
    float unscaledDeltaTime = 0;  // this frame's real time step
    float timeScale = 1;
    std::uint64_t frame = 0;      // 1 in the first frame

    void advance(float realStep) {
        ++frame;
        unscaledDeltaTime = realStep;
        deltaTime = realStep * timeScale;
        unscaledTime += realStep;
        time += static_cast<double>(deltaTime);
    }
};

// Times are compared with this tolerance so that 12 steps of 1/60 s count as 0.2 s.
constexpr double kTimeEpsilon = 1e-5;

struct Time {
    static float time();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
