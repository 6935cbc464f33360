// The main menu: a big picture button a small child can tap without reading for every
// entry the modules bring (today capital letters, small letters, numbers, the memory
// match), the title, and in the corners the small buttons for grown-ups: leave the game
// (with a dialog) and rate (behind a grown-up gate).
#include <cstdlib>

#include "app/grown_up_gate.h"
#include "app/menu_controller.h"
#include "app/scenes/scenes.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace app {

using namespace scenekit;

namespace {

const engine::Color kMenuColour{0.36f, 0.25f, 0.62f, 1};
const engine::Color kCaptionColour{0.2f, 0.2f, 0.35f, 1};
constexpr const char* kDefaultStoreAddress = "https://github.com/chalkdots/chalkdots";

// The store page is a setting: CHALKDOTS_STORE_URL overrides the default.
std::string storeAddress() {
    const char* fromEnvironment = std::getenv("CHALKDOTS_STORE_URL");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : kDefaultStoreAddress;
}

// The gate before the store page: a sum in words and a pad of digit keys, over a shade
// that takes every other tap; the cross closes it.
GrownUpGate& grownUpGate(engine::World& world, engine::GameObject& canvas, engine::Handle<engine::AudioSource> click) {
    auto& gate = world.createObject("GrownUpGate").AddComponent<GrownUpGate>();
    auto& shade = makeElement(world, "GateScreen", canvas, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
    shade.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    makeImage(world, "Panel", shade, picture("buttons/panel"), {0.5f, 0.5f}, {0, -6}, {420, 300});
    auto& question = makeLabel(world, "Question", shade, "", 26, {0.5f, 0.5f}, {0, 88}, {380, 70});
    question.color = {0.15f, 0.15f, 0.3f, 1};
    auto& answer = makeLabel(world, "Answer", shade, "", 40, {0.5f, 0.5f}, {0, 34}, {160, 44});
    answer.color = {0.15f, 0.15f, 0.3f, 1};
    const auto handle = gate.handleAs<GrownUpGate>();
    for (int k = 0; k < 10; ++k) {
        const int digit = (k + 1) % 10;  // 1 2 3 4 5 / 6 7 8 9 0
        const float x = static_cast<float>(k % 5 - 2) * 64, y = k < 5 ? -42 : -104;
        const std::string text(1, static_cast<char>('0' + digit));
        auto& key = makeButton(world, "Key_" + text, shade, picture("buttons/grid_cell"), {0.5f, 0.5f}, {x, y},
                               {56, 56}, click);
        key.onClick.add(handle, &GrownUpGate::TypeDigit, digit);
        makeLabel(world, "Text", key.gameObject(), text, 32, {0.5f, 0.5f}, {0, 2}, {56, 56}).color = {0.2f, 0.2f, 0.35f, 1};
    }
    makeButton(world, "Btn_CloseGate", shade, picture("buttons/close"), {0.5f, 0.5f}, {196, 122}, {44, 44}, click)
        .onClick.add(handle, &GrownUpGate::Close);
    shade.SetActive(false);
    gate.panel = shade.handle();
    gate.question = question.gameObject().handle();
    gate.answer = answer.gameObject().handle();
    return gate;
}

// The big buttons stand in two columns, row after row, in the order of the menu.
engine::Vec2 buttonPosition(std::size_t slot) {
    const float x = slot % 2 == 0 ? -100.0f : 100.0f;
    const float y = 35.0f - 130.0f * static_cast<float>(slot / 2);
    return {x, y};
}
constexpr const char* kBackground = "menu/background";
constexpr const char* kTitle = "menu/title";
constexpr const char* kQuit = "buttons/close";
constexpr const char* kRate = "tracing/star";

}  // namespace

std::vector<const engine::Sprite*> menuPictures(const Menu& entries) {
    std::vector<const engine::Sprite*> shown{&picture(kBackground), &picture(kTitle)};
    for (const MenuEntry& e : entries) shown.push_back(&picture(e.picture));
    shown.push_back(&picture(kQuit));
    shown.push_back(&picture(kRate));
    return shown;
}

void buildMenuScene(engine::World& world, const Menu& entries) {
    // The title between the two corner buttons and the four big buttons always show whole.
    auto& camera = makeCamera(world, kMenuColour, 5.4f);
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    makeBackground(world, "Background", picture(kBackground));

    auto& menuObject = world.createObject("MenuController");
    auto& menu = menuObject.AddComponent<MenuController>();
    menu.storeAddress = storeAddress();
    auto menuHandle = menu.handleAs<MenuController>();

    auto& canvas = makeCanvas(world, "Canvas");
    makeImage(world, "Title", canvas, picture(kTitle), {0.5f, 1}, {0, -62}, {360, 90});

    std::size_t slot = 0;
    for (const MenuEntry& e : entries) {
        if (e.place != MenuEntry::Place::Big) continue;
        auto& button = makeButton(world, "Btn_" + e.name, canvas, picture(e.picture), {0.5f, 0.5f},
                                  buttonPosition(slot++), {184, 115}, click);
        if (e.open) button.onClick.add(menuHandle, e.open, e.scene);
    }

    makeButton(world, "Btn_Quit", canvas, picture(kQuit), {1, 1}, {-30, -30}, {44, 44}, click)
        .onClick.add(menuHandle, &MenuController::ShowQuitDialog);
    auto& gate = grownUpGate(world, canvas, click);
    gate.onPassed.add(menuHandle, &MenuController::RateTheApp);
    const auto gateHandle = gate.handleAs<GrownUpGate>();
    makeButton(world, "Btn_Rate", canvas, picture(kRate), {0, 1}, {30, -30}, {44, 44}, click)
        .onClick.add(gateHandle, &GrownUpGate::Open);

    // The grown-ups' buttons: small, in the lower left corner, away from the big ones,
    // each opening its scene past the same gate as the star.
    float x = 58;
    for (const MenuEntry& e : entries) {
        if (e.place != MenuEntry::Place::GrownUps) continue;
        auto& button = makeButton(world, "Btn_" + e.name, canvas, picture(e.picture), {0, 0}, {x, 28}, {100, 44}, click);
        if (auto* key = button.GetComponent<engine::Image>()) key->preserveAspect = false;  // as wide as its word
        button.onClick.add(gateHandle, &GrownUpGate::OpenTo, e.scene);
        makeLabel(world, "Text", button.gameObject(), e.caption, 15, {0.5f, 0.5f}, {0, 1}, {96, 40}).color = kCaptionColour;
        x += 112;
    }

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

}  // namespace app
