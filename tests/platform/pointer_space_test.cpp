// Where a pointer is: window coordinates (y down) against the drawable pixels (y up) the
// engine reads, on a plain and a high-density window, and as a real window reports them.
#include "main/pointer_space.h"

#include <gtest/gtest.h>

#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "platform_fixture.h"

namespace {

using chalkdots::PointerSpace;
using engine::Vec2;

// `space` lists the window's size, then the drawable's; `drawable` is the expected point with y
// up, and `what` names the case when a check fails.
struct SpaceCase {
    const char* what;
    PointerSpace space;
    float windowX, windowY;
    Vec2 drawable;
};

class PointerSpaceTest : public ::testing::TestWithParam<SpaceCase> {};

// The way back starts from the computed point, not the table's, so it checks that toWindow undoes
// fromWindow.
TEST_P(PointerSpaceTest, MapsWindowPointsToDrawablePixelsAndBack) {
    const SpaceCase& c = GetParam();
    const Vec2 p = c.space.fromWindow(c.windowX, c.windowY);
    EXPECT_FLOAT_EQ(p.x, c.drawable.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.drawable.y) << c.what;
    const Vec2 back = c.space.toWindow(p);
    EXPECT_FLOAT_EQ(back.x, c.windowX) << c.what;
    EXPECT_FLOAT_EQ(back.y, c.windowY) << c.what;
}

// With the 1.5 ratio, x is 120 * 1.5 = 180 and y is (640 - 640) * 1.5 = 0. With the double one, y
// is (360 - 60) * 2 = 600.
INSTANTIATE_TEST_SUITE_P(Cases, PointerSpaceTest, ::testing::Values(
    SpaceCase{"top left is the drawable's top row", PointerSpace::pixelForPixel(320, 200), 0, 0, {0, 200}},
    SpaceCase{"bottom right is the drawable's x end, y 0", PointerSpace::pixelForPixel(320, 200), 320, 200, {320, 0}},
    SpaceCase{"a point inside, y flipped", PointerSpace::pixelForPixel(320, 200), 40.5f, 50, {40.5f, 150}},
    SpaceCase{"twice as many pixels as window points", {640, 360, 1280, 720}, 100, 60, {200, 600}},
    SpaceCase{"a pixel ratio of 1.5, a window taller than wide", {360, 640, 540, 960}, 120, 640, {180, 0}}));

TEST(PointerSpaceOfAWindow, IsTheWindowsSizeAgainstItsRenderersOutput) {
    // Set before the platform exists, because SDL reads this hint when its video starts; no
    // display is needed then.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    const auto dir = platform_test::scratchDir("pointer_space");
    // Declared outside the inner block so that it outlives the platform built on it.
    engine::Engine engine;
    engine::SdlPlatformOptions options;
    options.width = 96;
    options.height = 64;
    options.assetDir = dir.string();
    options.fontFile = engine::findFont("");
    options.settingsFile = (dir / "settings.txt").string();
    {
        // The block ends the platform's life before its folder, which holds the settings path, is
        // removed.
        engine::SdlPlatform platform(engine, options);
        const PointerSpace space = chalkdots::pointerSpaceOf(platform);
        EXPECT_EQ(space.windowW, 96);
        EXPECT_EQ(space.windowH, 64);
        EXPECT_EQ(space.drawableW, 96) << "the dummy driver draws pixel for pixel";
        EXPECT_EQ(space.drawableH, 64);
        // `space` keeps the sizes it was made with, so the new size shows only in a second call.
        SDL_SetWindowSize(platform.window(), 128, 80);
        const PointerSpace resized = chalkdots::pointerSpaceOf(platform);
        EXPECT_EQ(resized.windowW, 128) << "read as the window is now, not as it opened";
        EXPECT_EQ(resized.windowH, 80);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
