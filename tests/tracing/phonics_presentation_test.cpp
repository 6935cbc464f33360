/*
 * Checks the wording of picture names and the way the controller presents four pictures with their
 * cards and labels. The names are tested by plain function calls; the other tests open a scene and
 * call the controller's methods directly. They first cancel the scheduled PopulatePhonics, as a
 * second pop-in at its own time would disturb the counts and frames being checked. A picture's
 * position is looked up in posList, and the index found there says where its card and labels must
 * be.
 */
#include <map>
#include <set>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "catalogue/phonic_names.h"
#include "tracing_fixture.h"

namespace {

// The display name begins with a capital, and some names are also split into words. The letter
// label is that first letter as capital and small letter, and the name label colours the capital
// wherever it occurs.
TEST(PhonicNames, DisplayNamesAndLabels) {
    struct Case { const char* picture; const char* display; const char* letter; const char* label; };
    const Case cases[] = {
        {"eggplant", "Egg plant", "Ee", "<color=#ff0000ff>E</color>gg plant"},
        {"xrayfish", "X ray fish", "Xx", "<color=#ff0000ff>X</color> ray fish"},
        {"icecream", "Ice cream", "Ii", "<color=#ff0000ff>I</color>ce cream"},
        {"kiwifruit", "Kiwi fruit", "Kk", "<color=#ff0000ff>K</color>iwi fruit"},
        {"xmastree", "Xmas tree", "Xx", "<color=#ff0000ff>X</color>mas tree"},
        {"apple", "Apple", "Aa", "<color=#ff0000ff>A</color>pple"},
        {"Anna", "Anna", "Aa", "<color=#ff0000ff>A</color>nna"},  // case-sensitive: the small a stays
        {"bob", "Bob", "Bb", "<color=#ff0000ff>B</color>ob"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phonicDisplayName(c.picture), c.display);
        EXPECT_EQ(phonicLetterLabel(c.picture), c.letter);
        EXPECT_EQ(phonicNameLabel(c.picture), c.label);
    }
    // Both capitals are wrapped, not just the leading one, while each small n is left plain.
    EXPECT_EQ(phonicNameLabel("AnAn"), "<color=#ff0000ff>A</color>n<color=#ff0000ff>A</color>n") << "every occurrence";
}

class PhonicsPresentation : public TracingTest {
protected:
    // The scene's objects are numbered from 1, unlike the corner lists, which are indexed from 0.
    engine::GameObject& phonic(int i) const { return the("Phonic_" + std::to_string(i)); }
    FakePhonic& fake(int i) const { return must(phonic(i).GetComponent<FakePhonic>()); }
    std::string pictureOn(int i) const { return nameOf(must(phonic(i).GetComponent<engine::SpriteRenderer>()).sprite); }
    // Labels are placed on the canvas, so their anchored position is compared and not the object's
    // world position.
    engine::Vec2 anchored(const engine::ObjectHandle& label) const {
        return must(must(label.get()).GetComponent<engine::UIElement>()).anchoredPosition();
    }
    std::string text(const engine::ObjectHandle& label) const { return must(must(label.get()).GetComponent<engine::Text>()).text; }
    // Compares exactly and gives -1 for a picture that is in none of the four corners, so callers
    // have to check the result before indexing with it.
    int slotOf(engine::Vec3 picture) const {
        for (int k = 0; k < 4; ++k)
            if (controller().posList[static_cast<std::size_t>(k)] == picture) return k;
        return -1;
    }
};

// Letter E has six pictures: the first three always show, the fourth object one of the
// rest; each corner takes one picture, with its card and labels in the same corner.
TEST_F(PhonicsPresentation, FourPicturesPopInInFourCorners) {
    open("Upper");
    frames();
    // Left scheduled, this call could fall within the runs below and raise animatorInvokes beyond
    // run + 1.
    controller().CancelInvoke("PopulatePhonics");  // the scene's own pop-in
    std::set<std::string> fourth;
    std::set<int> firstSlots;
    // Repeated because fourth picture and corners are random. At equal odds, a given corner would
    // be missed by the first picture in all 40 runs with a chance of about 1 in 100,000.
    for (int run = 0; run < 40; ++run) {
        // Counted from A as 0, so 4 is E. The rows are filled before the pictures, which belong to
        // the current letter.
        controller().setLetterIndex(4);
        controller().PopulateLetter();
        controller().PopulatePhonics();
        // The four pictures appear on successive frames, so one frame would not be enough to see
        // them all placed.
        frames(5);

        std::set<int> slots;
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const int k = slotOf(phonic(i).position());
            // Ends the test on -1, which would turn into a huge index when cast to size_t below.
            ASSERT_GE(k, 0);
            slots.insert(k);
            const auto slot = static_cast<std::size_t>(k);
            EXPECT_EQ(must(fake(i).Card.get()).position(), controller().CardposList[slot]);
            EXPECT_EQ(anchored(fake(i).Txt_Letter), controller().TxtLettrtposList[slot].xy());
            EXPECT_EQ(anchored(fake(i).Txt_PhonicName), controller().PhonicTetxposList[slot].xy());
            EXPECT_TRUE(must(phonic(i).GetComponent<engine::BoxCollider2D>()).enabled());
            EXPECT_EQ(must(phonic(i).GetComponent<engine::BoxCollider2D>()).size, (engine::Vec2{3, 3}));
        }
        // A set drops duplicates, so a size of 4 means that no two pictures share a corner.
        EXPECT_EQ(slots.size(), 4u);
        firstSlots.insert(slotOf(phonic(1).position()));
        EXPECT_EQ(pictureOn(1), "eggplant");
        EXPECT_EQ(pictureOn(2), "egg");
        EXPECT_EQ(pictureOn(3), "elephant");
        fourth.insert(pictureOn(4));
        // One trigger per run: the count is 1 after run 0 and 40 after run 39.
        EXPECT_EQ(fake(4).animatorInvokes, run + 1);
    }
    // The union over all runs must hold the three remaining pictures and none of the first three.
    EXPECT_EQ(fourth, (std::set<std::string>{"envelope", "eel", "emu"}));
    EXPECT_EQ(firstSlots.size(), 4u) << "the corners are drawn at random";

