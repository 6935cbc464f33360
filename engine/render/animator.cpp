#include "engine/render/animator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

int Animator::frameIndex() const {
    const int count = static_cast<int>(frames.size());
    if (count == 0 || framesPerSecond <= 0) return 0;
    // The tolerance makes 6 steps of 1/60 s count as a tenth of a second.
    int played = static_cast<int>(std::floor(static_cast<double>(time_) * framesPerSecond + 1e-4));
    return loop ? played % count : (played < count ? played : count - 1);
}

void Animator::step(float dt) {
    if (!frames.empty()) {
        if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = frames[static_cast<std::size_t>(frameIndex())];
    }
    time_ += dt;
    // A looping animation wraps its clock so that hours of play keep frame accuracy.
    if (loop && !frames.empty() && framesPerSecond > 0) {
        float period = static_cast<float>(frames.size()) / framesPerSecond;
        if (time_ >= period) time_ = std::fmod(time_, period);
    }
}

}  // namespace engine
