// SdlRenderer with SDL's software renderer on the dummy video driver: the one set-up
// whose frames are bit-exact everywhere, so the golden image is tied to it (never compare
// GL frames bit-exactly).
//
// Regenerate the golden image after an intended change of drawing:
//   CHALKDOTS_UPDATE_GOLDEN=1 build/release/tests/platform/platform_tests --gtest_filter='Render.Golden*'
// then look at tests/platform/golden/small_scene.png before committing it.
#include "engine/platform/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <tuple>

#include "engine/core/failure.h"
#include "engine/render/line_renderer.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "platform_fixture.h"
#ifdef CHALKDOTS_TEST_X11  // last: its macros (None, Status...) would break the headers above
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine {
namespace {

struct Render : ::testing::Test {
    std::filesystem::path dir = platform_test::scratchDir("render");
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    Sprite checker;

    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        makeChecker();
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(dir);
    }
    void open(int w, int h, Uint32 flags = SDL_RENDERER_SOFTWARE) {
        window = SDL_CreateWindow("test", 0, 0, w, h, 0);
        ASSERT_TRUE(window) << SDL_GetError();
        sdl = SDL_CreateRenderer(window, -1, flags);
        ASSERT_TRUE(sdl) << SDL_GetError();
        std::string font = findFont("");
        ASSERT_FALSE(font.empty()) << "Andika is not installed";
        renderer = std::make_unique<SdlRenderer>(sdl, dir.string(), font);
    }
    // A 16x16 picture: red and white squares, a transparent column on the right.
    void makeChecker() {
        std::filesystem::create_directories(dir / "pictures");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool red = ((x / 4) + (y / 4)) % 2 == 0;
                px[y * 16 + x] = x >= 14 ? SDL_MapRGBA(s->format, 0, 0, 0, 0)
                                         : red ? SDL_MapRGBA(s->format, 220, 40, 40, 255)
                                               : SDL_MapRGBA(s->format, 255, 255, 255, 255);
            }
        IMG_SavePNG(s, (dir / "pictures/checker.png").string().c_str());
        SDL_FreeSurface(s);
        checker.name = checker.key = "checker";
        checker.file = "pictures/checker.png";
        checker.width = checker.height = 16;
    }
    std::vector<Uint8> pixels(int& w, int& h) {
        SDL_GetRendererOutputSize(sdl, &w, &h);
        std::vector<Uint8> out(static_cast<std::size_t>(w * h * 3));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, out.data(), w * 3);
        return out;
    }
};

// A quad of half-size (hx, hy) about `c`, turned by `degrees` in the plane and narrowed by
// cos(turnY) as a card turning about its vertical axis looks when seen flat.
DrawItem quad(Vec2 c, float hx, float hy, float degrees, float turnY, Color color, const Sprite* sprite,
              DrawSpace space = DrawSpace::World) {
    DrawItem item;
    item.space = space;
    item.sprite = sprite;
    float a = degrees * kDegToRad, sx = std::cos(turnY * kDegToRad);
    auto at = [&](float x, float y, float u, float v) {
        x *= sx;
        return DrawVertex{{c.x + x * std::cos(a) - y * std::sin(a), c.y + x * std::sin(a) + y * std::cos(a)}, color, {u, v}};
    };
    DrawVertex tl = at(-hx, hy, 0, 0), tr = at(hx, hy, 1, 0), br = at(hx, -hy, 1, 1), bl = at(-hx, -hy, 0, 1);
    item.vertices = {tl, tr, br, tl, br, bl};
    return item;
}

TEST_F(Render, GoldenSmallScene) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the golden frame is the desktop SDL's; its wasm build blends without the x86 blitters, "
                    "rounding differently";
#endif
    open(192, 128);
    DrawList list;
    list.view = {{1, 0}, 4, 192, 128, {0.15f, 0.35f, 0.25f, 1}};
    DrawItem gradient = quad({-3, 1.5f}, 1.2f, 0.8f, 0, 0, {1, 1, 0, 1}, nullptr);
    gradient.vertices[1].color = gradient.vertices[3].color = {0, 0.6f, 1, 1};  // blends across
    list.items.push_back(gradient);
    list.items.push_back(quad({0, 1}, 1, 1, 30, 0, Color::white(), &checker));           // rotated picture
    list.items.push_back(quad({3, 1}, 1, 1, 0, 60, Color::white(), &checker));           // half turned about y
    list.items.push_back(quad({1, -1}, 1.5f, 0.7f, -10, 0, {0.3f, 0.3f, 1, 0.5f}, &checker));  // tinted, half alpha
    list.items.push_back(quad({180, 12}, 8, 8, 45, 0, {1, 1, 1, 0.8f}, nullptr, DrawSpace::Screen));
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.space = DrawSpace::Screen;
    text.runs = {{"Ee", {1, 0.2f, 0.2f, 1}}, {"gg plant", Color::white()}};
    text.boxMin = {0, 0};
    text.boxMax = {192, 40};
    text.fontSize = 22;
    list.items.push_back(text);
    renderer->draw(list);

    int w = 0, h = 0;
    std::vector<Uint8> actual = pixels(w, h);
    std::string golden = std::string(CHALKDOTS_GOLDEN_DIR) + "/small_scene.png";
    if (const char* update = std::getenv("CHALKDOTS_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(renderer->saveScreenshot(golden));
        GTEST_SKIP() << "wrote " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.c_str());
    ASSERT_TRUE(loaded) << "no golden image at " << golden << " (see the top of this file)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(expected->w, w);
    ASSERT_EQ(expected->h, h);
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x)
            differ += static_cast<const Uint8*>(expected->pixels)[y * expected->pitch + x] !=
                      actual[static_cast<std::size_t>(y * w * 3 + x)];
    SDL_FreeSurface(expected);
    if (differ) renderer->saveScreenshot("small_scene_actual.png");
    EXPECT_EQ(differ, 0) << "channels differ from the golden image; this frame is in small_scene_actual.png";
}

