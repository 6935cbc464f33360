/*
 * Turns pushed touch, mouse and keyboard events into state that the game can read for one frame.
 * beginFrame ages what the previous frame left behind, and the feeding methods then add to it, so
 * it has to run before a frame's events arrive; run after them, it would wipe their button edges
 * and typing unread. Touches stay in order of arrival, and the pointer methods read either the
 * front touch or the mouse, depending on touchDevice_.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        // A tap begun and lifted in frame 1 reads Began there, Ended in frame 2, and is erased at
        // the start of frame 3.
        t.phase = t.endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        t.endPending = false;
    }
    mouseDown_ = mouseUp_ = false;
    typing_.clear();
}

void Input::textTyped(std::string_view utf8) {
    // An entry with empty text counts as a key, so empty input stored here would read as a
    // Backspace.
    if (utf8.empty()) return;
    // Text joins the previous text entry but never crosses a key, which keeps the typing order
    // intact.
    if (!typing_.empty() && !typing_.back().isKey()) typing_.back().text += utf8;
    else typing_.push_back({std::string(utf8)});
}

std::string Input::typedText() const {
    std::string out;
    for (const Typed& t : typing_) out += t.text;
    return out;
}

bool Input::textKeyPressed(TextKey key) const {
    for (const Typed& t : typing_)
        if (t.isKey() && t.key == key) return true;
    return false;
}

void Input::mouseButton(bool down, Vec2 screen) {
    mousePosition_ = screen;
    // Edges come from a change of mouseHeld_, so a repeated down gives no second press.
    if (down && !mouseHeld_) mouseDown_ = true;
    if (!down && mouseHeld_) mouseUp_ = true;
    mouseHeld_ = down;
}

Touch* Input::find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::touchBegan(int fingerId, Vec2 screen) {
    if (Touch* t = find(fingerId)) {  // a lost end: restart the touch
        *t = {fingerId, screen, TouchPhase::Began};
        return;
    }
    touches_.push_back({fingerId, screen, TouchPhase::Began});
}

void Input::touchMoved(int fingerId, Vec2 screen) {
    Touch* t = find(fingerId);
    if (!t) return;
    t->position = screen;
    // Began is kept despite movement, so the press is still seen this frame.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
}

// A touch that begins and ends within one frame still shows its beginning: the end
// is reported in the next frame.
void Input::touchEnded(int fingerId, Vec2 screen) {
    if (Touch* t = find(fingerId)) {
        t->position = screen;
        if (t->phase == TouchPhase::Began) t->endPending = true;
        else t->phase = TouchPhase::Ended;
    }
}

void Input::touchCancelled(int fingerId) {
    if (Touch* t = find(fingerId)) t->phase = TouchPhase::Cancelled;
}

bool Input::pointerPressedThisFrame() const {
    if (touchDevice_) return !touches_.empty() && touches_.front().phase == TouchPhase::Began;
    return mouseDown_;
}

bool Input::pointerReleasedThisFrame() const {
    if (touchDevice_) return !touches_.empty() && touches_.front().phase == TouchPhase::Ended;
    return mouseUp_;
}

Vec2 Input::pointerPosition() const {
    if (touchDevice_) return touches_.empty() ? Vec2{} : touches_.front().position;
    return mousePosition_;
}

}  // namespace engine
