// The grown-ups' corner: a plain page for a reading adult. Along the top the way back to
// the menu and the title; below, one control a setting in two columns (each shows its
// setting's words and steps it on a tap), and the warning that goes with the voice off.
#include "grownups/corner.h"
#include "grownups/corner_settings.h"
#include "grownups/scenes/scenes.h"
#include "scenekit/building_blocks.h"
#include "scenekit/content.h"

namespace grownups {

using namespace scenekit;

namespace {

const engine::Color kBackdrop{0.93f, 0.93f, 0.96f, 1};
const engine::Color kInk{0.15f, 0.15f, 0.3f, 1};
const engine::Color kWarning{0.7f, 0.12f, 0.1f, 1};

// Grown-ups' controls are at least 44 canvas units high; these are 52.
constexpr float kControlWidth = 212, kControlHeight = 52;

engine::Vec2 controlPosition(std::size_t i) {
    const float x = i % 2 == 0 ? -110.0f : 110.0f;
    const float y = 118.0f - 60.0f * static_cast<float>(i / 2);
    return {x, y};
}

}  // namespace

void buildCornerScene(engine::World& world) {
    auto& camera = makeCamera(world, kBackdrop, 5.0f);
    auto click = camera.GetComponent<engine::AudioSource>()->handleAs<engine::AudioSource>();

    auto& corner = world.createObject("GrownUpsCorner").AddComponent<Corner>();
    const auto handle = corner.handleAs<Corner>();

    auto& canvas = makeCanvas(world, "Canvas");
    makeButton(world, "Btn_Leave", canvas, picture("buttons/home"), {0, 1}, {34, -34}, {48, 48}, click)
        .onClick.add(handle, &Corner::Leave);
    makeLabel(world, "Title", canvas, "For grown-ups", 28, {0.5f, 1}, {0, -34}, {300, 44}).color = kInk;

    const std::vector<CornerSetting>& settings = cornerSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        auto& control = makeButton(world, "Set_" + settings[i].key, canvas, picture("buttons/panel"), {0.5f, 0.5f},
                                   controlPosition(i), {kControlWidth, kControlHeight}, click);
        if (auto* panel = control.GetComponent<engine::Image>()) panel->preserveAspect = false;  // stretched to the words
        control.onClick.add(handle, &Corner::Change, settings[i].key);
        auto& words = makeLabel(world, "Text", control.gameObject(), "", 16, {0.5f, 0.5f}, {0, 0},
                                {kControlWidth - 12, kControlHeight - 8});
        words.color = kInk;
        corner.settingTexts.push_back(words.gameObject().handle());
    }

    auto& warning = makeLabel(world, "VoiceWarning", canvas,
                              "The voice is off: a child who cannot read yet hears no letter names.", 16,
                              {0.5f, 0.5f}, {0, -130}, {440, 44});
    warning.color = kWarning;
    corner.voiceWarning = warning.gameObject().handle();
}

}  // namespace grownups