// Finds the bounding box of pixels that are pure red.
SDL_Rect redBox(const std::vector<Uint8>& px, int w, int h) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8* p = &px[static_cast<std::size_t>((y * w + x) * 3)];
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(Render, AnyAspectShowsTenUnitsHighCentredOnTheCamera) {
    struct Case { int w, h; };
    for (Case c : {Case{400, 100}, Case{100, 400}, Case{200, 200}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        open(c.w, c.h);
        DrawList list;
        list.view = {{10, -20}, 5, c.w, c.h, Color::black()};
        // A unit square at the camera, and one 4 units above it (at the top edge).
        list.items.push_back(quad({10, -20}, 0.5f, 0.5f, 0, 0, {1, 0, 0, 1}, nullptr));
        renderer->draw(list);
        int w = 0, h = 0;
        auto px = pixels(w, h);
        SDL_Rect box = redBox(px, w, h);
        int unit = c.h / 10;
        EXPECT_EQ(box.w, unit);
        EXPECT_EQ(box.h, unit);
        EXPECT_EQ(box.x, (c.w - unit) / 2);
        EXPECT_EQ(box.y, (c.h - unit) / 2);
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        sdl = nullptr;
        window = nullptr;
    }
}

// A traced stroke is one line through many close points (the finger's path, or a letter's
// curve). Drawn by the software renderer, no pixel of the background may show through its
// body: every pixel within the half width (less a pixel for the rim) is the line's colour.
TEST_F(Render, ATracedLineThroughManyPointsHasNoSeams) {
    open(400, 400);
    DrawList list;
    list.view = {{0, 0}, 5, 400, 400, Color::black()};
    std::vector<Vec2> path;
    for (int i = 0; i <= 160; ++i) {  // a gentle S over most of the view, irregularly spaced
        const float t = static_cast<float>(i) / 160 + 0.002f * static_cast<float>(i % 3);
        path.push_back({-4 + 8 * t, 2.5f * std::sin(3.0f * t) - 1.2f});
    }
    DrawItem line;
    appendPolyline(line.vertices, path, {0.42f, 0.42f, {0, 0, 1, 1}, {0, 0, 1, 1}, 8, 8});
    list.items.push_back(std::move(line));
    renderer->draw(list);
    int w = 0, h = 0;
    auto px = pixels(w, h);
    const float pixelsPerUnit = 40, core = 0.21f * pixelsPerUnit - 1.5f;
    int inside = 0, holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f - 200) / pixelsPerUnit, (200 - static_cast<float>(y) - 0.5f) / pixelsPerUnit};
            float nearest = 1e9f;
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                const Vec2 a = path[i], d = path[i + 1] - a;
                const float t = std::clamp(((p - a).x * d.x + (p - a).y * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
                nearest = std::min(nearest, (p - (a + d * t)).length());
            }
            if (nearest * pixelsPerUnit > core) continue;
            ++inside;
            const Uint8* c = &px[static_cast<std::size_t>((y * w + x) * 3)];
            if (c[2] < 200) ++holes;
        }
    EXPECT_GT(inside, 3000);
    EXPECT_EQ(holes, 0) << "background pixels inside the line";
}

TEST_F(Render, ScreenSpaceIsPixelsWithYUp) {
    open(100, 80);
    DrawList list;
    list.view.background = Color::black();
    list.items.push_back(quad({5, 5}, 5, 5, 0, 0, {1, 0, 0, 1}, nullptr, DrawSpace::Screen));
    renderer->draw(list);
    int w = 0, h = 0;
    auto px = pixels(w, h);
    SDL_Rect box = redBox(px, w, h);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 70);  // bottom left corner
    EXPECT_EQ(box.w, 10);
    EXPECT_EQ(box.h, 10);
}

TEST_F(Render, PicturesAreLoadedOnceByKeyAndAMissingOneIsSkipped) {
    open(64, 64);
    Sprite missing;
    missing.name = missing.key = "nothing";
    missing.file = "pictures/nothing.png";
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    DrawList list;
    list.view.background = Color::black();
    for (int i = 0; i < 3; ++i) {
        list.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &checker));
        list.items.push_back(quad({0, 0}, 5, 5, 0, 0, Color::white(), &missing));
    }
    renderer->draw(list);
    renderer->draw(list);
    setWarningSink(nullptr);
    EXPECT_EQ(renderer->cachedTextures(), 2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nothing.png"), std::string::npos);
    int w = 0, h = 0;
    auto px = pixels(w, h);
    EXPECT_EQ(px[0], 0);  // the missing picture's big quad drew nothing at the corner
}

TEST_F(Render, APictureOfAnotherSizeThanTheIndexSaysIsNamedOnce) {
    open(64, 64);
    Sprite wrong = checker;
    wrong.key = "checker_wrong";
    wrong.width = 0;  // an index that lies: drawn at its size, which here is nothing
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    DrawList list;
    list.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &checker));
    list.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &wrong));
    renderer->draw(list);
    renderer->draw(list);
    setWarningSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("pictures/checker.png is 16x16 pixels, but the asset index says 0x16"), std::string::npos)
        << warnings[0];
}

TEST_F(Render, APictureNotDrawnForAWhileIsLetGoAndLoadedAgainWhenNeeded) {
    open(64, 64);
    DrawList withPicture, empty;
    withPicture.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &checker));
    renderer->draw(withPicture);
    EXPECT_EQ(renderer->cachedTextures(), 1u);
    for (int i = 0; i < 600; ++i) renderer->draw(empty);
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "kept across a short pause";
    for (int i = 0; i < 1200; ++i) renderer->draw(empty);
    EXPECT_EQ(renderer->cachedTextures(), 0u) << "let go after about 20 s unused";
    renderer->draw(withPicture);
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "loaded again when it is drawn again";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Render, WhenASceneIsGoneItsPicturesAndTextsGoWithIt) {
    open(64, 64);
    Sprite other = checker;
    other.key = "other";
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.space = DrawSpace::Screen;
    label.runs = {{"Aa", Color::white()}};
    label.boxMax = {64, 32};
    DrawList before, after;
    before.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &checker));
    before.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &other));
    before.items.push_back(label);
    after.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &other));  // shared by both scenes
    renderer->draw(before);
    EXPECT_EQ(renderer->cachedTextures(), 2u);
    EXPECT_EQ(renderer->cachedTexts(), 1u);
    renderer->draw(after);
    renderer->releaseAllButLastDrawn();
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "the picture both scenes draw stays";
    EXPECT_EQ(renderer->cachedTexts(), 0u);
    renderer->draw(before);
    EXPECT_EQ(renderer->cachedTextures(), 2u) << "loaded again when drawn again";

    // Before the next scene's first frame: its pictures load only once the old ones are gone.
    DrawList next;
    next.items.push_back(quad({0, 0}, 1, 1, 0, 0, Color::white(), &checker));
    renderer->releasePicturesNotIn(next);
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "only the one the next frame shows is kept";
    renderer->draw(next);
    EXPECT_EQ(renderer->cachedTextures(), 1u) << "the next frame needs nothing more";
}

