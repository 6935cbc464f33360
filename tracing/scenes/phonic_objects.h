// Parts of the tracing scenes that sit on the canvas: the navigation buttons with the
// letter grid, and the four phonic pictures with their cards and labels.
#pragma once

#include <string>
#include <vector>

#include "app/menu_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace tracing {

struct TracingButtons {
    std::vector<engine::ObjectHandle> group;  // shown and hidden together (previous, next, grid, restart, home)
    engine::ObjectHandle letterGrid;          // the panel with every letter of the category
};

TracingButtons makeNavigation(engine::World& world, engine::GameObject& canvas, engine::Handle<app::MenuController> menu,
                              engine::Handle<engine::AudioSource> click, const std::string& sceneName);

struct PhonicLinks {
    engine::ObjectHandle hand, camera, menu;  // the guide hand, the controller's camera, the menu
};

// "Phonic_1" .. "Phonic_4", hidden (scale 0) until the first presentation, with the
// backdrop and the caption a tapped picture shows.
std::vector<engine::ObjectHandle> makePhonicObjects(engine::World& world, engine::GameObject& canvas,
                                                    const PhonicLinks& links);

}  // namespace tracing
