// A browser that draws fewer pixels than the device has, to keep up, changes that scale while
// a child plays. The scenes are laid out for the device's pixels all along
// (Screen::layoutWidth), so every control keeps its place and size on the screen: the
// picture is only drawn with fewer pixels, it does not jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/screen_bounds.h"
#include "tests/support/real_game.h"

namespace {

using engine::ScreenBox;

struct Device {
    int width, height;   // the device's pixels (a phone's CSS size times its pixel ratio)
    std::vector<float> scales;  // the drawing scales it steps through
};
const Device kDevices[] = {
    {1688, 780, {0.8f, 0.64f, 0.5f}},      // 844 x 390 at 2, down to one pixel a CSS pixel
    {2216, 1024, {0.8f, 0.512f, 0.381f}},  // the same phone at 2.625
    {780, 1688, {0.8f, 0.5f}},             // upright
};

// The scenes and the controls on them that stand still once the scene has settled.
struct Scene {
    const char* from;  // the menu button that opens it; nullptr: the menu itself
    std::vector<std::string> controls;
};
const Scene kScenes[] = {
    {nullptr, {"Btn_Upper", "Btn_Lower", "Btn_Numbers", "Btn_AlphabetsModule", "Btn_Quit", "Btn_Rate", "Btn_GrownUps", "Title"}},
    {"Btn_Upper", {"Home", "Previous", "Restart", "Grid", "Next", "Letter"}},
    {"Btn_AlphabetsModule", {"Btn_Home", "Btn_NextLevel", "Btn_Music", "Btn_Easy", "Btn_Medium", "Btn_Hard", "Btn_Quit"}},
};

class DrawingScale : public RealGame<::testing::TestWithParam<std::tuple<int, int>>> {
protected:
    // Every control's box in the device's pixels, drawn at `scale` of them.
    std::map<std::string, ScreenBox> boxes(const std::vector<std::string>& names, float scale) {
        std::map<std::string, ScreenBox> out;
        for (const std::string& name : names) {
            engine::GameObject* o = engine.world().find(name);
            const std::optional<ScreenBox> b = o ? engine::screenBounds(*o) : std::nullopt;
            if (!b) {
                ADD_FAILURE() << name << " is not on the screen";
                continue;
            }
            out[name] = {b->x / scale, b->y / scale, b->w / scale, b->h / scale};
        }
        return out;
    }

    // Drawn at `scale` of the device's pixels, rounded as the browser sizes its canvas;
    // `laidOut`: told the device's size, as the browser build tells it.
    void drawAt(const Device& d, float scale, bool laidOut) {
        engine::Screen s{static_cast<int>(std::lround(static_cast<float>(d.width) * scale)), static_cast<int>(std::lround(static_cast<float>(d.height) * scale))};
        if (laidOut && scale < 1) s.layoutWidth = d.width, s.layoutHeight = d.height;
        engine.screen() = s;
        platform.runFrames(1);
    }

    void open(const Scene& scene) {
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFor(1.5f);
        if (scene.from) {
            tap(scene.from);
            platform.runFor(3);  // the pictures have popped in, the cards have flown to their places
        }
    }
};

// How far apart two boxes are, in the device's pixels: the largest move of an edge.
float apart(const ScreenBox& a, const ScreenBox& b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.right() - b.right()),
                     std::fabs(a.bottom() - b.bottom())});
}

TEST_P(DrawingScale, EveryControlKeepsItsPlaceAndSizeWhenTheScaleStepsDownAndBackUp) {
    const Device& d = kDevices[std::get<0>(GetParam())];
    const Scene& scene = kScenes[std::get<1>(GetParam())];
    engine.screen() = {d.width, d.height};
    open(scene);
    const std::map<std::string, ScreenBox> full = boxes(scene.controls, 1);

    // Told only the pixels drawn, the menu's grown-up controls grow for a finger: the jump.
    drawAt(d, d.scales.back(), false);
    float jump = 0;
    for (const auto& [name, b] : boxes(scene.controls, d.scales.back())) jump = std::max(jump, apart(b, full.at(name)));
    if (scene.from == nullptr) {
        EXPECT_GT(jump, 4);
    }

    std::vector<float> steps = d.scales;  // down to the lowest, then back up to full scale
    for (auto it = d.scales.rbegin() + 1; it != d.scales.rend(); ++it) steps.push_back(*it);
    steps.push_back(1);
    for (float scale : steps) {
        drawAt(d, scale, true);
        for (const auto& [name, b] : boxes(scene.controls, scale)) {
            const ScreenBox& was = full.at(name);
            EXPECT_LE(apart(b, was), 1.5f) << name << " at scale " << scale << ": " << b.x << ", " << b.y << " (" << b.w
                                           << " x " << b.h << "), at full scale " << was.x << ", " << was.y << " ("
                                           << was.w << " x " << was.h << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DevicesAndScenes, DrawingScale, ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                             const Device& d = kDevices[std::get<0>(p.param)];
                             const char* from = kScenes[std::get<1>(p.param)].from;
                             return std::to_string(d.width) + "x" + std::to_string(d.height) + "_" +
                                    (from ? std::string(from).substr(4) : std::string("menu"));
                         });

}  // namespace
