// The start-up and the menu: scenes 0 and 1 and "menu"; no button of its own.
#include "app/module.h"
#include "app/scenes/scenes.h"

namespace app {

Module module() {
    Module m;
    m.name = "app";
    m.scenes = {
        {"PreInitializing", [](engine::World& w, const Menu&) { buildPreInitializingScene(w); }},
        {"Initializing", [](engine::World& w, const Menu&) { buildInitializingScene(w); }},
        {"menu", buildMenuScene},
    };
    m.firstPictures = menuPictures;
    return m;
}

}  // namespace app
