// The tracing scenes "Upper", "Lower" and "Numbers".
#include "app/menu_controller.h"
#include "scenes/editor.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"

namespace scenes {

void buildTracingScene(engine::World& world, const std::string& sceneName) {
    auto& camera = makeCamera(world, {0.95f, 0.93f, 0.85f, 1});
    // The camera is made first because its sound source plays the home button's click.
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();
    // At z 20 the picture lies 30 units from the camera at z -10, and order -10 puts it behind
    // sprites of the default order 0.
    auto& bg = makeSprite(world, "bg", picture("tracing/backgrounds/bg_1"), {0, 0, 20}, -10);
    bg.setLocalScale({1.2f, 1.2f, 1.2f});
    auto& menu = world.createObject("MenuController").AddComponent<MenuController>();
    auto& canvas = makeCanvas(world, "Canvas");
    // Anchored at the top left corner, then moved 36 canvas units right and 36 down.
    makeButton(world, "Btn_Home", canvas, picture("buttons/home"), {0, 1}, {36, -36}, {56, 56}, click)
        .onClick.add(menu.handleAs<MenuController>(), &MenuController::LoadScene, std::string("menu"));
    (void)sceneName;
}

}  // namespace scenes
