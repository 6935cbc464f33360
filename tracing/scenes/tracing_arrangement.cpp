#include "tracing/scenes/tracing_arrangement.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "phonics/phonic_image.h"
#include "tracing/game_controller.h"

namespace tracing {

using scenekit::place;

namespace {

// Upright, the camera looks at a fixed centre below the letter and keeps 4.4 units either
// side of it (the letter is 8 wide); the view is at least 19.2 units high, so the letter
// is 8 of them (42 %). A window taller still sees more above and below: every label
// placed in canvas units keeps its offset from the centre, whatever the height.
constexpr float kUprightCentreY = -3.0f, kUprightHalfHeight = 9.6f, kUprightHalfWidth = 4.4f;
// The numbers have no pictures: their letter stands in the middle.
constexpr float kNumbersCentreY = 0.6f, kNumbersHalfHeight = 6.2f;
// The numbers need only their letter (8 units wide), but the letter grid's cross reaches
// 6.9 units out: on a squarer screen the view grows to keep it whole.
constexpr float kSideHalfWidthLetters = 7.55f, kSideHalfWidthNumbers = 7.0f;
constexpr float kCanvasUnitsPerWorldUnit = 45;

// A card 3.84 units square: the 2 x 2 block below the letter (whose picture ends at -2.9),
// in the order of the slots on its side: left top, left bottom, right top, right bottom.
const std::array<engine::Vec2, 4> kUprightCards{{{-2.05f, -4.85f}, {-2.05f, -8.85f}, {2.05f, -4.85f}, {2.05f, -8.85f}}};
// The parts of a card keep their places on it (see the slots on its side).
constexpr engine::Vec2 kPictureOnCard{0.55f, 0.35f}, kBadgeOnCard{-1.1f, 1.2f}, kNameOnCard{0, -1.3f};

struct Slots {
    std::array<engine::Vec3, 4> pictures, cards, badges, names;
};

Slots uprightSlots() {
    Slots s;
    const engine::Vec2 centre{0, kUprightCentreY};
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vec2 card = kUprightCards[i];
        const engine::Vec2 badge = (card + kBadgeOnCard - centre) * kCanvasUnitsPerWorldUnit;
        const engine::Vec2 name = (card + kNameOnCard - centre) * kCanvasUnitsPerWorldUnit;
        s.pictures[i] = {card.x + kPictureOnCard.x, card.y + kPictureOnCard.y, 12};
        s.cards[i] = {card.x, card.y, 0};
        s.badges[i] = {badge.x, badge.y, 0};
        s.names[i] = {name.x, name.y, 0};
    }
    return s;
}

bool near(engine::Vec2 a, engine::Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// What stands at slot i of `from` moves to slot i of `to`: the picture (and the place a
// playing picture returns to), its card and its two labels.
void moveShownPictures(GameController& controller, const Slots& from, const Slots& to) {
    for (const engine::ObjectHandle& handle : controller.PhonicObjects) {
        engine::GameObject* phonic = handle.get();
        auto* picture = phonic ? phonic->GetComponent<phonics::PhonicImage>() : nullptr;
        engine::GameObject* card = picture ? picture->Card.get() : nullptr;
        if (!card) continue;
        for (std::size_t i = 0; i < 4; ++i) {
            if (!near(card->position().xy(), from.cards[i].xy())) continue;
            card->setPosition({to.cards[i].x, to.cards[i].y, card->position().z});
            if (near(phonic->position().xy(), from.pictures[i].xy())) phonic->setPosition(to.pictures[i]);
            if (near(picture->InitialPos.xy(), from.pictures[i].xy())) picture->InitialPos = to.pictures[i];
            for (auto [label, slot] : {std::pair{picture->Txt_Letter, to.badges[i]}, {picture->Txt_PhonicName, to.names[i]}})
                if (engine::GameObject* l = label.get())
                    if (auto* e = l->GetComponent<engine::UIElement>()) e->setAnchoredPosition(slot.xy());
            break;
        }
    }
}

// The grid of every letter: `columns` across, 66 units apart, on a panel that fits them,
// the close button in its top right corner; cells and close big enough at `unit` pixels
// a canvas unit.
void arrangeGrid(engine::GameObject& grid, int columns, bool upright, float least, float unit) {
    int count = 0;
    for (engine::GameObject* child : grid.children())
        if (child->name().rfind("Letter_", 0) == 0) ++count;
    const float cell = 66;
    const int rows = (count + columns - 1) / columns;
    const float gridTop = upright ? -30.0f : -10.0f;  // the middle of the cells, below the panel's middle
    int i = 0;
    for (engine::GameObject* child : grid.children()) {
        if (child->name().rfind("Letter_", 0) != 0) continue;
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, count - row * columns);
        const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * cell;
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * cell + gridTop;
        place(child->handle(), {{0.5f, 0.5f}, {x, y}, scenekit::tappable({58, 58}, least, unit)});
        ++i;
    }
    const engine::Vec2 panel = upright ? engine::Vec2{390, static_cast<float>(rows) * cell + 70} : engine::Vec2{600, 400};
    if (engine::GameObject* p = grid.findChild("Panel")) place(p->handle(), {{0.5f, 0.5f}, {0, 0}, panel});
    const engine::Vec2 close = upright ? engine::Vec2{panel.x / 2 - 35, panel.y / 2 - 28} : engine::Vec2{282, 182};
    if (engine::GameObject* c = grid.findChild("Btn_CloseGrid"))
        place(c->handle(), {{0.5f, 0.5f}, close, scenekit::tappable({52, 52}, least, unit)});
}

}  // namespace

