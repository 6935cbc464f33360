// A background that covers the main camera's whole view at any screen shape: every frame
// it scales its object (keeping the picture's proportions) so that its sprite reaches
// past all four edges of the view, and centres it on the camera. No bars at the sides of
// a long phone, none above and below on a tablet.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class FillView : public Behaviour {
public:
    float overscan = 1.02f;  // a little past the edges, so no seam shows while it moves
    // Which height of the picture meets the same height of the view (0 bottom, 1 top): where
    // the picture is longer than the view, what is cut off is cut at the other end. Near 0
    // keeps the ground of a landscape on the screen.
    float anchorY = 0.5f;

    void Start() override { fit(); }
    void Update() override { fit(); }
    void fit();              // at once
};

}  // namespace engine
