// A letter button of the letter grid: coloured red while the finger is on it, black
// when the finger slides off, white again when it is let go.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace app {

class LetterScript : public engine::PointerHandler {
public:
    engine::Color enterColor{1, 0, 0, 1};
    engine::Color exitColor{0, 0, 0, 1};
    bool isSelected = false;
    bool outside = true;

    // Bound to the button's pointer events in the scene.
    void SelectMe();
    void UnSelectMe();
    void OutsideMe();

    void onPointer(engine::PointerEvent event) override;  // pressed / released

private:
    void paint(engine::Color color) const;  // the button's picture
};

}  // namespace app
