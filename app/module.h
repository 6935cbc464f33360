// A module of the game: a folder that brings its scenes and its buttons in the main menu.
// The table of modules (modules/CMakeLists.txt) lists them in order: their scenes take
// the scene list's indices in that order, and their buttons stand in the menu in it.
//
//   app::Module module() {
//       return {"cards", {{"Cards", [](engine::World& w, const app::Menu&) { buildCards(w); }}},
//               {{"Cards", "menu/btn_cards", &app::MenuController::LoadScene, "Cards"}}};
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

namespace app {

class MenuController;

// A button of the main menu: its picture and what a tap does. Where it stands is the
// menu's layout (the order of the entries).
struct MenuEntry {
    std::string name;     // the button is "Btn_" + name
    std::string picture;  // its picture key
    void (MenuController::*open)(std::string) = nullptr;  // the menu's operation a tap calls...
    std::string scene;                                     // ...with the scene it opens
    // A big picture button for the child, or a small one for grown-ups along the menu's
    // lower edge that opens its scene only past the grown-up gate (`open` unused).
    enum class Place { Big, GrownUps } place = Place::Big;
    std::string caption;  // a grown-ups' button's word under its picture
};
using Menu = std::vector<MenuEntry>;  // every module's entries, in the table's order

// A scene: its name in the scene list and what builds it. The builder gets the whole
// game's menu (the menu scene lays its buttons out of it; the others ignore it).
struct ModuleScene {
    std::string name;
    std::function<void(engine::World&, const Menu&)> build;
};

struct Module {
    std::string name;                // the module's folder
    std::vector<ModuleScene> scenes;  // appended to the scene list, in order
    Menu menu;                       // its buttons, in order
    std::function<void()> prepare;   // asset settings and named resources; before any scene builds
    // The pictures its scene shows first after start-up, for a platform to decode while
    // the start-up scenes run (the menu's module only).
    std::function<std::vector<const engine::Sprite*>(const Menu&)> firstPictures;
};

Menu menuOf(const std::vector<Module>& modules);  // every module's entries, in order

// Prepares every module, then puts their scenes in the scene list in table order.
void registerModules(engine::Engine& engine, const std::vector<Module>& modules);

std::vector<const engine::Sprite*> firstPictures(const std::vector<Module>& modules);

}  // namespace app