TEST_F(Render, TextGrowingThroughManySizesKeepsABoundedNumberOfFontsOpen) {
    open(200, 100);
    DrawList list;
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.space = DrawSpace::Screen;
    label.runs = {{"Egg", Color::white()}};
    label.boxMax = {200, 100};
    list.items.push_back(label);
    for (int size = 1; size <= 40; ++size) {
        list.items[0].fontSize = static_cast<float>(size);
        renderer->draw(list);
        EXPECT_LE(renderer->openFontSizes(), SdlRenderer::kMaxFontSizes);
    }
    EXPECT_EQ(renderer->openFontSizes(), SdlRenderer::kMaxFontSizes);
    // The text is still drawn at a size whose font was closed before.
    list.items[0].fontSize = 30;
    const std::size_t texts = renderer->cachedTexts();
    renderer->draw(list);
    EXPECT_EQ(renderer->cachedTexts(), texts) << "its rendered line was kept";
    list.items[0].runs[0].text = "Ant";
    list.items[0].fontSize = 2;
    renderer->draw(list);
    EXPECT_EQ(renderer->cachedTexts(), texts + 1) << "a size opened again renders new text";
}

// A font file that does not load (here empty) costs one warning that says why, not one
// at every size the text passes through, and the frame is still drawn.
TEST_F(Render, AFontThatDoesNotLoadIsSaidOnceWithItsReason) {
    open(200, 100);
    const std::string empty = (dir / "empty.ttf").string();
    std::ofstream(empty).close();
    renderer = std::make_unique<SdlRenderer>(sdl, dir.string(), empty);
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    DrawList list;
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.space = DrawSpace::Screen;
    label.runs = {{"Egg", Color::white()}};
    label.boxMax = {200, 100};
    list.items.push_back(label);
    for (int size = 1; size <= 40; ++size) {
        list.items[0].fontSize = static_cast<float>(size);
        renderer->draw(list);
    }
    setWarningSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(empty), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("empty"), std::string::npos) << warnings[0];
}

// A page's later package writes files over those the first frames read: the whole face
// over a cut of it, pictures that were missing. Told of it, the renderer reads the files
// again: a face or picture that would not load is tried again, and no text is left in the
// letters of the face it read before. The frame after it paints every pixel anew.
TEST_F(Render, FilesWrittenAgainAreReadAgainWhenTold) {
    open(200, 100);
    const std::filesystem::path face = dir / "face.ttf";
    renderer = std::make_unique<SdlRenderer>(sdl, dir.string(), face.string());
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    Sprite later = checker;
    later.key = later.name = "later";
    later.file = "pictures/later.png";
    DrawList list;
    list.view = {{0, 0}, 5, 200, 100, {0.2f, 0.3f, 0.5f, 1}};
    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.space = DrawSpace::Screen;
    label.runs = {{"Egg", Color::white()}};
    label.boxMax = {120, 60};
    label.fontSize = 30;
    list.items.push_back(label);
    list.items.push_back(quad({6, 0}, 2, 2, 0, 0, Color::white(), &later));
    int w = 0, h = 0;
    auto frame = [&] {
        renderer->draw(list);
        return pixels(w, h);
    };
    const std::vector<Uint8> blank = frame();  // neither the face nor the picture is there
    EXPECT_TRUE(frame() == blank) << "not tried again untold";

    std::filesystem::copy_file(findFont(""), face);
    std::filesystem::copy_file(dir / checker.file, dir / later.file);
    renderer->assetFilesChanged({});
    const std::vector<Uint8> drawn = frame();
    EXPECT_TRUE(drawn != blank);
    list.items.pop_back();
    const std::vector<Uint8> textOnly = frame();
    EXPECT_TRUE(textOnly != blank) << "the text is drawn once its face is there";
    EXPECT_TRUE(drawn != textOnly) << "and the picture once its file is there";

    std::ofstream(face, std::ios::trunc).close();  // a face that will not open replaces it
    renderer->assetFilesChanged({});
    EXPECT_EQ(renderer->cachedTexts(), 0u) << "no text is kept in the letters of the face before";
    EXPECT_TRUE(frame() != textOnly) << "the text was rendered again from the face now there";
    std::filesystem::copy_file(findFont(""), face, std::filesystem::copy_options::overwrite_existing);
    renderer->assetFilesChanged({});
    EXPECT_TRUE(frame() == textOnly);
    setWarningSink(nullptr);
    EXPECT_EQ(warnings.size(), 3u) << "the face missing, the picture missing, the empty face: each said once";
}

