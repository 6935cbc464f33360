// The memory match laid out for the window's shape. On its side: the mode buttons in a
// column on the left (the selected one slid out to the right), the controls along the
// top, the cards in the rest. Held upright: home, the level and the cross along the top,
// the next-level control and the music switch in a second row at the right, the mode
// buttons in a row along the bottom (the selected one raised), the cards in two or three
// columns in between, as big as that space allows.
#pragma once

#include <array>

#include "engine/core/handle.h"
#include "scenekit/arrangement.h"

namespace match {

class BoardLayout;
class ControlsFit;
class UiManager;

struct MatchArrangement {
    engine::ObjectHandle camera;
    engine::ObjectHandle canvas;
    engine::ObjectHandle home, nextLevel, music, quit;
    engine::ObjectHandle quitDialog;                  // its Btn_Yes and Btn_No
    engine::ObjectHandle modePanel, inRef, outRef;
    std::array<engine::ObjectHandle, 3> modes;  // easy, medium, hard
    engine::Handle<UiManager> ui;
    engine::Handle<ControlsFit> fit;
    engine::Handle<BoardLayout> layout;

    void operator()(const scenekit::WindowShape& shape) const;
};

}  // namespace match
