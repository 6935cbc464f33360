// "AlphabetsModule": the memory match is not built yet; its scene shows the board's
// background and a big home button back to the menu.
#include "app/menu_controller.h"
#include "scenes/editor.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"

namespace scenes {

void buildMemoryMatchPlaceholder(engine::World& world) {
    auto& camera = makeCamera(world, {0.2f, 0.45f, 0.35f, 1});
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();
    makeBackground(world, "Background", picture("match/ui/background"));
    auto& menu = world.createObject("MenuController").AddComponent<MenuController>();
    auto& canvas = makeCanvas(world, "Canvas");
    makeImage(world, "CardBack", canvas, picture("match/ui/card_back"), {0.5f, 0.5f}, {0, 20}, {160, 160});
    makeButton(world, "Btn_Home", canvas, picture("buttons/home"), {0, 1}, {40, -40}, {64, 64}, click)
        .onClick.add(menu.handleAs<MenuController>(), &MenuController::LoadScene, std::string("menu"));
}

}  // namespace scenes