// A picture first comes as a stand-in at half its width and height (drawn at the index's
// size, without a warning), then whole over the same file: the file named as rewritten is
// loaded again, and a picture not named is kept as it was loaded.
TEST_F(Render, APictureWrittenOverItsStandInIsDrawnAnewOnlyWhenNamed) {
    open(200, 100);
    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    auto save = [&](const std::string& file, int side, Uint32 rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, rgba);
        IMG_SavePNG(s, (dir / file).string().c_str());
        SDL_FreeSurface(s);
    };
    Sprite left = checker, right = checker;
    left.key = left.name = "left";
    left.file = "pictures/left.png";
    right.key = right.name = "right";
    right.file = "pictures/right.png";
    save(left.file, 8, 0xff0000ff);   // the stand-ins: half of the index's 16 x 16
    save(right.file, 8, 0xff0000ff);
    DrawList list;
    list.view = {{0, 0}, 5, 200, 100, {0.2f, 0.3f, 0.5f, 1}};
    list.items.push_back(quad({-4, 0}, 3, 3, 0, 0, Color::white(), &left));
    list.items.push_back(quad({4, 0}, 3, 3, 0, 0, Color::white(), &right));
    int w = 0, h = 0;
    renderer->draw(list);
    const std::vector<Uint8> standIns = pixels(w, h);
    EXPECT_EQ(warnings, std::vector<std::string>{}) << "a stand-in of half the size is no wrong size";

    save(left.file, 16, 0xffff0000);  // both whole now, but only the left one is told of
    save(right.file, 16, 0xffff0000);
    renderer->assetFilesChanged({left.file});
    renderer->draw(list);
    const std::vector<Uint8> after = pixels(w, h);
    auto at = [&](const std::vector<Uint8>& px, int x) { return std::vector<Uint8>(px.begin() + (50 * w + x) * 3, px.begin() + (50 * w + x) * 3 + 3); };
    EXPECT_NE(at(after, 60), at(standIns, 60)) << "the left picture is the whole one";
    EXPECT_EQ(at(after, 140), at(standIns, 140)) << "the right one is kept as it was loaded";
    EXPECT_EQ(renderer->cachedTextures(), 2u);
    setWarningSink(nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A frame drawn after another paints only what changed, and the picture is the one a
// renderer that never saw the first frame draws whole: pixel for pixel. Scaled pictures
// lie across the edges of the damaged tiles, one partly off the window.
struct Redraw : Render {
    Sprite big;  // the checker stretched over most of the view: filtered, clipped copies
    // Upright pictures as the game gives them (DrawItem::Kind::Quad, copied), or all as
    // triangles (which SDL's software renderer turns into copies where they make rectangles).
    bool asQuads = false;
    DrawItem upright(Vec2 c, float hx, float hy, Color color, const Sprite* sprite) {
        DrawItem item = quad(c, hx, hy, 0, 0, color, sprite);
        if (asQuads) item.kind = DrawItem::Kind::Quad;
        return item;
    }
    DrawItem label(const std::string& text, Vec2 at) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.space = DrawSpace::Screen;
        item.runs = {{text, {1, 0.9f, 0.2f, 1}, {0.1f, 0.1f, 0.4f, 1}}};
        item.outlineWidth = 2;
        item.boxMin = at;
        item.boxMax = {at.x + 120, at.y + 40};
        item.fontSize = 24;
        return item;
    }
    DrawList scene() {
        DrawList list;
        list.view = {{0, 0}, 5, 320, 200, {0.2f, 0.3f, 0.5f, 1}};
        list.items.push_back(upright({0, 0}, 7.5f, 4.5f, Color::white(), &big));  // a background picture
        DrawItem line;
        appendPolyline(line.vertices, {{-6, -3}, {-2, 2}, {3, -1}, {6, 3}}, {0.4f, 0.2f, {0, 0, 1, 1}, {1, 0, 0, 0.6f}, 6, 6});
        list.items.push_back(std::move(line));
        for (int i = 0; i < 6; ++i)
            list.items.push_back(upright({-5.0f + 2 * static_cast<float>(i), 3}, 0.4f, 0.4f, Color::white(), &checker));
        DrawItem sparks;  // scattered quads in one item, as a particle system draws them
        for (int i = 0; i < 8; ++i) {
            DrawItem one = quad({-7.0f + 1.9f * static_cast<float>(i), -4.0f + static_cast<float>(i % 3)}, 0.2f, 0.2f,
                                static_cast<float>(i * 20 + 5), 0, {1, 1, 1, 0.7f}, &checker);
            sparks.vertices.insert(sparks.vertices.end(), one.vertices.begin(), one.vertices.end());
        }
        sparks.sprite = &checker;
        list.items.push_back(std::move(sparks));
        list.items.push_back(label("Ant", {10, 10}));
        list.items.push_back(upright({0.5f, 0.3f}, 2.1f, 1.7f, {1, 1, 1, 0.8f}, &big));      // over the hand's tiles
        list.items.push_back(upright({-7.6f, -3.5f}, 1.1f, 0.9f, {1, 1, 1, 0.9f}, &big));    // partly off the window
        list.items.push_back(quad({1, 0}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, &checker));  // the guide hand
        return list;
    }
    // Each change of a table, drawn after the scene, against it drawn whole; with `screen`,
    // each draw is shown and what the window shows compared too.
    void paintsLikeWhole(const std::function<std::vector<Uint8>()>& screen = {});
    void openGl() {  // SDL's "opengl" renderer on the X display
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        open(320, 200, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(sdl, &info), 0);
        ASSERT_STREQ(info.name, "opengl");
    }
#ifdef CHALKDOTS_TEST_X11
    // What the X window shows, read through SDL's own connection once the window is mapped
    // and drawable (320x200, RGB rows top down); empty when it cannot be read.
    std::vector<Uint8> screen() {
        SDL_SysWMinfo wm;
        SDL_VERSION(&wm.version);
        std::vector<Uint8> out;
        if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return out;
        Display* display = wm.info.x11.display;
        const ::Window xwindow = wm.info.x11.window;
        for (int i = 0; i < 100; ++i) {
            SDL_PumpEvents();
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, xwindow, &attributes) && attributes.map_state == IsViewable) break;
            SDL_Delay(10);
        }
        SDL_RenderFlush(sdl);
        XSync(display, False);
        XImage* image = XGetImage(display, xwindow, 0, 0, 320, 200, AllPlanes, ZPixmap);
        if (!image) return out;
        auto shift = [](unsigned long mask) {
            int n = 0;
            while (mask && !(mask & 1)) mask >>= 1, ++n;
            return n;
        };
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                out.push_back(static_cast<Uint8>((p & image->red_mask) >> shift(image->red_mask)));
                out.push_back(static_cast<Uint8>((p & image->green_mask) >> shift(image->green_mask)));
                out.push_back(static_cast<Uint8>((p & image->blue_mask) >> shift(image->blue_mask)));
            }
        XDestroyImage(image);
        return out;
    }
#endif
    std::vector<Uint8> wholeFrame(const DrawList& list) {
        auto fresh = std::make_unique<SdlRenderer>(sdl, dir.string(), findFont(""));
        fresh->draw(list);
        int w = 0, h = 0;
        auto px = pixels(w, h);
        return px;
    }
    void SetUp() override {
        Render::SetUp();
        big = checker;
        big.key = "big";
    }
};

void Redraw::paintsLikeWhole(const std::function<std::vector<Uint8>()>& screen) {
    struct Change {
        const char* what;
        std::function<void(DrawList&)> apply;
        bool fewTiles = true;  // painted again by tiles, not whole
    };
    auto mirrored = [this] {  // u runs against x: SDL copies it mirrored, not clipped the same
        DrawItem item = upright({1.3f, 0.2f}, 0.9f, 0.7f, Color::white(), &big);
        for (DrawVertex& v : item.vertices) v.uv.x = 1 - v.uv.x;
        return item;
    };
    const std::vector<Change> changes = {
        {"the hand moves a little", [](DrawList& l) { l.items.back() = quad({1.2f, -0.1f}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, l.items.back().sprite); }},
        {"a dot changes its tint", [](DrawList& l) { l.items[3].vertices[0].color = {1, 0.5f, 0.5f, 1}; }},
        {"an item goes", [](DrawList& l) { l.items.erase(l.items.begin() + 4); }},
        {"an item comes in the middle", [this](DrawList& l) { l.items.insert(l.items.begin() + 2, upright({-3, -2}, 0.5f, 0.5f, Color::white(), &checker)); }},
        {"two items swap places", [](DrawList& l) { std::swap(l.items[2], l.items[3]); }},
        {"the sparks move", [](DrawList& l) { for (DrawVertex& v : l.items[8].vertices) v.position.y += 0.3f; }},
        {"a text changes", [this](DrawList& l) { l.items[9] = label("Apple", {10, 10}); }},
        {"the picture off the edge fades", [](DrawList& l) { for (DrawVertex& v : l.items[11].vertices) v.color.a = 0.5f; }},
        {"a mirrored picture comes over the hand", [&](DrawList& l) { l.items.insert(l.items.end() - 1, mirrored()); }, false},
        {"the background colour changes", [](DrawList& l) { l.view.background = Color::black(); }, false},
        {"nothing changes", [](DrawList&) {}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        DrawList first = scene(), second = scene();
        change.apply(second);
        std::vector<Uint8> expected = wholeFrame(second);
        renderer->draw(first);
        if (screen) renderer->show();
        renderer->draw(second);
        int w = 0, h = 0;
        std::vector<Uint8> actual = pixels(w, h);  // before the show: a swap leaves the back buffer undefined
        if (screen) renderer->show();
        ASSERT_EQ(actual.size(), expected.size());
        std::size_t differ = 0;
        for (std::size_t i = 0; i < actual.size(); ++i) differ += actual[i] != expected[i];
        EXPECT_EQ(differ, 0u);
        if (screen) {
            std::vector<Uint8> shown = screen();
            ASSERT_EQ(shown.size(), expected.size());
            differ = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) differ += shown[i] != expected[i];
            EXPECT_EQ(differ, 0u) << "on the screen";
        }
        if (asQuads && change.fewTiles) {
            EXPECT_LT(renderer->lastPaintedPixels(), w * h / 2) << "painted again by tiles";
        }
        renderer->invalidate();
    }
}

