// Input for one frame: the first touch (phase, position), the primary mouse button
// (down / up this frame, held, position), and what a keyboard typed (text, and the few
// keys that edit it). Positions are screen pixels with the origin at the bottom left,
// y up. The platform feeds events; the game reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The keys a text field answers to; letters and the rest arrive as typed text.
enum class TextKey { Backspace, Enter, Escape };

// One piece of a frame's typing: text, or an editing key.
struct Typed {
    std::string text;  // empty for a key
    TextKey key = TextKey::Backspace;
    bool isKey() const { return text.empty(); }
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
    bool endPending = false;  // lifted in the frame it began: reported as ended next frame
};

class Input {
public:
    // --- read by the game
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    bool mouseButtonDown() const { return mouseDown_; }  // primary button went down this frame
    bool mouseButtonUp() const { return mouseUp_; }      // and came up this frame
    bool mouseButtonHeld() const { return mouseHeld_; }
    Vec2 mousePosition() const { return mousePosition_; }
    bool isTouchDevice() const { return touchDevice_; }

    // The pointer as one stream: the first touch on a touch device, else the mouse.
    bool pointerPressedThisFrame() const;
    bool pointerReleasedThisFrame() const;
    Vec2 pointerPosition() const;

    // Keyboard: this frame's typing in the order it came, text (UTF-8, as the platform's
    // text input composed it: layouts, dead keys and input methods included) and editing
    // keys between. A field applies it in order ("ab", Backspace, "c" is "ac").
    const std::vector<Typed>& typing() const { return typing_; }
    std::string typedText() const;              // the frame's text alone, joined
    bool textKeyPressed(TextKey key) const;     // the key came this frame
    // Set by whoever shows a text field: the platform turns its text input on while it is
    // wanted (and off otherwise, so play never collects keystrokes or opens an input method).
    void setTextWanted(bool wanted) { textWanted_ = wanted; }
    bool textWanted() const { return textWanted_; }

    // --- fed by the platform
    void setTouchDevice(bool touch) { touchDevice_ = touch; }
    void beginFrame();  // drops ended touches, marks the rest stationary, clears button edges
    void mouseMoved(Vec2 screen) { mousePosition_ = screen; }
    void mouseButton(bool down, Vec2 screen);
    void touchBegan(int fingerId, Vec2 screen);
    void touchMoved(int fingerId, Vec2 screen);
    void touchEnded(int fingerId, Vec2 screen);
    void touchCancelled(int fingerId);
    void textTyped(std::string_view utf8);
    void textKeyDown(TextKey key) { typing_.push_back({{}, key}); }

private:
    Touch* find(int fingerId);

    std::vector<Touch> touches_;
    Vec2 mousePosition_;
    bool mouseDown_ = false, mouseUp_ = false, mouseHeld_ = false;
    bool touchDevice_ = false;
    std::vector<Typed> typing_;
    bool textWanted_ = false;
};

}  // namespace engine
