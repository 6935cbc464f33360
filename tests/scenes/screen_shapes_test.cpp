// The menu, the tracing scenes and the memory match at every screen shape a child may hold:
// tablets and phones upright and on their side, a laptop (16:10), monitors (16:9), a long
// phone (20:9). Nothing is cut off,
// the backgrounds reach every edge, cards and buttons keep a margin and do not overlap;
// on each phonic card the picture, the letter badge and the name label do not overlap
// and the badge has the same place on every card; a played picture stays on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics.h"
#include "roles/scene_roles.h"
#include "tests/support/real_game.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The name labels failures through SCOPED_TRACE; width and height go to the platform as the
// window's size in pixels.
struct Shape {
    const char* name;
    int width, height;
};
// The tests restart the game for each entry, so a row added here lengthens every test that loops
// over the table.
const Shape kShapes[] = {{"4:3", 1024, 768},          {"16:10", 1280, 800},         {"16:9", 1280, 720},
                         {"20:9", 1600, 720},          {"3:4 upright", 768, 1024},   {"phone upright", 390, 844},
                         {"long phone upright", 412, 915}, {"phone", 844, 390},     {"long phone", 915, 412},
                         {"tablet upright", 820, 1180}, {"tablet", 1180, 820},       {"full HD", 1920, 1080}};

std::string show(const Rect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ", " << r.min.y << " .. " << r.max.x << ", " << r.max.y << "]";
    return out.str();
}
// The comparisons are strict, so boxes that merely touch do not overlap: with one ending at x =
// 100 and the next starting there, 100 < 100 is false.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
// The margin shrinks the outer box on all four sides and the limits are inclusive. With the
// default of 0 an inner box flush with the outer one still counts as inside.
bool inside(const Rect& inner, const Rect& outer, float margin = 0) {
    return inner.min.x >= outer.min.x + margin && inner.min.y >= outer.min.y + margin &&
           inner.max.x <= outer.max.x - margin && inner.max.y <= outer.max.y - margin;
}

// Each test walks through its shapes on one engine and starts the game again through openScene.
// Sprites and interface elements are both reduced to rectangles in screen pixels, so the two kinds
// can be compared with each other.
class ScreenShapes : public RealGame<> {
protected:
    // Read from the engine at each call, so it follows the size openScene set last.
    Rect screen() const {
        return {{0, 0}, {static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)}};
    }
    // Throws rather than returning null, so callers can chain on the result. The exception leaves
    // the test body, which means one absent object also ends the shapes still to come.
    engine::GameObject& the(const std::string& name) {
        engine::GameObject* o = engine.world().find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    // A sprite's bounding box on the screen, in pixels.
    Rect spriteRect(const std::string& name) {
        auto* sprite = the(name).GetComponent<engine::SpriteRenderer>();
        if (!sprite) throw std::runtime_error(name + " has no sprite");
        Vec2 corners[4];
        sprite->corners(corners);
        // Both ends start at the first corner, a real point of the sprite, so the loop only has to
        // widen the box. Taking minimum and maximum after the projection keeps the box ordered
        // whichever way the screen's y axis runs, and a turned sprite gets the upright box around
        // it.
        Rect r{toScreen({corners[0].x, corners[0].y, 0}), toScreen({corners[0].x, corners[0].y, 0})};
        for (const Vec2& c : corners) {
            const Vec2 p = toScreen({c.x, c.y, 0});
            r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
            r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
        }
        return r;
    }
    // For objects that carry a UIElement; pictures standing in the world go through spriteRect
    // instead.
    Rect elementRect(const std::string& name) { return the(name).GetComponent<engine::UIElement>()->screenRect(); }
    // One percent of the shorter side, so the gap is the same upright and on its side: 3.9 px at
    // 390 x 844 and at 844 x 390, 10.8 px at 1920 x 1080.
    float margin() const { return 0.01f * static_cast<float>(std::min(engine.screen().width, engine.screen().height)); }

    // Leaves the game on the menu when the button is empty. Otherwise it only taps: callers wait
    // themselves for the scene they asked for, since its objects need not exist yet on return.
    void openScene(const Shape& shape, const std::string& button) {
        // The size is set before the start, so the menu is built for this shape and not for the
        // previous one.
        platform.setScreenSize(shape.width, shape.height);
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
        if (!button.empty()) tap(button);
    }
    void expectCovered(const std::string& background) {
        // The usual roles are swapped: the screen has to lie inside the background. No margin is
        // asked, so a background ending exactly at the edge passes.
        EXPECT_TRUE(inside(screen(), spriteRect(background))) << background << " " << show(spriteRect(background));
    }
    // Each shows whole with a margin, and none covers another.
    void expectSeparate(const std::vector<std::pair<std::string, Rect>>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(parts[i].second, screen(), margin())) << parts[i].first << " " << show(parts[i].second);
            // Starting at i + 1 compares each pair once and no part with itself; nine parts make
            // 36 comparisons.
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(parts[i].second, parts[j].second)) << parts[i].first << " and " << parts[j].first;
        }
    }
};

