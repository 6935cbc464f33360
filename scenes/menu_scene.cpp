// The main menu: four big picture buttons a small child can tap without reading
// (capital letters, small letters, numbers, the memory match), the title, and in the
// corners the small buttons for grown-ups: leave the game (with a dialog) and rate.
#include <cstdlib>

#include "app/menu_controller.h"
#include "scenes/editor.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {

const engine::Color kMenuColour{0.36f, 0.25f, 0.62f, 1};
constexpr const char* kDefaultStoreAddress = "https://github.com/chalkdots/chalkdots";

// The store page is a setting: CHALKDOTS_STORE_URL overrides the default.
std::string storeAddress() {
    const char* fromEnvironment = std::getenv("CHALKDOTS_STORE_URL");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : kDefaultStoreAddress;
}

}  // namespace

void buildMenuScene(engine::World& world) {
    // The title between the two corner buttons and the four big buttons always show whole.
    auto& camera = makeCamera(world, kMenuColour, 5.4f);
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    makeBackground(world, "Background", picture("menu/background"));

    auto& menuObject = world.createObject("MenuController");
    auto& menu = menuObject.AddComponent<MenuController>();
    menu.storeAddress = storeAddress();
    auto menuHandle = menu.handleAs<MenuController>();

    auto& canvas = makeCanvas(world, "Canvas");
    makeImage(world, "Title", canvas, picture("menu/title"), {0.5f, 1}, {0, -62}, {360, 90});

    struct Choice { const char* name; const char* picture; engine::Vec2 position; };
    const Choice choices[] = {
        {"Upper", "menu/btn_upper", {-100, 35}},
        {"Lower", "menu/btn_lower", {100, 35}},
        {"Numbers", "menu/btn_numbers", {-100, -95}},
        {"AlphabetsModule", "menu/btn_match", {100, -95}},
    };
    for (const Choice& c : choices) {
        auto& button = makeButton(world, std::string("Btn_") + c.name, canvas, picture(c.picture), {0.5f, 0.5f},
                                  c.position, {184, 115}, click);
        if (std::string(c.name) == "AlphabetsModule")
            button.onClick.add(menuHandle, &MenuController::LoadMemmoryMatch);
        else
            button.onClick.add(menuHandle, &MenuController::LoadGameScene, std::string(c.name));
    }

    makeButton(world, "Btn_Quit", canvas, picture("buttons/close"), {1, 1}, {-30, -30}, {44, 44}, click)
        .onClick.add(menuHandle, &MenuController::ShowQuitDialog);
    makeButton(world, "Btn_Rate", canvas, picture("tracing/star"), {0, 1}, {30, -30}, {44, 44}, click)
        .onClick.add(menuHandle, &MenuController::RateTheApp);

    // The quit dialog covers the menu (its shade takes every tap) until it is answered.
    auto& dialog = makeElement(world, "ExitScreen", canvas, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
    dialog.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    makeImage(world, "Panel", dialog, picture("menu/quit_dialog"), {0.5f, 0.5f}, {0, 0}, {300, 187});
    makeButton(world, "Btn_Yes", dialog, picture("buttons/yes"), {0.5f, 0.5f}, {-62, -52}, {100, 47}, click)
        .onClick.add(menuHandle, &MenuController::QuitGame);
    makeButton(world, "Btn_No", dialog, picture("buttons/no"), {0.5f, 0.5f}, {62, -52}, {100, 47}, click)
        .onClick.add(menuHandle, &MenuController::HideQuitDialog);
    dialog.SetActive(false);
    menu.exitScreen = dialog.handle();

    auto& loading = makeImage(world, "LoadingText", canvas, picture("menu/loading"), {0.5f, 0}, {0, 40}, {200, 47});
    loading.gameObject().SetActive(false);
    menu.LoadingText = loading.gameObject().handle();
}

}  // namespace scenes
