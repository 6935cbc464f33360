// The main menu: a big picture button a small child can tap without reading for every
// entry the modules bring (today capital letters, small letters, numbers, the memory
// match), the title, and in the corners the small buttons for grown-ups: leave the game
// (with a dialog) and rate (behind a grown-up gate).
#include <algorithm>
#include <cstdlib>

#include "app/grown_up_gate.h"
#include "app/menu_controller.h"
#include "app/scenes/scenes.h"
#include "scenekit/arrangement.h"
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

// The gate's cross at the panel's top right corner; a little inside it when upright,
// where the gate is shown bigger on a narrow window.
constexpr engine::Vec2 kGateClose{196, 122}, kUprightGateClose{176, 124};
constexpr engine::Vec2 kGateKey{56, 56}, kDialogButton{100, 47};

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
                               kGateKey, click);
        key.onClick.add(handle, &GrownUpGate::TypeDigit, digit);
        makeLabel(world, "Text", key.gameObject(), text, 32, {0.5f, 0.5f}, {0, 2}, {56, 56}).color = {0.2f, 0.2f, 0.35f, 1};
    }
    makeButton(world, "Btn_CloseGate", shade, picture("buttons/close"), {0.5f, 0.5f}, kGateClose, {44, 44}, click)
        .onClick.add(handle, &GrownUpGate::Close);
    shade.SetActive(false);
    gate.panel = shade.handle();
    gate.question = question.gameObject().handle();
    gate.answer = answer.gameObject().handle();
    return gate;
}

