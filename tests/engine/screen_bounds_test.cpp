// Where objects show in the window, top-left origin, y down: UI elements by their tap
// rectangle, world objects by the bounds of what they draw through the main camera, and
// nothing for objects that draw nothing.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphics.h"
#include "engine/ui/screen_bounds.h"
#include "engine_fixture.h"

namespace {

using engine::GameObject;
using engine::ScreenBox;

class ScreenBoundsTest : public testing_support::EngineTest {
protected:
    ScreenBoundsTest() {
        auto& cam = world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();  // 10 units high over 720 px: 72 px a unit
        picture.width = 200;
        picture.height = 100;  // 2 x 1 world units
        canvas = &world().createObject("Canvas");
        canvas->AddComponent<engine::Canvas>();  // 450 units high: 1.6 px a unit
    }
    GameObject& sprite(const std::string& name, engine::Vec3 at) {
        auto& o = world().createObject(name);
        o.setPosition(at);
        o.AddComponent<engine::SpriteRenderer>().sprite = &picture;
        return o;
    }
    GameObject& element(const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
        auto& o = world().createObject(name, canvas);
        auto& e = o.AddComponent<engine::UIElement>();
        e.anchorMin = e.anchorMax = anchor;
        e.sizeDelta = size;
        e.setAnchoredPosition(at);
        return o;
    }
    static void expectBox(const std::optional<ScreenBox>& got, ScreenBox want, const char* what) {
        ASSERT_TRUE(got.has_value()) << what;
        EXPECT_NEAR(got->x, want.x, 1e-3f) << what;
        EXPECT_NEAR(got->y, want.y, 1e-3f) << what;
        EXPECT_NEAR(got->w, want.w, 1e-3f) << what;
        EXPECT_NEAR(got->h, want.h, 1e-3f) << what;
    }

    engine::Camera* camera = nullptr;
    GameObject* canvas = nullptr;
    engine::Sprite picture;
};

TEST_F(ScreenBoundsTest, ASpriteGivesTheBoundsOfItsTurnedQuadThroughTheCamera) {
    GameObject& flat = sprite("Flat", {1, 2, 0});
    GameObject& turned = sprite("Turned", {1, 2, 0});
    turned.setLocalEulerAngles({0, 0, 90});
    GameObject& leaning = sprite("Leaning", {0, 0, 0});
    leaning.setLocalEulerAngles({0, 0, 45});
    // The centre (1, 2) is 72 px right of and 144 px above the window's middle (640, 360).
    expectBox(engine::screenBounds(flat), {712 - 72, 216 - 36, 144, 72}, "flat");
    expectBox(engine::screenBounds(turned), {712 - 36, 216 - 72, 72, 144}, "turned a quarter");
    const float half = 1.5f / std::sqrt(2.0f) * 72;  // a 2 x 1 quad at 45 degrees reaches 1.06 units out
    expectBox(engine::screenBounds(leaning), {640 - half, 360 - half, 2 * half, 2 * half}, "at 45 degrees");

    // Upright, a camera that keeps 5 units either side sees more above and below: the
    // same 72 px a unit, about the camera's new centre.
    camera->gameObject().setPosition({1, 2, -10});
    camera->minHalfWidth = 5;
    engine.screen() = {720, 1280};
    expectBox(engine::screenBounds(flat), {360 - 72, 640 - 36, 144, 72}, "in an upright window");
}

TEST_F(ScreenBoundsTest, AnElementGivesTheRectangleATapHitsEvenWhereItsPictureIsNarrower) {
    GameObject& button = element("Button", {1, 1}, {-30, -30}, {44, 44});
    auto& image = button.AddComponent<engine::Image>();
    image.sprite = &picture;  // 2:1, drawn 44 x 22 inside the square
    image.preserveAspect = true;
    GameObject& label = element("Label", {0, 0}, {100, 50}, {200, 100});
    label.AddComponent<engine::Text>().text = "Level 2";
    // 1280 x 720 is 800 x 450 canvas units; the button's centre at (370, 195) from the middle.
    expectBox(engine::screenBounds(button), {1232 - 35.2f, 48 - 35.2f, 70.4f, 70.4f}, "button");
    expectBox(engine::screenBounds(label), {0, 720 - 160, 320, 160}, "label");
}

TEST_F(ScreenBoundsTest, WhatDrawsNothingHasNoBounds) {
    GameObject& group = element("Group", {0.5f, 0.5f}, {0, 0}, {300, 300});  // a layout box, no picture
    GameObject& blank = element("Blank", {0.5f, 0.5f}, {0, 0}, {100, 40});
    blank.AddComponent<engine::Text>();  // a label with no text yet
    GameObject& shrunk = sprite("Shrunk", {0, 0, 0});
    shrunk.setLocalScale({0, 0, 0});
    GameObject& edgeOn = sprite("EdgeOn", {0, 0, 0});
    edgeOn.setLocalEulerAngles({0, 90, 0});
    GameObject& off = sprite("Off", {0, 0, 0});
    off.GetComponent<engine::SpriteRenderer>()->setEnabled(false);
    GameObject& hidden = sprite("Hidden", {0, 0, 0});
    GameObject& empty = world().createObject("Empty");
    hidden.SetActive(false);
    for (GameObject* o : {&group, &blank, &shrunk, &edgeOn, &off, &hidden, &empty})
        EXPECT_FALSE(engine::screenBounds(*o).has_value()) << o->name();
}

TEST_F(ScreenBoundsTest, ALineGivesTheBoundsOfItsStroke) {
    auto& line = world().createObject("Line");
    auto& drawer = line.AddComponent<engine::LineRenderer>();
    drawer.startWidth = drawer.endWidth = 0.5f;
    drawer.setPositions({{-1, 0, 0}, {1, 0, 0}});
    const auto box = engine::screenBounds(line);
    ASSERT_TRUE(box.has_value());
    // 2 units long, half a unit thick (the ends may be capped): at least 144 x 36 px about the middle.
    EXPECT_LE(box->x, 640 - 72 + 1e-3f);
    EXPECT_GE(box->right(), 640 + 72 - 1e-3f);
    EXPECT_NEAR(box->y, 360 - 18, 1e-3f);
    EXPECT_NEAR(box->h, 36, 1e-3f);
}

}  // namespace
