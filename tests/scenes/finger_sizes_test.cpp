// Every scene at the ten window shapes a child's device may have, upright and on its
// side, measured the way outside checks measure a snapshot (engine::screenBounds, the
// "screen" field): every control a child taps at least 48 px on its shorter side (64 on a
// tablet, a shorter side of 600 or more), the grown-ups' at least 44; none overlaps
// another or leaves the window; the letter at least 35 % of the window's height upright
// and 50 % on its side; the dots at least 24 px across. The same with the letter grid,
// the quit dialogs and the grown-up gate open. A headless window's pixels are CSS pixels.
//
// With CHALKDOTS_SIZES_TABLE=1 in the environment it prints the smallest sizes it found,
// a row a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/screen_bounds.h"
#include "scenekit/arrangement.h"
#include "tests/support/real_game.h"

namespace {

using engine::ScreenBox;

struct Shape {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
const Shape kShapes[] = {{390, 844}, {412, 915}, {844, 390}, {915, 412}, {768, 1024},
                         {820, 1180}, {1024, 768}, {1180, 820}, {1280, 720}, {1920, 1080}};

enum class Who { Child, GrownUp, Scenery };  // Scenery: not tapped, but kept clear of the controls

// The smallest of each measure at a shape, for the table.
struct Smallest {
    float child = 1e9f, grownUp = 1e9f, letter = 1e9f, dot = 1e9f;
};
std::map<std::string, Smallest>& table() {
    static std::map<std::string, Smallest> t;
    return t;
}

bool overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class FingerSizes : public RealGame<::testing::TestWithParam<Shape>> {
protected:
    const Shape& shape() const { return GetParam(); }
    scenekit::WindowShape window() const { return {shape().width, shape().height}; }
    Smallest& smallest() { return table()[shape().name()]; }

    void SetUp() override {
        platform.setScreenSize(shape().width, shape().height);
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
    }

    ScreenBox box(const std::string& name) {
        engine::GameObject* o = engine.world().find(name);
        if (!o) {
            ADD_FAILURE() << "no active " << name;
            return {};
        }
        const std::optional<ScreenBox> b = engine::screenBounds(*o);
        if (!b) ADD_FAILURE() << name << " draws nothing";
        return b.value_or(ScreenBox{});
    }

    // The controls of one layer of the screen: each big enough for whom it is for, whole
    // in the window, and clear of the others.
    void expectControls(const std::vector<std::pair<std::string, Who>>& controls) {
        std::vector<std::pair<std::string, ScreenBox>> seen;
        for (const auto& [name, who] : controls) {
            const ScreenBox b = box(name);
            const float side = std::min(b.w, b.h);
            if (who != Who::Scenery) {
                const float least = who == Who::Child ? window().childTap() : scenekit::WindowShape::kGrownUpTap;
                EXPECT_GE(side, least) << name << " is " << b.w << " x " << b.h;
                float& record = who == Who::Child ? smallest().child : smallest().grownUp;
                record = std::min(record, side);
            }
            EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.right() <= static_cast<float>(shape().width) &&
                        b.bottom() <= static_cast<float>(shape().height))
                << name << " at " << b.x << ", " << b.y << " (" << b.w << " x " << b.h << ") leaves the window";
            for (const auto& [other, o] : seen) EXPECT_FALSE(overlap(b, o)) << name << " overlaps " << other;
            seen.emplace_back(name, b);
        }
    }

    void openTracing(const std::string& button) {
        tap(button);
        ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("Next") != nullptr; }, 4));
        ASSERT_TRUE(waitForDots());
        platform.runFor(2);  // the pictures have popped in
    }

    void expectLetterAndDots() {
        const ScreenBox letter = box("Letter");
        const float share = letter.h / static_cast<float>(shape().height);
        EXPECT_GE(share, window().upright() ? 0.35f : 0.5f) << "the letter is " << letter.h << " px high";
        smallest().letter = std::min(smallest().letter, share);
        int dots = 0;
        for (engine::GameObject* o : engine.world().objects()) {
            if (o->name() != "Dot(Clone)" || !o->activeInHierarchy()) continue;
            const std::optional<ScreenBox> b = engine::screenBounds(*o);
            if (!b) continue;  // still fading in from nothing
            ++dots;
            smallest().dot = std::min(smallest().dot, std::min(b->w, b->h));
            EXPECT_GE(std::min(b->w, b->h), 24) << "a dot at " << o->position().x << ", " << o->position().y;
        }
        EXPECT_GT(dots, 1);
    }
};

