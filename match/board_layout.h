// Fits the card grid to the window: the places of the cards and the card size follow
// the free part of the view (the whole view less the controls along its left and top
// edges), for 6 or 8 cards, in whichever arrangement gives the biggest cards. Runs every
// frame, so a resized or turned window re-fits at once; a card at rest is kept on its
// place, a moving or turning one is left to its tween.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace match {

class GameManager;

struct CardGrid {
    int columns = 0, rows = 0;
    float cardSize = 0;                  // world units, square cards
    std::vector<engine::Vec2> centres;   // row by row from the top left
};

// The grid of `count` square cards that makes them biggest inside `area` (world units),
// `gap` apart, none bigger than `largest`.
CardGrid fitCardGrid(int count, engine::Rect area, float gap, float largest);

class BoardLayout : public engine::Behaviour {
public:
    engine::Handle<GameManager> board;                // its cards and places
    std::vector<engine::ObjectHandle> leftControls;   // UI objects the grid stays right of
    std::vector<engine::ObjectHandle> topControls;    // UI objects the grid stays below
    std::vector<engine::ObjectHandle> bottomControls; // UI objects the grid stays above
    float margin = 0.25f;                             // world units, around the grid
    float gap = 0.3f;                                 // world units, between cards
    float largestCard = 3.4f;                         // world units
    float cardPictureSize = 2.56f;                    // world units of a card at scale 1

    void Start() override { Update(); }
    void Update() override;

    engine::Rect freeArea() const;                    // world units
    const CardGrid& grid() const { return grid_; }

    void remapReferences(const engine::CloneMap& map) override;

private:
    CardGrid grid_;
};

}  // namespace match
