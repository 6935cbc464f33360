// Every character of every category traced to completion from its stroke data, the
// next one following by itself, and the first again after the last.
#include "catalogue/characters.h"
#include "tracing_fixture.h"

namespace {

class AllCharacters : public TracingTest, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

// The flag is handed to open() and also names the case, giving UpperMouse, LowerTouch and
// NumbersMouse.
INSTANTIATE_TEST_SUITE_P(Scenes, AllCharacters,
                         ::testing::Values(std::make_tuple("Upper", false), std::make_tuple("Lower", true),
                                           std::make_tuple("Numbers", false)),
                         [](const auto& p) { return std::string(std::get<0>(p.param)) + (std::get<1>(p.param) ? "Touch" : "Mouse"); });

TEST_P(AllCharacters, EveryCharacterCanBeTracedAndTheNextFollows) {
    const std::string scene = std::get<0>(GetParam());
    const Category category = scene == "Upper" ? Category::UPPER : scene == "Lower" ? Category::LOWER : Category::NUMBERS;
    open(scene, std::get<1>(GetParam()));
    frames();
    const int count = characterCount(category);
    // One round more than there are characters: with a count of 10, i = 10 gives index 0, so the
    // last round checks that the first character is back and stops before tracing it again.
    for (int i = 0; i <= count; ++i) {
        const int index = i % count;
        SCOPED_TRACE(characterName(category, index));
        ASSERT_TRUE(waitForDots());
        ASSERT_EQ(controller().currentLetterIndex, index);
        ASSERT_EQ(controller().currentLetterTable.rows.front().LETTER, characterName(category, index));
        if (i == count) break;  // back at the first
        // Taken before tracing, so that clipsSince returns only the clips this character set off
        // and not those of earlier rounds.
        const std::size_t plays = playCount();
        traceLetter();
        ASSERT_EQ(controller().currentStrokeIndex, controller().strokeCount) << "the letter is complete";
        const std::vector<std::string> clips = clipsSince(plays);
        // Small letters share the spoken clip of their capitals, so both letter categories look up
        // the UPPER name at the same index; numbers use their own name.
        const std::string female = (category == Category::NUMBERS ? characterName(category, index)
                                                                   : characterName(Category::UPPER, index)) + "_female";
        EXPECT_NE(std::find(clips.begin(), clips.end(), female), clips.end());
        EXPECT_EQ(controller().strokesList.size(), static_cast<std::size_t>(controller().strokeCount));
    }
}

}  // namespace
