// The memory match and its popping reward: one scene, one menu button.
#include "app/config.h"
#include "app/menu_controller.h"
#include "app/module.h"
#include "engine/core/assets.h"
#include "match/scenes/scenes.h"

namespace match {
namespace {

void prepareMatchAssets() {
    engine::assets().setPixelsPerUnit("popping/balloons/", 140);  // balloons grow to about 1.8 x 2.7 units
    registerMatchResources();
}

}  // namespace

app::Module module() {
    app::Module m;
    m.name = "match";
    m.prepare = prepareMatchAssets;
    const std::string& scene = app::Config::AlphabetModuleScene;
    m.scenes = {{scene, [](engine::World& w, const app::Menu&) { buildMemoryMatchScene(w); }}};
    m.menu = {{scene, "menu/btn_match", &app::MenuController::LoadScene, scene}};
    return m;
}

}  // namespace match