TEST_F(ScreenShapes, TheMenuFitsEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        openScene(shape, "");
        expectCovered("Background");
        std::vector<std::pair<std::string, Rect>> parts;
        for (const char* name : {"Title", "Btn_Upper", "Btn_Lower", "Btn_Numbers", "Btn_AlphabetsModule", "Btn_Quit",
                                 "Btn_Rate"})
            parts.emplace_back(name, elementRect(name));
        expectSeparate(parts);
    }
}

// The menu's pictures come no bigger than the largest they are drawn on a 2560-pixel-wide
// screen of any of these shapes (else every start decodes and keeps pixels never shown).
TEST_F(ScreenShapes, NoMenuPictureIsBiggerThanItIsDrawnOnA2560PixelWideScreen) {
    // The widest and the tallest drawing are kept separately, so the two numbers may come from
    // different shapes.
    struct Largest { engine::Vec2 drawn; const engine::Sprite* sprite = nullptr; };
    std::map<std::string, Largest> largest;
    for (const Shape& shape : {Shape{"16:9", 2560, 1440}, Shape{"16:10", 2560, 1600}, Shape{"4:3", 2560, 1920}}) {
        openScene(shape, "");
        auto note = [&](const std::string& name, const Rect& r, const engine::Sprite* sprite) {
            Largest& l = largest[name];
            l.drawn = {std::max(l.drawn.x, r.max.x - r.min.x), std::max(l.drawn.y, r.max.y - r.min.y)};
            l.sprite = sprite;
        };
        const auto* background = the("Background").GetComponent<engine::SpriteRenderer>();
        // A missing renderer is noted as a null sprite, which the ASSERT_NE below then reports by
        // name.
        note("Background", spriteRect("Background"), background ? background->sprite : nullptr);
        for (const char* name : {"Title", "Btn_Upper", "Btn_Lower", "Btn_Numbers", "Btn_AlphabetsModule", "Btn_Quit", "Btn_Rate"}) {
            const auto* image = the(name).GetComponent<engine::Image>();
            note(name, elementRect(name), image ? image->sprite : nullptr);
        }
    }
    for (const auto& [name, l] : largest) {
        ASSERT_NE(l.sprite, nullptr) << name;
        // One pixel of room absorbs fractional layout sizes: drawn 300.2 px wide, a 301-pixel
        // picture passes and a 302-pixel one fails.
        EXPECT_LE(static_cast<float>(l.sprite->width), l.drawn.x + 1) << name << " " << l.sprite->file;
        EXPECT_LE(static_cast<float>(l.sprite->height), l.drawn.y + 1) << name << " " << l.sprite->file;
    }
}

TEST_F(ScreenShapes, TheMemoryMatchFitsEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        openScene(shape, "Btn_AlphabetsModule");
        platform.runFor(2);
        // The menu too has a Background and a Btn_Quit, so this makes sure that the measurements
        // are of the match and not of a menu that never closed.
        ASSERT_EQ(engine.activeSceneName(), "AlphabetsModule");
        expectCovered("Background");
        std::vector<std::pair<std::string, Rect>> parts;
        for (const char* name : {"Btn_Home", "LevelPanel", "Btn_NextLevel", "Btn_Music", "Btn_Quit", "Btn_Easy",
                                 "Btn_Medium", "Btn_Hard"})
            parts.emplace_back(name, elementRect(name));
        expectSeparate(parts);
    }
}

TEST_F(ScreenShapes, TheTracingScenesAndTheirCardsFitEveryShape) {
    for (const Shape& shape : kShapes) {
        // Numbers shows no phonic cards, so it checks five buttons where Upper checks those and
        // four cards.
        for (const std::string scene : {"Upper", "Numbers"}) {
            SCOPED_TRACE(scene);
            openScene(shape, scene == "Upper" ? "Btn_Upper" : "Btn_Numbers");
            // The lookup finds active objects only, so this waits until the navigation buttons are
            // showing.
            ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("Next") != nullptr; }, 4));
            platform.runFor(2);  // the pictures have popped in and settled
            expectCovered("bg");
            std::vector<std::pair<std::string, Rect>> parts;
            for (const char* name : {"Previous", "Restart", "Grid", "Next", "Home"})
                parts.emplace_back(name, elementRect(name));
            // The cards are sprites in the world, hence spriteRect here and elementRect for the
            // buttons.
            if (scene == "Upper")
                for (int i = 1; i <= 4; ++i) parts.emplace_back("Card_" + std::to_string(i), spriteRect("Card_" + std::to_string(i)));
            expectSeparate(parts);
        }
    }
}