TEST_F(Redraw, OnlyWhatChangedIsPaintedAndThePictureIsTheWholeOne) {
    open(320, 200);
    {
        SCOPED_TRACE("upright pictures as triangles");
        paintsLikeWhole();
    }
    SCOPED_TRACE("upright pictures as quads");
    asQuads = true;
    paintsLikeWhole();
}

// Mesa's software GL under Xvfb copies rectangles of the back buffer to the window
// (GLX_MESA_copy_sub_buffer) and does not tell a back buffer's age: the back buffer keeps
// the picture and only what was painted is copied. The texture the picture is kept in
// otherwise, and a window whose back buffer's age is unknown, are drawn here as well.
[[maybe_unused]] bool glTestsWanted() {
    const char* wanted = std::getenv("CHALKDOTS_GL_TESTS");
    return wanted && *wanted == '1' && std::getenv("DISPLAY");
}

TEST_F(Redraw, OnAGpuRendererToo) {
#ifndef CHALKDOTS_TEST_X11
    GTEST_SKIP() << "built without Xlib";
#else
    if (!glTestsWanted()) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    openGl();
    const auto onScreen = [this] { return screen(); };
    ASSERT_TRUE(renderer->windowBackBuffer());
    EXPECT_EQ(renderer->windowBackBuffer()->kind(), WindowBackBuffer::Kind::CopySub);
    {
        SCOPED_TRACE("the window's back buffer, drawn twice before a show");
        paintsLikeWhole();
    }
    {
        SCOPED_TRACE("the window's back buffer, shown after each frame");
        paintsLikeWhole(onScreen);
    }
    DrawList list = scene();
    renderer->draw(list);
    renderer->show();
    list.items.back() = quad({1.1f, 0}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, &checker);
    renderer->draw(list);
    EXPECT_LE(renderer->lastPaintedPixels(), 96 * 96) << "the hand's few tiles";
    renderer->show();
    renderer->draw(list);
    EXPECT_EQ(renderer->lastPaintedPixels(), 0) << "the same frame again paints nothing";

    renderer->keepPictureIn(SdlRenderer::Keep::Texture);
    EXPECT_FALSE(renderer->windowBackBuffer());
    {
        SCOPED_TRACE("a texture of the window's size");
        paintsLikeWhole();
        paintsLikeWhole(onScreen);
    }
    list = scene();
    renderer->draw(list);
    renderer->show();
    list.items.back() = quad({1.2f, 0}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, &checker);
    renderer->draw(list);
    EXPECT_LE(renderer->lastPaintedPixels(), 96 * 96) << "the hand's few tiles, on the texture";
#endif
}

// A swapped back buffer whose age is unknown holds nothing that can be kept: each frame
// after a show is drawn whole; two draws without a show between still paint the change
// only. Never told the age, the renderer keeps the picture in a texture instead.
TEST_F(Redraw, AWindowBackBufferOfUnknownAgeIsPaintedWholeThenLeftForTheTexture) {
#ifndef CHALKDOTS_TEST_X11
    GTEST_SKIP() << "built without Xlib";
#else
    if (!glTestsWanted()) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    openGl();
    const auto onScreen = [this] { return screen(); };
    renderer->assumeBackBufferAge(0);
    DrawList list = scene();
    auto moveHand = [&](float x) { list.items.back() = quad({x, 0}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, &checker); };
    renderer->draw(list);
    renderer->show();
    moveHand(1.1f);
    renderer->draw(list);
    EXPECT_EQ(renderer->lastPaintedPixels(), 320 * 200) << "after a swap: whole";
    moveHand(1.2f);
    renderer->draw(list);
    EXPECT_LE(renderer->lastPaintedPixels(), 96 * 96) << "not shown between: the back buffer holds the last draw";
    renderer->show();
    ASSERT_GT(SdlRenderer::kUnknownAgesBeforeTexture, 1);
    ASSERT_LT(SdlRenderer::kUnknownAgesBeforeTexture, 10) << "the table below crosses it";
    paintsLikeWhole(onScreen);  // the age unknown, then the texture
    EXPECT_FALSE(renderer->windowBackBuffer()) << "never told the age";
    renderer->draw(list);
    renderer->show();
    moveHand(1.3f);
    renderer->draw(list);
    EXPECT_LE(renderer->lastPaintedPixels(), 96 * 96) << "the hand's few tiles, on the texture";
#endif
}

