// A child's name may hold only what the game's face draws: every character the name check
// lets in has a glyph in the shipped font.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "tracing/practice/child_name.h"

namespace {

TEST(NameFont, EveryCharacterANameMayHoldIsInTheGamesFace) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(CHALKDOTS_ASSET_DIR "/fonts/Andika-Regular.ttf", 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int allowed = 0;
    for (Uint32 c = 0; c < 0x10000; ++c) {
        if (!tracing::practice::canBeInName(static_cast<char32_t>(c))) continue;
        ++allowed;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << c;
    }
    EXPECT_GT(allowed, 250) << "Latin letters with their accents, not only A to Z";
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
