/*
 * Turns SDL's mouse, finger and keyboard events into calls on the engine's Input, in two steps.
 * The translate functions make a small event value, or nothing when the event is not wanted, and
 * the apply functions pass that value to Input. Positions are scaled with the sizes last given to
 * setSizes, so these must follow the window. Finger events also depend on what came before: which
 * finger holds which slot in touch mode, or which one acts as the button in mouse mode.
 */
#include "engine/platform/sdl/sdl_input.h"

#include <cstring>

namespace engine {

bool platformIsTouchDevice() {
    const char* name = SDL_GetPlatform();
    return std::strcmp(name, "Android") == 0 || std::strcmp(name, "iOS") == 0;
}

void SdlInputTranslator::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    // Sizes below 1 become 1, since fromWindow divides by the window's width and height.
    windowW_ = static_cast<float>(windowW > 0 ? windowW : 1);
    windowH_ = static_cast<float>(windowH > 0 ? windowH : 1);
    drawableW_ = static_cast<float>(drawableW > 0 ? drawableW : 1);
    drawableH_ = static_cast<float>(drawableH > 0 ? drawableH : 1);
}

Vec2 SdlInputTranslator::fromWindow(float x, float y) const {
    // Scales to drawable pixels and turns y upwards. With a 1280x720 window drawn at 2560x1440, a
    // mouse at (320, 180) gives x = 320 * 2560 / 1280 = 640 and y = 1440 - 180 * 1440 / 720 =
    // 1080.
    return {x * drawableW_ / windowW_, drawableH_ - y * drawableH_ / windowH_};
}

Vec2 SdlInputTranslator::fromNormalised(float x, float y) const {
    return {x * drawableW_, (1 - y) * drawableH_};
}

// Maps SDL's finger id to a small engine id, the index in fingers_; -1 marks a free slot. The
// lowest free slot is taken first: with fingers in slots 0 and 1, lifting the first makes the next
// new finger 0 again.
int SdlInputTranslator::fingerSlot(SDL_FingerID id, bool create) {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == -1) return fingers_[i] = id, static_cast<int>(i);
    fingers_.push_back(id);
    return static_cast<int>(fingers_.size() - 1);
}

std::optional<SdlPointerEvent> SdlInputTranslator::finger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // the mouse seen as a finger
    Vec2 at = fromNormalised(f.x, f.y);
    if (!touchMode_) {
        // The first finger down takes the button and keeps it until it lifts; events of other
        // fingers are dropped meanwhile, so a second finger cannot make the pointer jump.
        if (type == SDL_FINGERDOWN && !mouseFinger_) {
            mouseFinger_ = f.fingerId;
            return SdlPointerEvent{SdlPointerEvent::MouseDown, 0, at};
        }
        if (!mouseFinger_ || *mouseFinger_ != f.fingerId) return std::nullopt;
        if (type == SDL_FINGERMOTION) return SdlPointerEvent{SdlPointerEvent::MouseMove, 0, at};
        mouseFinger_.reset();
        return SdlPointerEvent{SdlPointerEvent::MouseUp, 0, at};
    }
    int slot = fingerSlot(f.fingerId, type == SDL_FINGERDOWN);
    if (slot < 0) return std::nullopt;  // motion or lift of a finger that never went down here
    if (type == SDL_FINGERDOWN) return SdlPointerEvent{SdlPointerEvent::TouchDown, slot, at};
    if (type == SDL_FINGERMOTION) return SdlPointerEvent{SdlPointerEvent::TouchMove, slot, at};
    // The slot is freed but not erased, because erasing would shift the ids of fingers still down.
    fingers_[static_cast<std::size_t>(slot)] = -1;
    return SdlPointerEvent{SdlPointerEvent::TouchUp, slot, at};
}

// SDL reports a touch screen twice (finger events plus emulated mouse events with
// `which == SDL_TOUCH_MOUSEID`) and can report the mouse twice (emulated fingers with
// `touchId == SDL_MOUSE_TOUCHID`). The emulated copies are always dropped; what is left
// goes to the stream the input reads (setTouchMode).
std::optional<SdlPointerEvent> SdlInputTranslator::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (touchMode_ || e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return SdlPointerEvent{SdlPointerEvent::MouseMove, 0,
                                fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (touchMode_ || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return SdlPointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? SdlPointerEvent::MouseDown : SdlPointerEvent::MouseUp, 0,
                                fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y))};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(e.tfinger, e.type);
        default:
            return std::nullopt;
    }
}

// Needs no translator state: positions and finger ids were settled by translate.
void SdlInputTranslator::apply(const SdlPointerEvent& e, Input& input) {
    switch (e.kind) {
        case SdlPointerEvent::MouseMove: input.mouseMoved(e.position); break;
        case SdlPointerEvent::MouseDown: input.mouseButton(true, e.position); break;
        case SdlPointerEvent::MouseUp: input.mouseButton(false, e.position); break;
        case SdlPointerEvent::TouchDown: input.touchBegan(e.fingerId, e.position); break;
        case SdlPointerEvent::TouchMove: input.touchMoved(e.fingerId, e.position); break;
        case SdlPointerEvent::TouchUp: input.touchEnded(e.fingerId, e.position); break;
    }
}

std::optional<SdlKeyEvent> translateKey(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) {
        std::string text(e.text.text, strnlen(e.text.text, sizeof e.text.text));
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters, 0x80 and
        // up, would be negative there and pass for control characters.
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
        if (text.empty()) return std::nullopt;
        return SdlKeyEvent{SdlKeyEvent::Text, std::move(text)};
    }
    if (e.type != SDL_KEYDOWN) return std::nullopt;
    switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: return SdlKeyEvent{SdlKeyEvent::Key, {}, TextKey::Backspace};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // A held key counts once here, while Backspace above lets repeats through to go on
            // deleting.
            if (e.key.repeat) return std::nullopt;
            return SdlKeyEvent{SdlKeyEvent::Key, {}, TextKey::Enter};
        case SDLK_ESCAPE:
            if (e.key.repeat) return std::nullopt;
            return SdlKeyEvent{SdlKeyEvent::Key, {}, TextKey::Escape};
        default: return std::nullopt;
    }
}

void applyKey(const SdlKeyEvent& e, Input& input) {
    if (e.kind == SdlKeyEvent::Text) input.textTyped(e.text);
    else input.textKeyDown(e.key);
}

}  // namespace engine
