// The fixed step of a platform that runs on real time: elapsed real time goes in, whole
// simulation steps come out, the remainder waits for the next call.
#pragma once

#include <algorithm>

namespace engine {

// A slow machine catches up by at most this many steps of time in one call and then lets
// the game run slower rather than freeze in a spiral of catching up.
constexpr int kMaxCatchUpSteps = 5;

// Game time advances by exactly `step` each frame whatever the display does
// (vsync may or may not hold the loop; headless and browser timers never line up with it).
class FixedStep {
public:
    explicit FixedStep(float step = 1.0f / 60.0f) : step_(step) {}

    float step() const { return step_; }
    void setStep(float step) { step_ = step; }

    // At most `maxSteps` steps' worth stays pending: more than kMaxCatchUpSteps only after
    // a time in which the platform knew that nothing was due (an idle wait).
    void addElapsed(double seconds, int maxSteps = kMaxCatchUpSteps) {
        pending_ = std::min(pending_ + std::max(seconds, 0.0), maxSteps * static_cast<double>(step_));
    }
    // One step out of the pending time, if a whole one is there.
    bool takeStep() {
        if (pending_ < step_) return false;
        pending_ -= step_;
        return true;
    }
    // Real time until the next step is due; 0 when one is due now.
    double untilNextStep() const { return std::max(static_cast<double>(step_) - pending_, 0.0); }

private:
    float step_;
    double pending_ = 0;
};

}  // namespace engine
