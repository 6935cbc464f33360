// SDL events to the engine's pointer model, one stream only: touch mode (phones,
// tablets) reads fingers, mouse mode (desktops) the mouse; SDL's emulated copies of one
// as the other are always dropped. And the keyboard's text and editing keys.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct SdlPointerEvent {
    enum Kind { MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp } kind;
    int fingerId = 0;
    Vec2 position;  // drawable pixels, y up, origin bottom left: as drawn, high-DPI screens too
};

struct SdlKeyEvent {
    enum Kind { Text, Key } kind = Text;
    std::string text;                   // Text: UTF-8 as SDL composed it
    TextKey key = TextKey::Backspace;   // Key
};

// SDL_TEXTINPUT, and Backspace (held: repeated), Enter (either) and Escape going down;
// nullopt for any other event. Text with a byte below 0x20 or 0x7f is dropped whole.
std::optional<SdlKeyEvent> translateKey(const SDL_Event& e);
void applyKey(const SdlKeyEvent& e, Input& input);

// Answers for the platform, not for the hardware attached: true on Android and iOS, false
// on a desktop even with a touch screen (the game reads the mouse there).
bool platformIsTouchDevice();

class SdlInputTranslator {
public:
    // touch mode: fingers become touches; the mouse is ignored.
    // mouse mode: the mouse drives the primary button; on a desktop with a touch screen the
    //   first finger down drives it too, so the screen works like a mouse, one finger at a time.
    void setTouchMode(bool touch) { touchMode_ = touch; }
    bool touchMode() const { return touchMode_; }
    // Window size in SDL's window coordinates (where the mouse arrives; fingers arrive in
    // 0..1 of the window) and the drawable size in pixels (where events leave).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);

    std::optional<SdlPointerEvent> translate(const SDL_Event& e);  // nullopt: not a pointer event, or dropped
    static void apply(const SdlPointerEvent& e, Input& input);

private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    std::optional<SdlPointerEvent> finger(const SDL_TouchFingerEvent& f, Uint32 type);
    int fingerSlot(SDL_FingerID id, bool create);

    bool touchMode_ = false;
    float windowW_ = 1280, windowH_ = 720, drawableW_ = 1280, drawableH_ = 720;
    std::vector<SDL_FingerID> fingers_;       // touch mode: slot i = engine finger id i
    std::optional<SDL_FingerID> mouseFinger_;  // mouse mode: the finger acting as the button
};

}  // namespace engine
