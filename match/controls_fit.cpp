/*
 * Scales the top bar and the mode column from one ratio, canvas width to fullWidth.
 */
#include "match/controls_fit.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace match {

void ControlsFit::Update() {
    engine::GameObject* bar = topBar.get();
    auto* element = bar ? bar->GetComponent<engine::UIElement>() : nullptr;
    const engine::Canvas* canvas = element ? element->canvas() : nullptr;
    if (!canvas) return;
    const float width = canvas->size().x;
    if (width <= 0) return;
    const float k = std::min(1.0f, width / fullWidth);
    // Dividing by k undoes the scale, so the bar still spans the canvas: at width 300, k is 0.5
    // and a bar 600 wide shows as 300.
    element->sizeDelta = {width / k, barHeight};
    bar->setLocalScale({k, k, 1});
    if (engine::GameObject* modes = modePanel.get()) {
        // Width 200 gives 0.33, raised to 0.45.
        const float m = std::clamp(width / fullWidth, smallestModeScale, 1.0f);
        modes->setLocalScale({m, m, 1});
    }
}

void ControlsFit::remapReferences(const engine::CloneMap& map) {
    topBar = map.map(topBar);
    modePanel = map.map(modePanel);
}

}  // namespace match