    EXPECT_EQ(text(fake(1).Txt_Letter), "Ee");
    EXPECT_EQ(must(must(fake(1).Txt_Letter.get()).GetComponent<engine::Text>()).color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(text(fake(1).Txt_PhonicName), "<color=#ff0000ff>E</color>gg plant");
    // Gives the scaling a full second to finish; the final sizes differ for picture, card and name
    // label.
    frames(60);
    EXPECT_NEAR(phonic(1).localScale().x, 0.5f, 1e-4);
    EXPECT_NEAR(must(fake(1).Card.get()).localScale().x, 0.75f, 1e-4);
    EXPECT_NEAR(must(fake(1).Txt_PhonicName.get()).localScale().x, 0.7f, 1e-4);
}

// The pictures show on four consecutive frames, the pop sound with the fourth.
TEST_F(PhonicsPresentation, ThePopSoundPlaysOnceInTheFrameOfTheFourthPicture) {
    open("Upper");
    frames();
    controller().CancelInvoke("PopulatePhonics");  // the scene's own pop-in
    controller().PopulatePhonics();
    // Five entries so that the objects' numbers 1 to 4 can be used directly; entry 0 is unused. A
    // value of 0 means not yet seen.
    std::vector<std::uint64_t> shown(5, 0);
    // Two frames more than the four pictures need, which leaves room for a late one to be
    // recorded.
    for (int f = 0; f < 6; ++f) {
        frames();
        for (int i = 1; i <= 4; ++i)
            if (!shown[static_cast<std::size_t>(i)] && pictureOn(i) != "blank") shown[static_cast<std::size_t>(i)] = engine.clock().frame;
    }
    // Collects every play of the clip, so that a sound made once per picture would show up as four
    // entries.
    std::vector<engine::PlayRecord> pops;
    for (const engine::PlayRecord& p : audio.plays())
        if (p.clip == "pop") pops.push_back(p);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].source, "Phonic_1");
    // Picture i is due i - 1 frames after the first, for example picture 4 three frames later.
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)], shown[1] + static_cast<std::uint64_t>(i - 1));
    // Although the sound comes from the first object, its time is that of the fourth picture.
    EXPECT_EQ(pops[0].frame, shown[4]);
}

TEST_F(PhonicsPresentation, TheNumbersSceneShowsNoPictureAndOnlyRestartsTheHand) {
    open("Numbers");
    frames();
    ASSERT_TRUE(waitForDots());
    controller().CancelInvoke("PopulatePhonics");
    frames(10);
    controller().PopulatePhonics();
    frames(5);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(pictureOn(i), "blank");
        EXPECT_EQ(phonic(i).localScale().x, 0);
        EXPECT_EQ(fake(i).animatorInvokes, 0);
    }
    // The hand waits three seconds before it shows the path; the extra 0.1 s allows for frame
    // steps.
    EXPECT_TRUE(runUntil([&] { return hand().showPath; }, 3.1f));
}

TEST_F(PhonicsPresentation, TextElementsHideShowAndShrink) {
    open("Upper");
    frames();
    controller().CancelInvoke("PopulatePhonics");  // the scene's own pop-in
    controller().HideTextElements();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(must(fake(i).Card.get()).activeSelf());
        EXPECT_FALSE(must(fake(i).Txt_Letter.get()).activeSelf());
        EXPECT_FALSE(must(fake(i).Txt_PhonicName.get()).activeSelf());
        EXPECT_TRUE(phonic(i).activeSelf()) << "the pictures stay";
    }
    controller().ShowTextElements();
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(must(fake(i).Card.get()).activeSelf());

    // Starts from full size so that the change to 0.5 is visible; the pop-in that would have set a
    // scale was cancelled.
    for (int i = 1; i <= 4; ++i) phonic(i).setLocalScale({1, 1, 1});
    controller().SetLocalScaleRoutine();
    // Forty frames are about 0.67 s, and the seventy further down about 1.17 s, time for each
    // scaling to run out.
    frames(40);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(phonic(i).localScale().x, 0.5f, 1e-4);

    controller().SetScaleZeroRoutine();
    frames(70);
    for (int i = 1; i <= 4; ++i) {
        // Compared exactly: the shrinking has to end on 0 itself, with the animator switched off
        // once per picture.
        EXPECT_EQ(phonic(i).localScale().x, 0);
        EXPECT_EQ(fake(i).animatorDisables, 1);
    }
}

}  // namespace
