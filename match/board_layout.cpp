/*
 * Turns the window into a free rectangle in world units, fits a grid of square cards into it, and
 * writes the result to the board: the centres into the place holders, the scale into the cards.
 * The manager supplies the card count and both handle lists. Places are moved even while their
 * cards are tweening, so a deal made later in the frame reads fitted positions.
 */
#include "match/board_layout.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "match/game_manager.h"

namespace match {

// Tries every column count that divides `count`. For 6 cards in a 10 by 6 area with gap 0.3 and
// limit 3.4, 3 columns by 2 rows allow 3.13 across and 2.85 down, so 2.85; 2 by 3 gives 1.8, 6 by
// 1 gives 1.42 and 1 by 6 gives 0.75, so 3 by 2 wins.
CardGrid fitCardGrid(int count, engine::Rect area, float gap, float largest) {
    CardGrid best;
    const engine::Vec2 size = area.size();
    for (int columns = 1; columns <= count; ++columns) {
        if (count % columns != 0) continue;  // full rows only
        const int rows = count / columns;
        const float across = (size.x - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        const float down = (size.y - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
        const float card = std::min({across, down, largest});
        // The best size starts at 0, so an arrangement without a positive size is not taken; on a
        // tie the one with fewer columns stays.
        if (card > best.cardSize) best = {columns, rows, card, {}};
    }
    // Nothing fitted, or `count` is zero: the grid goes back without centres.
    if (best.columns == 0) return best;
    const float step = best.cardSize + gap;
    const engine::Vec2 centre = area.center();
    for (int i = 0; i < count; ++i) {
        const int column = i % best.columns, row = i / best.columns;
        // Offsets are counted from the middle: 3 columns sit at -1, 0 and 1 steps, 4 columns at
        // -1.5 to 1.5. The row term is subtracted because y grows upwards and row 0 is the top
        // one.
        best.centres.push_back({centre.x + (static_cast<float>(column) - static_cast<float>(best.columns - 1) / 2) * step,
                                centre.y - (static_cast<float>(row) - static_cast<float>(best.rows - 1) / 2) * step});
    }
    return best;
}

namespace {

// Where a control shows on the screen, in pixels; empty while it is hidden.
engine::Rect shownRect(const engine::ObjectHandle& control) {
    engine::GameObject* o = control.get();
    auto* element = o && o->activeInHierarchy() ? o->GetComponent<engine::UIElement>() : nullptr;
    return element ? element->screenRect() : engine::Rect{};
}

}  // namespace

engine::Rect BoardLayout::freeArea() const {
    engine::Camera* camera = engine::Camera::main();
    const engine::Screen& screen = engine().screen();
    if (!camera) return {};
    auto toWorld = [&](engine::Vec2 pixel) { return camera->screenToWorld({pixel.x, pixel.y, 0}).xy(); };
    engine::Rect area{toWorld({0, 0}), toWorld({static_cast<float>(screen.width), static_cast<float>(screen.height)})};
    // Each control can only push its edge inwards, so the one reaching furthest decides. A hidden
    // control has an empty rectangle and takes no room.
    for (const engine::ObjectHandle& h : leftControls)
        if (const engine::Rect r = shownRect(h); !r.empty()) area.min.x = std::max(area.min.x, toWorld(r.max).x);
    for (const engine::ObjectHandle& h : topControls)
        if (const engine::Rect r = shownRect(h); !r.empty()) area.max.y = std::min(area.max.y, toWorld(r.min).y);
    for (const engine::ObjectHandle& h : bottomControls)
        if (const engine::Rect r = shownRect(h); !r.empty()) area.min.y = std::max(area.min.y, toWorld(r.max).y);
    // Taken off after the controls, so the margin is kept from them as well as from the window
    // edge.
    area.min = area.min + engine::Vec2{margin, margin};
    area.max = area.max - engine::Vec2{margin, margin};
    return area;
}

void BoardLayout::Update() {
    GameManager* manager = board.get();
    if (!manager) return;
    const int count = manager->cardsOnBoard();
    const engine::Rect area = freeArea();
    grid_ = fitCardGrid(count, area, gap, largestCard);
    // With no grid, places and cards stay where the last fit put them.
    if (grid_.centres.empty()) return;
    const float scale = grid_.cardSize / cardPictureSize;
    for (std::size_t i = 0; i < manager->placeHolders.size() && i < manager->cards.size(); ++i) {
        engine::GameObject* place = manager->placeHolders[i].get();
        engine::GameObject* card = manager->cards[i].get();
        if (!place) continue;
        // Places beyond the grid, such as the last two of eight on a six-card board, wait at the
        // centre of the area.
        const engine::Vec2 at = i < grid_.centres.size() ? grid_.centres[i] : area.center();
        place->setLocalPosition({at.x, at.y, place->localPosition().z});
        if (!card || engine::tween::isTweening(*card)) continue;  // a flight, a turn or a punch runs its course
        card->setLocalScale({scale, scale, 1});
        if (card->activeInHierarchy()) card->setPosition(place->localPosition());
    }
}

void BoardLayout::remapReferences(const engine::CloneMap& map) {
    board = map.map(board);
    for (auto& h : leftControls) h = map.map(h);
    for (auto& h : topControls) h = map.map(h);
    for (auto& h : bottomControls) h = map.map(h);
}

}  // namespace match
