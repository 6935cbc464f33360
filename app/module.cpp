/*
 * Joins the modules' menus, scenes and first pictures into single lists, keeping table order
 * throughout.
 */
#include "app/module.h"

namespace app {

Menu menuOf(const std::vector<Module>& modules) {
    Menu menu;
    for (const Module& m : modules) menu.insert(menu.end(), m.menu.begin(), m.menu.end());
    return menu;
}

void registerModules(engine::Engine& engine, const std::vector<Module>& modules) {
    // A loop of its own, so every prepare has run before the first scene is listed.
    for (const Module& m : modules)
        if (m.prepare) m.prepare();
    engine::SceneList& list = engine.scenes();
    const Menu menu = menuOf(modules);
    // Each listed builder captures its own copy of the joined menu and of the build function, so
    // it does not depend on modules staying alive.
    for (const Module& m : modules)
        for (const ModuleScene& scene : m.scenes)
            list.add(scene.name, [build = scene.build, menu](engine::World& world) { build(world, menu); });
}

std::vector<const engine::Sprite*> firstPictures(const std::vector<Module>& modules) {
    std::vector<const engine::Sprite*> shown;
    const Menu menu = menuOf(modules);
    for (const Module& m : modules)
        if (m.firstPictures)
            for (const engine::Sprite* s : m.firstPictures(menu)) shown.push_back(s);
    return shown;
}

}  // namespace app