TracingArrangement tracingArrangement(engine::GameObject& camera, engine::GameObject& letterGrid,
                                      engine::ObjectHandle caption, bool numbers) {
    TracingArrangement a;
    a.camera = camera.handle();
    a.letterGrid = letterGrid.handle();
    a.caption = caption;
    a.numbers = numbers;
    if (const auto* controller = camera.GetComponent<GameController>()) {
        a.sidePictures = controller->posList;
        a.sideCards = controller->CardposList;
        a.sideBadges = controller->TxtLettrtposList;
        a.sideNames = controller->PhonicTetxposList;
    }
    return a;
}

void TracingArrangement::operator()(const scenekit::WindowShape& shape) const {
    engine::GameObject* cameraObject = camera.get();
    if (!cameraObject) return;
    const bool upright = shape.upright();
    if (auto* view = cameraObject->GetComponent<engine::Camera>()) {
        const float centreY = !upright ? 0.0f : numbers ? kNumbersCentreY : kUprightCentreY;
        cameraObject->setPosition({0, centreY, cameraObject->position().z});
        view->orthographicSize = !upright ? 5.0f : numbers ? kNumbersHalfHeight : kUprightHalfHeight;
        view->minHalfWidth = upright ? kUprightHalfWidth : numbers ? kSideHalfWidthNumbers : kSideHalfWidthLetters;
    }
    engine::GameObject* grid = letterGrid.get();
    if (!grid || !grid->parent()) return;
    const float unit = scenekit::pixelsPerUnit(grid->parent()->handle());
    arrangeGrid(*grid, upright ? 5 : numbers ? 5 : 7, upright, shape.childTap(), unit);
    for (engine::GameObject* control : grid->parent()->children()) {
        const std::string& name = control->name();
        const engine::Vec2 at = control->GetComponent<engine::UIElement>() ? control->GetComponent<engine::UIElement>()->anchoredPosition()
                                                                           : engine::Vec2{};
        if (name == "Previous" || name == "Restart" || name == "Grid" || name == "Next")
            place(control->handle(), {{0.5f, 0}, at, scenekit::tappable({60, 60}, shape.childTap(), unit)});
        else if (name == "Home")
            place(control->handle(), {{0, 1}, at, scenekit::tappable({56, 56}, shape.childTap(), unit)});
    }
    if (numbers) return;
    // The caption of a playing picture: under the letter, as wide as an upright phone allows.
    place(caption, upright ? scenekit::Placement{{0.5f, 0.5f}, {0, (-3.3f - kUprightCentreY) * kCanvasUnitsPerWorldUnit}, {380, 70}}
                           : scenekit::Placement{{0.5f, 0.5f}, {4, -158}, {520, 70}});
    auto* controller = cameraObject->GetComponent<GameController>();
    if (!controller) return;
    const Slots side{sidePictures, sideCards, sideBadges, sideNames};
    const Slots before{controller->posList, controller->CardposList, controller->TxtLettrtposList,
                       controller->PhonicTetxposList};
    const Slots after = upright ? uprightSlots() : side;
    moveShownPictures(*controller, before, after);
    controller->posList = after.pictures;
    controller->CardposList = after.cards;
    controller->TxtLettrtposList = after.badges;
    controller->PhonicTetxposList = after.names;
}

}  // namespace tracing
