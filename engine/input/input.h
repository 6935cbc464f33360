// Pointer input for one frame: the first touch (phase, position) and the primary
// mouse button (down / up this frame, held, position). Positions are screen pixels
// with the origin at the bottom left, y up. The platform feeds events; the game reads.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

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

    // --- fed by the platform
    void setTouchDevice(bool touch) { touchDevice_ = touch; }
    void beginFrame();  // drops ended touches, marks the rest stationary, clears button edges
    void mouseMoved(Vec2 screen) { mousePosition_ = screen; }
    void mouseButton(bool down, Vec2 screen);
    void touchBegan(int fingerId, Vec2 screen);
    void touchMoved(int fingerId, Vec2 screen);
    void touchEnded(int fingerId, Vec2 screen);
    void touchCancelled(int fingerId);

private:
    Touch* find(int fingerId);

    std::vector<Touch> touches_;
    Vec2 mousePosition_;
    bool mouseDown_ = false, mouseUp_ = false, mouseHeld_ = false;
    bool touchDevice_ = false;
};

}  // namespace engine
