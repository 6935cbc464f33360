// Keeps the controls of the match usable on narrow windows (a phone held upright): the
// top bar is laid out as if the window were `fullWidth` canvas units wide and shown
// smaller so that its buttons never overlap, and the mode column shrinks (down to
// `smallestModeScale`) to leave room for the cards. On wide windows both stay as built.
#pragma once

#include "engine/core/behaviour.h"

namespace match {

class ControlsFit : public engine::Behaviour {
public:
    engine::ObjectHandle topBar;     // a UI element along the top edge, holding the top controls
    engine::ObjectHandle modePanel;  // the mode column, pivot on its left edge
    float fullWidth = 600;           // canvas units the top bar needs at full size
    float barHeight = 80;
    float smallestModeScale = 0.45f;

    void Start() override { Update(); }
    void Update() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace match
