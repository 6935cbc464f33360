#include "match/scenes/match_arrangement.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "match/board_layout.h"
#include "match/controls_fit.h"
#include "match/ui_manager.h"

namespace match {

using scenekit::place;

namespace {

// On its side the view keeps 6.6 units either side (the level between home and the buttons
// on the right has room at the top); upright 4.6, so the controls stay big on a phone.
constexpr float kSideHalfWidth = 6.6f, kUprightHalfWidth = 4.6f;
constexpr engine::Vec2 kControl{62, 62};
constexpr engine::Vec2 kSideMode{148, 52}, kUprightMode{130, 52};
constexpr float kSideModeY[3] = {66, 0, -66};
constexpr float kUprightModeX[3] = {-136, 0, 136};
// No card of a board grows past this on its side, where today's boards stand; upright
// the cards fill the room the controls leave.
constexpr float kSideLargestCard = 3.4f, kUprightLargestCard = 6.0f;

void setPivot(const engine::ObjectHandle& element, engine::Vec2 pivot) {
    engine::GameObject* o = element.get();
    if (auto* e = o ? o->GetComponent<engine::UIElement>() : nullptr) e->pivot = pivot;
}

}  // namespace

void MatchArrangement::operator()(const scenekit::WindowShape& shape) const {
    const bool upright = shape.upright();
    if (engine::GameObject* c = camera.get())
        if (auto* view = c->GetComponent<engine::Camera>()) view->minHalfWidth = upright ? kUprightHalfWidth : kSideHalfWidth;
    if (ControlsFit* f = fit.get()) f->fullWidth = upright ? 400.0f : 600.0f;

    const float unit = scenekit::pixelsPerUnit(canvas);
    const float child = shape.childTap();
    const float side = scenekit::tappable({40, 40}, scenekit::WindowShape::kGrownUpTap, unit).x;
    const float inset = scenekit::cornerInset(28, side);
    place(quit, {{1, 1}, {-inset, -inset}, {side, side}});
    place(home, {{0, 1}, {42, -40}, scenekit::tappable(kControl, child, unit)});
    place(nextLevel, {{1, 1}, upright ? engine::Vec2{-116, -112} : engine::Vec2{-162, -40}, scenekit::tappable(kControl, child, unit)});
    place(music, {{1, 1}, upright ? engine::Vec2{-44, -112} : engine::Vec2{-90, -40}, scenekit::tappable(kControl, child, unit)});
    if (engine::GameObject* dialog = quitDialog.get())
        for (const char* name : {"Btn_Yes", "Btn_No"})
            if (engine::GameObject* button = dialog->findChild(name))
                place(button->handle(), {{0.5f, 0.5f}, {name[4] == 'Y' ? -62.0f : 62.0f, -52}, scenekit::tappable({100, 47}, child, unit)});

    setPivot(modePanel, upright ? engine::Vec2{0.5f, 0} : engine::Vec2{0, 0.5f});
    // On its side, buttons grown for a small window push the column in from the edge.
    const float grownBy = scenekit::tappable(kSideMode, child, unit).x - kSideMode.x;
    if (upright) place(modePanel, {{0.5f, 0}, {0, 36}, {414, 66}});
    else place(modePanel, {{0, 0.5f}, {4 + grownBy / 2, -24}, {176, 210}});
    place(inRef, {{0.5f, 0.5f}, upright ? engine::Vec2{0, 0} : engine::Vec2{-10, 0}, {1, 1}});
    place(outRef, {{0.5f, 0.5f}, upright ? engine::Vec2{0, 12} : engine::Vec2{14, 0}, {1, 1}});
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (engine::GameObject* button = modes[i].get()) engine::tween::stopAll(*button);  // a slide ends where it is
        place(modes[i], upright ? scenekit::Placement{{0.5f, 0.5f}, {kUprightModeX[i], 0}, scenekit::tappable(kUprightMode, child, unit)}
                                : scenekit::Placement{{0.5f, 0.5f}, {-10, kSideModeY[i]}, scenekit::tappable(kSideMode, child, unit)});
    }
    if (UiManager* u = ui.get()) {
        u->modesInARow = upright;
        u->PlaceModeButtons();
    }

    if (BoardLayout* l = layout.get()) {
        l->leftControls.clear();
        l->bottomControls.clear();
        (upright ? l->bottomControls : l->leftControls).push_back(modePanel);
        l->largestCard = upright ? kUprightLargestCard : kSideLargestCard;
    }
}

}  // namespace match
