/*
 * Recomputes the pose each frame as the value captured in Start plus a sine of the time, so errors
 * do not build up and whatever else moves a switched-on channel is overwritten. Code that wants to
 * move such a channel has to disable this behaviour first, as PhonicImage does.
 */
#include "phonics/linear_animatior.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics.h"

namespace phonics {

void LinearAnimatior::Start() {
    // The renderers are looked up only if alpha is set by now; switching it on later finds both
    // handles empty and changes nothing.
    if (alpha) {
        if (auto* s = GetComponent<engine::SpriteRenderer>()) sprite = s->handleAs<engine::SpriteRenderer>();
        if (auto* g = GetComponent<engine::Graphic>()) graphic = g->handleAs<engine::Graphic>();
    }
    const engine::GameObject& o = gameObject();
    sizeXoffset = o.localScale().x;
    sizeYoffset = o.localScale().y;
    rotZoffset = o.localEulerAngles().z;
    posXoffset = o.localPosition().x;
    posYoffset = o.localPosition().y;
    if (alpha) {
        if (auto* s = sprite.get()) alphaOffset = s->color.a;
        else if (auto* g = graphic.get()) alphaOffset = g->color.a;
    }
}

void LinearAnimatior::Update() {
    using std::sin;
    // Summed steps stand still while the behaviour is disabled, so the motion resumes where it
    // stopped; clock time jumps ahead.
    if (localTime) time += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    else time = realTime ? engine::Time::unscaledTime() : engine::Time::time();
    const float t = time;
    engine::GameObject& o = gameObject();
    if (rotZ) o.setLocalEulerAngles({0, 0, rotZoffset + sin(rotZfreq * (rotZphase + t)) * rotZampl + rotZvelocity * t});
    if (sizeX || sizeY) {
        // Read afresh so that an axis whose switch is off keeps its present value.
        z = o.localScale();
        if (sizeX) z.x = sizeXoffset + sin(sizeXfreq * t) * sizeXampl;
        if (sizeY) z.y = sizeYoffset + sin(sizeYfreq * t) * sizeYampl;
        o.setLocalScale(z);
    }
    if (posX || posY) {
        z = o.localPosition();
        if (posX) z.x = posXoffset + sin(posXphase + posXfreq * t) * posXampl;
        if (posY) z.y = posYoffset + sin(posYphase + posYfreq * t) * posYampl;
        o.setLocalPosition(z);
    }
    if (alpha) {
        const float a = alphaOffset + sin(alphaFreq * (alphaPhase + t)) * alphaAmpl;
        if (auto* s = sprite.get()) {
            color = s->color;
            color.a = a;
            s->color = color;
        }
        if (auto* g = graphic.get()) {
            color = g->color;
            color.a = a;
            g->color = color;
        }
    }
}

}  // namespace phonics
