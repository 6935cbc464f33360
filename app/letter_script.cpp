/*
 * Colours a letter button from two flags: onPointer records whether the finger is down on it, and
 * the selection methods pick the colour and skip repeated calls.
 */
#include "app/letter_script.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphics.h"

namespace app {

void LetterScript::onPointer(engine::PointerEvent event) {
    if (event == engine::PointerEvent::Down) outside = false;
    if (event == engine::PointerEvent::Up) outside = true;
}

void LetterScript::SelectMe() {
    if (isSelected) return;
    isSelected = true;
    // If no Down has cleared outside yet, the press paints exitColor.
    paint(outside ? exitColor : enterColor);
}

void LetterScript::UnSelectMe() {
    if (!isSelected) return;
    isSelected = false;
    paint(engine::Color::white());
}

void LetterScript::OutsideMe() {
    if (outside) return;
    outside = true;
    paint(exitColor);
}

void LetterScript::paint(engine::Color color) const {
    if (auto* image = GetComponent<engine::Image>()) image->color = color;
}

}  // namespace app