TEST_F(ScreenShapes, OnEveryCardThePictureBadgeAndNameKeepApartAndTheBadgeKeepsItsPlace) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        openScene(shape, "Btn_Upper");
        ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("Next") != nullptr; }, 4));
        platform.runFor(2);
        // Filled anew for each shape: the badge's place is compared between the four cards of one
        // shape, not between shapes.
        std::vector<Vec2> badgeOffsets;
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            // The animator is stopped before the scale and rotation are set, so it cannot move the
            // picture again. No frame runs between here and the measuring, so the boxes show
            // exactly this pose.
            SCOPED_TRACE("card " + n);
            // The picture at rest, without its idle swing.
            the("Phonic_" + n).GetComponent<roles::PhonicPicture>()->DisableAnimator();
            the("Phonic_" + n).setLocalScale({0.5f, 0.5f, 0.5f});
            the("Phonic_" + n).setRotation(engine::Quat::identity());
            const Rect card = spriteRect("Card_" + n), picture = spriteRect("Phonic_" + n);
            const Rect badge = elementRect("Txt_Letter_" + n), name = elementRect("Txt_PhonicName_" + n);
            // No margin is asked inside the card; a part may touch its edge but not cross it.
            for (const auto& [what, r] : {std::pair{"picture", picture}, {"badge", badge}, {"name", name}})
                EXPECT_TRUE(inside(r, card)) << what << " " << show(r) << " on " << show(card);
            EXPECT_FALSE(overlap(picture, badge));
            EXPECT_FALSE(overlap(picture, name));
            EXPECT_FALSE(overlap(badge, name));
            const float side = card.size().x;
            // Dividing both axes by the card's width makes the place independent of the card's
            // pixel size: on a card 200 px wide starting at x = 100, a badge centred at x = 130
            // gives 0.15.
            badgeOffsets.push_back({(badge.center().x - card.min.x) / side, (badge.center().y - card.min.y) / side});
        }
        for (const Vec2& o : badgeOffsets) {
            // The tolerance is a share of the card's width, 1 px on a 200 px card.
            EXPECT_NEAR(o.x, badgeOffsets[0].x, 0.005f);
            EXPECT_NEAR(o.y, badgeOffsets[0].y, 0.005f);
        }
    }
}

// Whatever animation it plays (grow, jump, rock or shake), the played picture never
// leaves the screen: every frame from the tap to its return, each of the four pictures.
TEST_F(ScreenShapes, APlayedPictureStaysOnTheScreen) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        openScene(shape, "Btn_Upper");
        ASSERT_TRUE(platform.runUntil([&] { return engine.world().find("Next") != nullptr; }, 4));
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "Phonic_" + std::to_string(i);
            // Gives the pictures time to pop in, or the last one played time to settle, before the
            // position to tap is read.
            platform.runFor(1.5f);
            const Vec2 at = toScreen(the(name).position());
            platform.pointerDown(at);
            platform.runFrames(1);
            platform.pointerUp();
            // Without this check a tap that missed would skip the loop below and the picture would
            // pass unwatched.
            ASSERT_TRUE(tracing::GameController::phonicPlaying) << name;
            int frames = 0;
            // The limit of 720 frames, 12 seconds at 60 a second, keeps a picture that never
            // returns from hanging the test.
            for (; tracing::GameController::phonicPlaying && frames < 60 * 12; ++frames) {
                platform.runFrames(1);
                // The artwork's round body: the circle the picture's width spans, which
                // turning does not change (its empty corners may brush the edge as it rocks).
                engine::GameObject& p = the(name);
                const auto* sprite = p.GetComponent<engine::SpriteRenderer>();
                ASSERT_TRUE(sprite && sprite->sprite);
                // Half the sprite's width in world units times the larger scale: 4 units wide at
                // scale 0.5 gives a radius of 1. The larger axis counts because an animation may
                // stretch the two differently.
                const float radius = 0.5f * sprite->sprite->worldWidth() * std::max(p.localScale().x, p.localScale().y);
                const Vec2 centre = toScreen(p.position()), edge = toScreen(p.position() + engine::Vec3{radius, radius, 0});
                // The opposite corner is the edge point mirrored through the centre: with the
                // centre at x = 200 and the edge at 260, the other side is 2 * 200 - 260 = 140.
                const Rect body{{2 * centre.x - edge.x, 2 * centre.y - edge.y}, edge};
                EXPECT_TRUE(inside(body, screen())) << name << " at " << engine.clock().time << ": " << show(body);
                // Stops at the first bad frame, which would otherwise be followed by a failure for
                // nearly every later one.
                if (HasFailure()) return;
            }
            // Tells the two ways out of the loop apart: the flag is still set if the frame limit
            // ended it.
            EXPECT_FALSE(tracing::GameController::phonicPlaying) << name << " came back";
        }
    }
}

}  // namespace