// A back buffer `age` frames old is brought up to date by the tiles of the age - 1 frames
// after it and the newest frame's own; what cannot be told is painted whole.
TEST(DamageHistory, AnOlderBackBufferGetsTheTilesOfTheFramesSinceItOrIsPaintedWhole) {
    using Tiles = std::vector<unsigned char>;
    DamageHistory history;
    history.add({1, 0, 0, 0}, false);  // the oldest
    history.add({0, 1, 0, 0}, false);
    history.add({0, 0, 1, 0}, false);  // the frame before the newest
    const Tiles own = {0, 0, 0, 1};
    struct Case {
        int age;
        bool known;
        Tiles paint;
    };
    const Case cases[] = {
        {1, true, {0, 0, 0, 1}},  // holds the last frame: the newest frame's own tiles
        {2, true, {0, 0, 1, 1}},
        {3, true, {0, 1, 1, 1}},
        {4, true, {1, 1, 1, 1}},
        {5, false, {}},  // older than what is kept
        {0, false, {}},  // unknown
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        Tiles tiles = own;
        ASSERT_EQ(history.addSince(c.age, tiles), c.known);
        if (c.known) {
            EXPECT_EQ(tiles, c.paint);
        }
    }

    history.add({}, true);  // a frame drawn whole: nothing before it can be told
    history.add({0, 1, 0, 0}, false);
    Tiles tiles = own;
    EXPECT_TRUE(history.addSince(2, tiles));
    EXPECT_EQ(tiles, (Tiles{0, 1, 0, 1}));
    tiles = own;
    EXPECT_FALSE(history.addSince(3, tiles));

    Tiles wider(6, 0);  // the window changed size since
    EXPECT_FALSE(history.addSince(2, wider));

    for (int k = 0; k < DamageHistory::kFrames + 2; ++k) history.add({0, 0, 0, 0}, false);
    tiles = own;
    EXPECT_TRUE(history.addSince(DamageHistory::kFrames + 1, tiles));
    EXPECT_FALSE(history.addSince(DamageHistory::kFrames + 2, tiles));
    history.clear();
    tiles = own;
    EXPECT_TRUE(history.addSince(1, tiles));
    EXPECT_FALSE(history.addSince(2, tiles));
}

// The software renderer in a real X window shows only the rectangles a draw changed: what
// the window shows is the whole frame all the same (ctest runs it under Xvfb,
// platform.redraw_gl).
TEST_F(Redraw, InAnX11WindowTheScreenShowsTheWholeFrame) {
#ifndef CHALKDOTS_TEST_X11
    GTEST_SKIP() << "built without Xlib";
#else
    const char* wanted = std::getenv("CHALKDOTS_GL_TESTS");
    if (!wanted || *wanted != '1' || !std::getenv("DISPLAY")) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the platform draws in software
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    open(320, 200);
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &wm)) << SDL_GetError();
    ASSERT_EQ(wm.subsystem, SDL_SYSWM_X11);
    asQuads = true;
    paintsLikeWhole([this] { return screen(); });
#endif
}

TEST_F(Redraw, AHandMovingOverAStillSceneRepaintsItsTilesOnly) {
    open(320, 200);
    DrawList list = scene();
    renderer->draw(list);
    EXPECT_EQ(renderer->lastPaintedPixels(), 320 * 200) << "the first frame is drawn whole";
    list.items.back() = quad({1.1f, 0}, 0.8f, 0.8f, 15, 0, {1, 1, 1, 0.9f}, &checker);
    renderer->draw(list);
    EXPECT_GT(renderer->lastPaintedPixels(), 0);
    EXPECT_LE(renderer->lastPaintedPixels(), 96 * 96) << "the hand's few tiles";
    renderer->draw(list);
    EXPECT_EQ(renderer->lastPaintedPixels(), 0) << "the same frame again paints nothing";
    renderer->invalidate();
    renderer->draw(list);
    EXPECT_EQ(renderer->lastPaintedPixels(), 320 * 200) << "after a window event, the whole";
}

// A picture swaying by a fraction of a pixel a frame (scaled about its centre, or turned)
// waits where it is shown: nothing is drawn until it has moved a whole pixel from there,
// and then the picture is the whole frame's, pixel for pixel. A dot that changes in the
// meantime is drawn with the swaying picture where it was shown. Without the hold (the
// default) every frame is drawn exactly where it puts its items.
TEST_F(Redraw, APictureSwayingByLessThanAPixelWaitsWhereItIsShown) {
    open(320, 200);
    asQuads = true;
    // 20 pixels a unit: the picture over the hand's tiles (item 10) is 84 x 68 pixels, and
    // the guide hand (the last item) is turned by 15 degrees.
    auto swayed = [this](float grow, float turn, bool dotTinted) {
        DrawList list = scene();
        list.items[10] = upright({0.5f, 0.3f}, 2.1f + grow, 1.7f + grow, {1, 1, 1, 0.8f}, &big);
        list.items.back() = quad({1, 0}, 0.8f, 0.8f, 15 + turn, 0, {1, 1, 1, 0.9f}, &checker);
        if (dotTinted) list.items[3].vertices[0].color = {1, 0.5f, 0.5f, 1};
        return list;
    };
    auto same = [this](const std::vector<Uint8>& expected) {
        int w = 0, h = 0;
        const std::vector<Uint8> actual = pixels(w, h);
        std::size_t differ = actual.size() == expected.size() ? 0 : actual.size();
        for (std::size_t i = 0; i < actual.size() && i < expected.size(); ++i) differ += actual[i] != expected[i];
        return differ;
    };
    struct Step {
        const char* what;
        float grow, turn;  // units of half-size (20 px), degrees: from the first frame
        bool dotTinted;
        bool drawn;        // anything painted
        float shownGrow, shownTurn;  // where the picture and the hand are then shown
    } steps[] = {
        {"a fifth of a pixel", 0.01f, 0.05f, false, false, 0, 0},
        {"two fifths", 0.02f, 0.1f, false, false, 0, 0},
        {"the dot tinted meanwhile", 0.03f, 0.15f, true, true, 0, 0},
        {"over a pixel: the picture drawn where it is, the hand held", 0.06f, 0.2f, true, true, 0.06f, 0},
        {"the hand turned far enough (a corner 1.2 pixels)", 0.07f, 3.0f, true, true, 0.06f, 3.0f},
    };
    renderer->holdSubPixelMotion(true);
    renderer->draw(swayed(0, 0, false));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const std::vector<Uint8> expected = wholeFrame(swayed(s.shownGrow, s.shownTurn, s.dotTinted));
        renderer->draw(swayed(s.grow, s.turn, s.dotTinted));
        renderer->show();
        EXPECT_EQ(renderer->lastPaintedPixels() > 0, s.drawn);
        EXPECT_EQ(same(expected), 0u);
    }
    renderer->holdSubPixelMotion(false);
    const DrawList exact = swayed(0.07f, 3.05f, true);
    renderer->draw(exact);
    EXPECT_GT(renderer->lastPaintedPixels(), 0) << "a fifth of a pixel, drawn exactly";
    EXPECT_EQ(same(wholeFrame(exact)), 0u);
}