// The big buttons stand in two columns, row after row, in the order of the menu; held
// upright they are bigger, the columns closer to the edges and the rows further apart.
constexpr engine::Vec2 kButtonSize{184, 115}, kUprightButtonSize{224, 140};
engine::Vec2 buttonPosition(std::size_t slot, bool upright = false) {
    const float x = (slot % 2 == 0 ? -1.0f : 1.0f) * (upright ? 118.0f : 100.0f);
    const float row = static_cast<float>(slot / 2);
    return {x, upright ? 60.0f - 175.0f * row : 35.0f - 130.0f * row};
}
// The corner buttons for grown-ups, and the title between them (below them when upright,
// where the narrow top has no room for all three).
constexpr float kCorner = 44, kCornerInset = 30;
// The grown-ups' buttons in a row along the bottom left corner, 12 units apart, kept a
// little in from both edges however big a small window makes them.
constexpr engine::Vec2 kGrownUpsButton{100, 44};
engine::Vec2 grownUpsPosition(std::size_t slot, engine::Vec2 size) {
    return {8 + size.x / 2 + static_cast<float>(slot) * (size.x + 12), std::max(28.0f, size.y / 2 + 6)};
}
constexpr engine::Vec2 kTitleSize{360, 90};
// A phone held upright shows the menu smaller than a phone on its side: the dialog and
// the gate grow there to keep their keys big enough.
constexpr float kUprightDialogScale = 1.1f;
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
    Arrangement& arrangement = addArrangement(camera);
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    makeBackground(world, "Background", picture(kBackground));

    auto& menuObject = world.createObject("MenuController");
    auto& menu = menuObject.AddComponent<MenuController>();
    menu.storeAddress = storeAddress();
    auto menuHandle = menu.handleAs<MenuController>();

    auto& canvas = makeCanvas(world, "Canvas");
    auto& title = makeImage(world, "Title", canvas, picture(kTitle), {0.5f, 1}, {0, -62}, kTitleSize);

    std::vector<engine::ObjectHandle> buttons;
    for (const MenuEntry& e : entries) {
        if (e.place != MenuEntry::Place::Big) continue;
        auto& button = makeButton(world, "Btn_" + e.name, canvas, picture(e.picture), {0.5f, 0.5f},
                                  buttonPosition(buttons.size()), kButtonSize, click);
        if (e.open) button.onClick.add(menuHandle, e.open, e.scene);
        buttons.push_back(button.gameObject().handle());
    }

    auto& quit = makeButton(world, "Btn_Quit", canvas, picture(kQuit), {1, 1}, {-kCornerInset, -kCornerInset},
                            {kCorner, kCorner}, click);
    quit.onClick.add(menuHandle, &MenuController::ShowQuitDialog);
    auto& gate = grownUpGate(world, canvas, click);
    gate.onPassed.add(menuHandle, &MenuController::RateTheApp);
    const auto gateHandle = gate.handleAs<GrownUpGate>();
    auto& rate = makeButton(world, "Btn_Rate", canvas, picture(kRate), {0, 1}, {kCornerInset, -kCornerInset},
                            {kCorner, kCorner}, click);
    rate.onClick.add(gateHandle, &GrownUpGate::Open);

    // The grown-ups' buttons: small, in the lower left corner, away from the big ones,
    // each opening its scene past the same gate as the star.
    std::vector<engine::ObjectHandle> grownUps;
    for (const MenuEntry& e : entries) {
        if (e.place != MenuEntry::Place::GrownUps) continue;
        auto& button = makeButton(world, "Btn_" + e.name, canvas, picture(e.picture), {0, 0},
                                  grownUpsPosition(grownUps.size(), kGrownUpsButton), kGrownUpsButton, click);
        if (auto* key = button.GetComponent<engine::Image>()) key->preserveAspect = false;  // as wide as its word
        button.onClick.add(gateHandle, &GrownUpGate::OpenTo, e.scene);
        makeLabel(world, "Text", button.gameObject(), e.caption, 15, {0.5f, 0.5f}, {0, 1}, {96, 40}).color = kCaptionColour;
        grownUps.push_back(button.gameObject().handle());
    }

    // The quit dialog covers the menu (its shade takes every tap) until it is answered.
    auto& dialog = makeElement(world, "ExitScreen", canvas, {0.5f, 0.5f}, {0, 0}, {2000, 2000});
    dialog.AddComponent<engine::Image>().color = {0, 0, 0, 0.45f};
    makeImage(world, "Panel", dialog, picture("menu/quit_dialog"), {0.5f, 0.5f}, {0, 0}, {300, 187});
    makeButton(world, "Btn_Yes", dialog, picture("buttons/yes"), {0.5f, 0.5f}, {-62, -52}, kDialogButton, click)
        .onClick.add(menuHandle, &MenuController::QuitGame);
    makeButton(world, "Btn_No", dialog, picture("buttons/no"), {0.5f, 0.5f}, {62, -52}, kDialogButton, click)
        .onClick.add(menuHandle, &MenuController::HideQuitDialog);
    dialog.SetActive(false);
    menu.exitScreen = dialog.handle();

    auto& loading = makeImage(world, "LoadingText", canvas, picture("menu/loading"), {0.5f, 0}, {0, 40}, {200, 47});
    loading.gameObject().SetActive(false);
    menu.LoadingText = loading.gameObject().handle();

    arrangement.arrange = [canvasObject = canvas.handle(), title = title.gameObject().handle(), buttons,
                           quit = quit.gameObject().handle(),
                           rate = rate.gameObject().handle(), grownUps, shades = std::vector{dialog.handle(), gate.panel}](
                              const WindowShape& shape) {
        const bool upright = shape.upright();
        place(title, {{0.5f, 1}, {0, upright ? -115.0f : -62.0f}, kTitleSize});
        for (std::size_t slot = 0; slot < buttons.size(); ++slot)
            place(buttons[slot], {{0.5f, 0.5f}, buttonPosition(slot, upright), upright ? kUprightButtonSize : kButtonSize});
        const float unit = pixelsPerUnit(canvasObject);
        const float side = tappable({kCorner, kCorner}, WindowShape::kGrownUpTap, unit).x;
        const float inset = cornerInset(kCornerInset, side);
        place(quit, {{1, 1}, {-inset, -inset}, {side, side}});
        place(rate, {{0, 1}, {inset, -inset}, {side, side}});
        const engine::Vec2 grownUpsSize = tappable(kGrownUpsButton, WindowShape::kGrownUpTap, unit);
        for (std::size_t slot = 0; slot < grownUps.size(); ++slot)
            place(grownUps[slot], {{0, 0}, grownUpsPosition(slot, grownUpsSize), grownUpsSize});
        const float k = upright ? kUprightDialogScale : 1.0f;
        for (const engine::ObjectHandle& shade : shades) {
            engine::GameObject* o = shade.get();
            if (!o) continue;
            o->setLocalScale({k, k, 1});
            for (engine::GameObject* part : o->children()) {
                const std::string& name = part->name();
                const engine::Vec3 at = part->localPosition();
                if (name == "Btn_CloseGate")
                    place(part->handle(), {{0.5f, 0.5f}, upright ? kUprightGateClose : kGateClose,
                                           tappable({44, 44}, WindowShape::kGrownUpTap, unit * k)});
                else if (name.rfind("Key_", 0) == 0 || name == "Btn_Yes" || name == "Btn_No")
                    place(part->handle(), {{0.5f, 0.5f}, {at.x, at.y},
                                           tappable(name == "Btn_Yes" || name == "Btn_No" ? kDialogButton : kGateKey,
                                                    shape.childTap(), unit * k)});
            }
        }
    };
}

}  // namespace app
