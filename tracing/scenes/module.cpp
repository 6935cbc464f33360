// Dot-to-dot tracing with its phonic pictures: "Upper", "Lower" and "Numbers", a menu
// button each.
#include "app/menu_controller.h"
#include "app/module.h"
#include "engine/core/assets.h"
#include "tracing/scenes/scenes.h"

namespace tracing {
namespace {

void prepareTracingAssets() {
    engine::assets().setPivot("tracing/hand", {0.42f, 0.97f});  // the fingertip shows the way
    engine::assets().setPivot("tracing/pen", {0.91f, 0.07f});   // the pen draws with its tip
    // A phonic picture rests at 2 units on its card (scale 0.5), beside the letter badge and
    // above the name; played (scale 1.5, growing by up to a fifth) it stays on the screen.
    engine::assets().setPixelsPerUnit("phonics/", 125);
}

}  // namespace

app::Module module() {
    app::Module m;
    m.name = "tracing";
    m.prepare = prepareTracingAssets;
    const struct { const char* scene; const char* picture; } kScenes[] = {
        {"Upper", "menu/btn_upper"}, {"Lower", "menu/btn_lower"}, {"Numbers", "menu/btn_numbers"}};
    for (const auto& s : kScenes) {
        const std::string name = s.scene;
        m.scenes.push_back({name, [name](engine::World& w, const app::Menu&) { buildTracingScene(w, name); }});
        m.menu.push_back({name, s.picture, &app::MenuController::LoadGameScene, name});
    }
    return m;
}

}  // namespace tracing