// A picture turned by other than quarter turns is blended by the renderer itself, not by
// SDL (ItemPainter::drawTurned; a small one is left to SDL); its pixels must be SDL's own for those triangles, drawn
// whole and drawn again by tiles under a clip: a picture of graded alpha and colour over a
// graded background, turned by several angles, on fractional pixels, partly off the
// window's left and top edges (where SDL rounds toward zero), partly off the bottom right.
TEST_F(Render, ATurnedPictureIsBlendedPixelForPixelAsSdlBlendsItsTriangles) {
    open(384, 288);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 24, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            px[y * 24 + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 11), static_cast<Uint8>(250 - y * 9), 140,
                                         static_cast<Uint8>(y < 4 ? 255 : (x * 13 + y * 7) % 256));
    IMG_SavePNG(s, (dir / "pictures/graded.png").string().c_str());
    SDL_FreeSurface(s);
    Sprite graded;
    graded.name = graded.key = "graded";
    graded.file = "pictures/graded.png";
    graded.width = graded.height = 24;
    SDL_Texture* reference = IMG_LoadTexture(sdl, (dir / "pictures/graded.png").string().c_str());
    ASSERT_TRUE(reference);
    SDL_SetTextureBlendMode(reference, SDL_BLENDMODE_BLEND);

    DrawItem background;  // screen space, untextured, a colour at each corner
    background.space = DrawSpace::Screen;
    background.vertices = {{{0, 288}, {1, 0, 0, 1}, {}}, {{384, 288}, {0, 1, 0, 1}, {}}, {{384, 0}, {0, 0, 1, 1}, {}},
                           {{0, 288}, {1, 0, 0, 1}, {}}, {{384, 0}, {0, 0, 1, 1}, {}}, {{0, 0}, {1, 1, 0.2f, 1}, {}}};
    auto frame = [&](Vec2 c, float degrees, float half) {
        DrawList list;
        list.view = {{0, 0}, 144, 384, 288, {0.2f, 0.3f, 0.5f, 1}};  // world units are pixels
        list.items.push_back(background);
        list.items.push_back(quad(c, half, half * 0.72f, degrees, 0, Color::white(), &graded, DrawSpace::Screen));
        return list;
    };
    auto sdlDraws = [&](const DrawList& list) {  // the same triangles, blended by SDL
        SDL_SetRenderDrawColor(sdl, 51, 77, 128, 255);
        SDL_RenderClear(sdl);
        for (const DrawItem& item : list.items) {
            std::vector<SDL_Vertex> v;
            for (const DrawVertex& d : item.vertices)
                v.push_back({{d.position.x, 288 - d.position.y}, toSdlColor(d.color), {d.uv.x, d.uv.y}});
            SDL_RenderGeometry(sdl, item.sprite ? reference : nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
        }
        int w = 0, h = 0;
        return pixels(w, h);
    };
    auto differing = [](const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
        std::size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    };
    struct Case {
        Vec2 at;
        float degrees;
        float half = 60.3f;    // half its width, in pixels
        bool laidOut = true;   // by the renderer (else it is small enough for SDL)
    } cases[] = {{{192.4f, 145.7f}, 17}, {{165.2f, 127.1f}, -33.5f}, {{12.6f, 270.3f}, 41}, {{369.1f, 19.9f}, 200},
                 {{-3.3f, 96.5f}, 8}, {{100.5f, 100.5f}, 25, 12.4f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.degrees);
        const DrawList first = frame(k.at, k.degrees, k.half);
        const std::vector<Uint8> expected = sdlDraws(first);
        renderer->invalidate();
        const std::size_t before = renderer->turnedQuadsBlended();
        renderer->draw(first);
        int w = 0, h = 0;
        EXPECT_EQ(differing(pixels(w, h), expected), 0u) << "drawn whole";
        EXPECT_EQ(renderer->turnedQuadsBlended() > before, k.laidOut) << "blended by the renderer, not by SDL";
        const DrawList second = frame({k.at.x + 3.4f, k.at.y - 2.2f}, k.degrees + 4, k.half);
        const std::vector<Uint8> expectedSecond = sdlDraws(second);
        renderer->invalidate();
        renderer->draw(first);
        renderer->draw(second);
        ASSERT_LT(renderer->lastPaintedPixels(), 384 * 288 / 2) << "drawn again by tiles, under a clip";
        EXPECT_EQ(differing(pixels(w, h), expectedSecond), 0u) << "drawn again by tiles";
    }
    SDL_DestroyTexture(reference);
}

