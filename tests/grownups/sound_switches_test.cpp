// Which clips the voice switch and the effects switch reach, over the real assets.
#include "app/sound_switches.h"

#include <gtest/gtest.h>

#include "engine/core/asset_index.h"
#include "engine/core/assets.h"

namespace {

using Kind = app::SoundSwitches::Kind;

TEST(SoundSwitches, EverySpokenClipIsVoiceAndTheRestButMusicAreEffects) {
    // The lookups below go through the shared asset store, so a failed load ends the test here.
    ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
    const struct {
        const char* key;
        Kind kind;
    } kCases[] = {
        {"voices/letters_female/A", Kind::Voice},  {"voices/numbers_male/7", Kind::Voice},
        {"phonics_names/apple", Kind::Voice},      {"match/is_for", Kind::Voice},
        {"match/type3/Q", Kind::Voice},            {"effects/button_click", Kind::Effect},
        {"effects/dot_click", Kind::Effect},       {"completion/jingle_1", Kind::Effect},
    };
    for (const auto& c : kCases) {
        const engine::AudioClip* clip = engine::assets().clip(c.key);
        // A missing key must end the test, because the next line dereferences the clip.
        ASSERT_NE(clip, nullptr) << c.key;
        EXPECT_EQ(app::SoundSwitches::kindOf(*clip), c.kind) << c.key;
    }
    const engine::AudioClip* music = engine::assets().clip("background");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(app::SoundSwitches::kindOf(*music), Kind::Music);

    // Praise is spoken: every clip of its folder is voice.
    int praise = 0;
    // A reverse search from position 0 can match only at the start, so this is a prefix test:
    // "sounds/praise/x" counts, "old/sounds/praise/x" does not.
    for (const engine::AudioClip& clip : engine::assets().clips())
        if (clip.file.rfind("sounds/praise/", 0) == 0) {
            ++praise;
            EXPECT_EQ(app::SoundSwitches::kindOf(clip), Kind::Voice) << clip.file;
        }
    // If no clip matched the folder, the loop would have checked nothing and still passed; the
    // count rules that out.
    EXPECT_GT(praise, 0);
}

}  // namespace
