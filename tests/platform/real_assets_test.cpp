// Every picture and sound the asset index lists, decoded by the desktop backend: none may
// fail, be cut short or differ in size from what the index says (each would be a warning).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/asset_index.h"
#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/sdl/sdl_audio.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace engine {
namespace {

// Collects the warnings of the engine while a test touches every asset. Problems with a file are
// reported as warnings rather than as return values, so each test ends by turning whatever was
// collected into failures.
struct RealAssets : ::testing::Test {
    std::vector<std::string> warnings;
    void SetUp() override {
        ASSERT_TRUE(loadAssetIndex(CHALKDOTS_ASSET_DIR));
        setWarningSink([this](std::string_view line) { warnings.emplace_back(line); });
    }
    // The sink captures this fixture, so it has to be unset before the fixture is destroyed.
    void TearDown() override { setWarningSink(nullptr); }
};

TEST_F(RealAssets, EverySoundDecodesWhole) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        // The inner block ends the device's life before the audio subsystem is shut down below.
        SdlAudioDevice device(CHALKDOTS_ASSET_DIR);
        const bool opened = device.open();
#ifdef __EMSCRIPTEN__
        // SDL's drivers here need a thread, which wasm under node has not.
        if (!opened) {
            // GTEST_SKIP returns from the test at once, so the shutdown at the end would not be
            // reached.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            GTEST_SKIP() << "needs a sound device; SDL in wasm under node has none";
        }
#endif
        ASSERT_TRUE(opened);
        device.setMuted(true);
        std::uint64_t source = 1;
        // Every clip gets a source number of its own and plays at volume 0; asking for it to be
        // played is what makes the device read its file.
        for (const AudioClip& clip : assets().clips()) device.playOneShot(source++, clip, 0);
        // The counter ends one above the number of clips, so this wants at least 100. Without it,
        // an empty index would pass, having nothing to warn about.
        EXPECT_GT(source, 100u);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (const std::string& w : warnings) ADD_FAILURE() << w;
}

TEST_F(RealAssets, EveryPictureLoadsAtTheIndexedSize) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Window* window = SDL_CreateWindow("assets", 0, 0, 64, 64, 0);
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        // The renderer is scoped so that it goes before the SDL_Renderer it draws with is
        // destroyed.
        SdlRenderer renderer(sdl, CHALKDOTS_ASSET_DIR, findFont(CHALKDOTS_ASSET_DIR));
        DrawList list;
        for (const Sprite& sprite : assets().sprites()) {
            DrawItem item;
            item.sprite = &sprite;
            // One tiny triangle per picture is enough, since a picture is loaded when an item that
            // uses it is drawn.
            item.vertices = {{{0, 0}, Color::white(), {0, 0}}, {{0.1f, 0}, Color::white(), {1, 0}}, {{0, 0.1f}, Color::white(), {0, 1}}};
            list.items.push_back(item);
        }
        renderer.draw(list);
        // Shows that every sprite was reached under a key of its own. A file that fails to load
        // takes a cache entry too, so the warnings below are what tell a good picture from a bad
        // one.
        EXPECT_EQ(renderer.cachedTextures(), assets().sprites().size());
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // One failure per warning, so a single run names every bad file.
    for (const std::string& w : warnings) ADD_FAILURE() << w;
}

}  // namespace
}  // namespace engine