// A picture of four coloured quarters (no turn or mirror of it looks like another), drawn
// turned by quarter turns and mirrored on a square that lands on whole pixels, as the game's
// sprites turned by a right angle do. Each screen quarter must show the picture's quarter
// the turn brings there, drawn whole and drawn again by changed tiles alike.
struct Turned : Redraw {
    Sprite quarters;
    static constexpr Uint8 kColours[4][3] = {{230, 20, 20}, {20, 200, 40}, {30, 40, 220}, {240, 220, 30}};  // TL TR BL BR
    void SetUp() override {
        Redraw::SetUp();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const Uint8* c = kColours[(y >= 4 ? 2 : 0) + (x >= 4 ? 1 : 0)];
                px[y * 8 + x] = SDL_MapRGBA(s->format, c[0], c[1], c[2], 255);
            }
        IMG_SavePNG(s, (dir / "pictures/quarters.png").string().c_str());
        SDL_FreeSurface(s);
        quarters.name = quarters.key = "quarters";
        quarters.file = "pictures/quarters.png";
        quarters.width = quarters.height = 8;
    }
    // The square about the view's centre, 64 pixels wide, turned `degrees` anticlockwise
    // (world y up) with its picture mirrored left to right first if `mirror`; its two
    // triangles start at the picture's corner `first` (TL TR BR BL: sprites start at BL),
    // which decides the corners SDL's software renderer reads a copy from.
    DrawItem turned(int degrees, bool mirror, int first) {
        const float h = 1.6f;  // 32 pixels at 20 a unit
        Vec2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};  // the picture's TL TR BR BL
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (Vec2& c : corners) {
            if (mirror) c.x = -c.x;
            for (int t = 0; t < degrees / 90; ++t) c = {-c.y, c.x};  // exact quarter turns
        }
        DrawItem item;
        item.sprite = &quarters;
        auto at = [&](int i) { return DrawVertex{corners[(first + i) % 4], Color::white(), uvs[(first + i) % 4]}; };
        item.vertices = {at(0), at(1), at(2), at(0), at(2), at(3)};
        return item;
    }
    // Which of the picture's quarters each screen quarter (TL TR BL BR) shows after the turn:
    // the screen quarter's direction turned back, then mirrored back.
    static std::array<int, 4> expectedQuarters(int degrees, bool mirror) {
        std::array<int, 4> out{};
        const int dirs[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};  // world x, y of TL TR BL BR
        for (int q = 0; q < 4; ++q) {
            int x = dirs[q][0], y = dirs[q][1];
            for (int t = 0; t < degrees / 90; ++t) std::tie(x, y) = std::make_pair(y, -x);
            if (mirror) x = -x;
            out[static_cast<std::size_t>(q)] = (y < 0 ? 2 : 0) + (x > 0 ? 1 : 0);
        }
        return out;
    }
    // The colour of each screen quarter's middle (320x200 RGB, the square about 160,100), as
    // an index into kColours, or -1.
    static std::array<int, 4> shownQuarters(const std::vector<Uint8>& px) {
        std::array<int, 4> out{};
        const int at[4][2] = {{144, 84}, {176, 84}, {144, 116}, {176, 116}};
        for (int q = 0; q < 4; ++q) {
            const Uint8* p = &px[static_cast<std::size_t>((at[q][1] * 320 + at[q][0]) * 3)];
            out[static_cast<std::size_t>(q)] = -1;
            for (int c = 0; c < 4; ++c)
                if (std::abs(p[0] - kColours[c][0]) <= 2 && std::abs(p[1] - kColours[c][1]) <= 2 &&
                    std::abs(p[2] - kColours[c][2]) <= 2)
                    out[static_cast<std::size_t>(q)] = c;
        }
        return out;
    }
    // Each turn drawn whole, then over the scene drawn before it (the changed tiles only,
    // where the renderer can): the right quarters, and the same pixels both ways.
    void eachTurnShowsRight(bool exact) {
        for (int corner = 0; corner < 4; ++corner)
            for (bool mirror : {false, true})
                for (int degrees : {0, 90, 180, 270}) {
                    SCOPED_TRACE(std::to_string(degrees) + (mirror ? " degrees, mirrored" : " degrees") +
                                 ", from corner " + std::to_string(corner));
                    DrawList first = scene(), second = scene();
                    second.items.push_back(turned(degrees, mirror, corner));
                    const std::vector<Uint8> whole = wholeFrame(second);
                    EXPECT_EQ(shownQuarters(whole), expectedQuarters(degrees, mirror)) << "drawn whole";
                    renderer->draw(first);
                    renderer->draw(second);
                    int w = 0, h = 0;
                    const std::vector<Uint8> again = pixels(w, h);
                    EXPECT_EQ(shownQuarters(again), expectedQuarters(degrees, mirror)) << "drawn again by tiles";
                    if (exact) {
                        ASSERT_EQ(again.size(), whole.size());
                        std::size_t differ = 0;
                        for (std::size_t i = 0; i < again.size(); ++i) differ += again[i] != whole[i];
                        EXPECT_EQ(differ, 0u) << "drawn again by tiles, against drawn whole";
                    }
                    renderer->invalidate();
                }
    }
};

TEST_F(Turned, AQuarterTurnedOrMirroredPictureShowsTurnedOnTheSoftwareRenderer) {
    open(320, 200);
    ASSERT_EQ(expectedQuarters(90, false), (std::array<int, 4>{1, 3, 0, 2})) << "the oracle itself: TR comes to TL";
    eachTurnShowsRight(true);
}

TEST_F(Turned, AQuarterTurnedOrMirroredPictureShowsTurnedOnAGpuRenderer) {
#ifndef CHALKDOTS_TEST_X11
    GTEST_SKIP() << "built without Xlib";
#else
    if (!glTestsWanted()) GTEST_SKIP() << "CHALKDOTS_GL_TESTS=1 and a display wanted";
    openGl();
    eachTurnShowsRight(false);  // GL frames are never compared bit-exactly
#endif
}

// The menu's kinds of picture file, decoded ahead on the decoder's thread: a palette with
// alpha (pngquant), RGBA and RGB. Each must look exactly as when loaded at its first draw.
// (Where there are no threads, as in the browser build, each upload between frames decodes
// the next picture first: the same pictures, one a frame.)
TEST_F(Render, PicturesDecodedAheadLookTheSameAndStayUntilTheirFirstDraw) {
    open(96, 64);
    auto sprite = [](const char* key, int w, int h) {
        Sprite s;
        s.name = s.key = key;
        s.file = std::string("pictures/") + key + ".png";
        s.width = w;
        s.height = h;
        return s;
    };
    const Sprite pictures[] = {sprite("phonics/apple", 512, 512), sprite("menu/title", 1200, 300),
                               sprite("menu/background", 1600, 900)};
    const Sprite missing = sprite("menu/nothing", 10, 10);
    auto frameOf = [](const Sprite& s) {
        DrawList list;
        list.view.background = Color::black();
        list.items.push_back(quad({0.3f, -0.2f}, 4, 3, 0, 0, {1, 1, 1, 0.8f}, &s));
        return list;
    };
    const std::string font = findFont("");
    std::vector<std::vector<Uint8>> loaded;  // the usual way: decoded at the first draw
    renderer = std::make_unique<SdlRenderer>(sdl, CHALKDOTS_ASSET_DIR, font);
    int w = 0, h = 0;
    for (const Sprite& s : pictures) {
        renderer->draw(frameOf(s));
        loaded.push_back(pixels(w, h));
    }

    std::vector<std::string> warnings;
    setWarningSink([&](std::string_view line) { warnings.emplace_back(line); });
    renderer = std::make_unique<SdlRenderer>(sdl, CHALKDOTS_ASSET_DIR, font);
    renderer->decodeAhead(std::make_unique<PictureDecoder>(
        CHALKDOTS_ASSET_DIR, std::vector<const Sprite*>{&pictures[0], &pictures[1], &missing, &pictures[2]}));
    for (int waited = 0; renderer->cachedTextures() < 3 && waited < 10000; ++waited) {
        SDL_Delay(1);
        renderer->uploadDecoded();
    }
    EXPECT_EQ(renderer->cachedTextures(), 3u) << "the three that decode, uploaded between frames";
    EXPECT_TRUE(warnings.empty()) << "a file that does not decode is named when it is drawn";

    renderer->draw(DrawList{});
    renderer->releaseAllButLastDrawn();  // the start-up scenes come and go before the menu
    EXPECT_EQ(renderer->cachedTextures(), 3u) << "kept until their first draw";
    for (std::size_t i = 0; i < 3; ++i) {
        renderer->draw(frameOf(pictures[i]));
        EXPECT_EQ(pixels(w, h), loaded[i]) << pictures[i].key;
    }
    renderer->draw(frameOf(missing));
    setWarningSink(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nothing.png"), std::string::npos) << warnings[0];
    renderer->draw(frameOf(pictures[2]));
    renderer->releaseAllButLastDrawn();
    EXPECT_EQ(renderer->cachedTextures(), 2u)
        << "once drawn, they go with their scene like any other (the file that failed stays failed)";
}

}  // namespace
}  // namespace engine
