// A frame animator: shows its frames one after another on the SpriteRenderer of its
// object. Advanced in Phase::Effects with game time; switched off, it holds the
// frame it shows and carries on from there when switched on again.
#pragma once

#include <vector>

#include "engine/core/assets.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
    std::vector<const Sprite*> frames;
    float framesPerSecond = 12;
    bool loop = true;  // otherwise it stops on the last frame

    int frameIndex() const;          // the frame for the time played so far
    float time() const { return time_; }
    void rewind() { time_ = 0; }
    void step(float dt);             // shows the current frame, then moves on by dt

private:
    float time_ = 0;
};

}  // namespace engine