TEST_P(FingerSizes, TheMenuItsQuitDialogAndTheGrownUpGate) {
    expectControls({{"Btn_Upper", Who::Child}, {"Btn_Lower", Who::Child}, {"Btn_Numbers", Who::Child},
                    {"Btn_AlphabetsModule", Who::Child}, {"Btn_Quit", Who::GrownUp}, {"Btn_Rate", Who::GrownUp},
                    {"Btn_GrownUps", Who::GrownUp}, {"Title", Who::Scenery}});
    tap("Btn_Quit");
    expectControls({{"Btn_Yes", Who::Child}, {"Btn_No", Who::Child}});
    tap("Btn_No");
    tap("Btn_Rate");
    std::vector<std::pair<std::string, Who>> gate{{"Btn_CloseGate", Who::GrownUp}};
    for (int digit = 0; digit <= 9; ++digit) gate.emplace_back("Key_" + std::to_string(digit), Who::Child);
    expectControls(gate);
}

// The cells of a scene's letter grid: "Letter_A".., "Letter_a".. or "Letter_1".."Letter_10".
std::vector<std::string> gridCells(const std::string& menuButton) {
    std::vector<std::string> cells;
    if (menuButton == "Btn_Numbers") {
        for (int i = 1; i <= 10; ++i) cells.push_back("Letter_" + std::to_string(i));
        return cells;
    }
    const char first = menuButton == "Btn_Lower" ? 'a' : 'A';
    for (int i = 0; i < 26; ++i) {
        std::string name = "Letter_";
        name.push_back(static_cast<char>(first + i));
        cells.push_back(name);
    }
    return cells;
}

TEST_P(FingerSizes, TheTracingScenesWithTheirPicturesAndTheLetterGrid) {
    for (const char* scene : {"Btn_Upper", "Btn_Lower", "Btn_Numbers"}) {
        SCOPED_TRACE(scene);
        openTracing(scene);
        const bool pictures = std::string(scene) != "Btn_Numbers";
        std::vector<std::pair<std::string, Who>> controls{{"Home", Who::Child}, {"Previous", Who::Child},
                                                          {"Restart", Who::Child}, {"Grid", Who::Child},
                                                          {"Next", Who::Child}};
        if (pictures)
            for (int i = 1; i <= 4; ++i) controls.emplace_back("Card_" + std::to_string(i), Who::Child);
        expectControls(controls);
        if (pictures)
            for (int i = 1; i <= 4; ++i) {  // the picture a child taps, on its card
                const ScreenBox picture = box("Phonic_" + std::to_string(i));
                EXPECT_GE(std::min(picture.w, picture.h), window().childTap()) << "Phonic_" << i;
            }
        expectLetterAndDots();

        tap("Grid");
        std::vector<std::pair<std::string, Who>> grid{{"Btn_CloseGrid", Who::Child}};
        for (const std::string& cell : gridCells(scene)) grid.emplace_back(cell, Who::Child);
        expectControls(grid);
        tap("Btn_CloseGrid");
        ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("Home") != nullptr; }, 3));
        tap("Home");
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 2));
        platform.runFrames(1);
    }
}

TEST_P(FingerSizes, TheMemoryMatchItsCardsAndItsQuitDialog) {
    tap("Btn_AlphabetsModule");
    platform.runFor(2.5f);  // the cards have flown to their places
    ASSERT_EQ(engine.activeSceneName(), "AlphabetsModule");
    std::vector<std::pair<std::string, Who>> controls{
        {"Btn_Home", Who::Child},   {"Btn_NextLevel", Who::Child}, {"Btn_Music", Who::Child},
        {"Btn_Easy", Who::Child},   {"Btn_Medium", Who::Child},    {"Btn_Hard", Who::Child},
        {"Btn_Quit", Who::GrownUp}, {"LevelPanel", Who::Scenery}};
    for (int i = 1; i <= 8; ++i)
        if (engine.world().find("Card_" + std::to_string(i))) controls.emplace_back("Card_" + std::to_string(i), Who::Child);
    EXPECT_GE(controls.size(), 14u);  // six cards at least
    expectControls(controls);
    tap("Btn_Quit");
    expectControls({{"Btn_Yes", Who::Child}, {"Btn_No", Who::Child}});
}

INSTANTIATE_TEST_SUITE_P(TenShapes, FingerSizes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& p) { return p.param.name(); });

// The measured table, after every shape has run.
class PrintTable : public ::testing::Environment {
    void TearDown() override {
        const char* wanted = std::getenv("CHALKDOTS_SIZES_TABLE");
        if (!wanted || std::string(wanted) != "1") return;
        std::printf("| shape | smallest child control | smallest grown-up control | letter / height | smallest dot |\n");
        std::printf("|---|---|---|---|---|\n");
        for (const Shape& s : kShapes) {
            auto it = table().find(s.name());
            if (it == table().end()) continue;
            const Smallest& m = it->second;
            std::printf("| %s | %.1f px | %.1f px | %.0f %% | %.1f px |\n", s.name().c_str(), m.child, m.grownUp,
                        m.letter * 100, m.dot);
        }
    }
};
const auto* const kTable = ::testing::AddGlobalTestEnvironment(new PrintTable);

}  // namespace
