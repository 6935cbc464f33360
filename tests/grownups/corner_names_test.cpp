// Children's names in the corner: typed on the name page's keys or a keyboard, checked,
// kept in the progress file and its export, and logged only as "a name was set".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_sink.h"
#include "grownups/keep_controls.h"
#include "grownups/keep_file.h"
#include "grownups/name_entry.h"
#include "corner_fixture.h"
#include "tracing/practice/child_name.h"

namespace {

// The lines game code writes into the run's log.
class SinkLines : public engine::EventSink {
public:
    engine::JsonLine begin(const char* event) const override { return engine::JsonLine().field("event", event); }
    void write(const engine::JsonLine& line) override { lines.push_back(line.str()); }
    std::vector<std::string> lines;
};

class CornerNames : public CornerFixture {
protected:
    CornerNames() { engine.provide<engine::EventSink>(sink); }
    ~CornerNames() override { engine.withdraw<engine::EventSink>(); }

    void typeKeys(const std::string& keys) {  // on-screen keys, by their names' letters; ' ' is Key_Space
        for (char k : keys) tap(k == ' ' ? "Key_Space" : std::string("Key_") + k);
    }
    std::string field() const { return text("NameField"); }
    std::string keptName(int child) const {
        const practice::ProgressBook book = practice::ProgressStore(progressPath()).book();
        return child < static_cast<int>(book.children.size()) ? book.children[static_cast<std::size_t>(child)].name : "?";
    }
    std::string nameButtonWords(int n) const {
        engine::GameObject* o = engine.world().find("Btn_Name_" + std::to_string(n));
        auto* t = o && !o->children().empty() ? o->children()[0]->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "?";
    }
    bool nameButtonShown(int n) const { return engine.world().find("Btn_Name_" + std::to_string(n)) != nullptr; }

    SinkLines sink;
};

TEST_F(CornerNames, OnScreenKeysTypeCapitalisedWordsDeleteAndDoneKeepsTheName) {
    toKeepPage();
    EXPECT_TRUE(nameButtonShown(1)) << "the one child can be named";
    EXPECT_FALSE(nameButtonShown(2)) << "no name for a child not added";
    EXPECT_EQ(nameButtonWords(1), "Give a name");
    tap("Btn_Name_1");
    EXPECT_EQ(engine.world().find("Btn_Keep"), nullptr) << "the tabs are hidden while naming";
    EXPECT_EQ(engine.world().find("Btn_Export"), nullptr);
    EXPECT_TRUE(engine.input().textWanted()) << "a keyboard's typing is taken";
    EXPECT_EQ(text("NameHeading"), "A name for Child 1");
    EXPECT_EQ(field(), "_");
    tap("Key_Space");
    EXPECT_EQ(field(), "_") << "no leading space";
    typeKeys("ANN  MX");
    EXPECT_EQ(field(), "Ann Mx_") << "a capital at each word's start, one space between words";
    tap("Key_Delete");
    typeKeys("AE");
    EXPECT_EQ(field(), "Ann Mae_");
    tap("Key_Done");
    EXPECT_FALSE(engine.input().textWanted()) << "typing is no longer taken";
    EXPECT_EQ(keptName(0), "Ann Mae") << "kept in the progress file at once";
    EXPECT_EQ(childWords(1), "Ann Mae (playing)");
    EXPECT_EQ(nameButtonWords(1), "Change name");
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.lines[0], R"({"event":"name","child":1})") << "which child, never the name";

    // Changing it starts from the name kept; deleting everything falls back to "Child 1".
    tap("Btn_Name_1");
    EXPECT_EQ(field(), "Ann Mae_");
    for (int i = 0; i < 8; ++i) tap("Key_Delete");
    EXPECT_EQ(field(), "_") << "deleting past the start is harmless";
    tap("Key_Done");
    EXPECT_EQ(keptName(0), "");
    EXPECT_EQ(childWords(1), "Child 1 (playing)");
    EXPECT_EQ(sink.lines.size(), 2u);
}

TEST_F(CornerNames, CancelKeepsNothingAndAnUnchangedNameIsNotLoggedAgain) {
    toKeepPage();
    tap("Btn_Name_1");
    typeKeys("BO");
    tap("Key_Cancel");
    EXPECT_EQ(keptName(0), "");
    EXPECT_NE(engine.world().find("Btn_Keep"), nullptr) << "back on the keep page";
    EXPECT_FALSE(engine.input().textWanted());
    tap("Btn_Name_1");
    EXPECT_EQ(field(), "_") << "what was cancelled is gone";
    tap("Key_Done");
    EXPECT_TRUE(sink.lines.empty()) << "nothing changed, nothing logged";
}

TEST_F(CornerNames, ANameStopsAtTwentyLetters) {
    toKeepPage();
    tap("Btn_Name_1");
    typeKeys("ABCDEFGHIJ KLMNOPQRST");  // 21 with the space
    EXPECT_EQ(field(), "Abcdefghij Klmnopqrs_");
    EXPECT_NE(text("NameHint").find("at most 20"), std::string::npos) << text("NameHint");
    tap("Key_Done");
    EXPECT_EQ(keptName(0), "Abcdefghij Klmnopqrs");
}

// A physical keyboard: its text as typed (any case, accents), Backspace, Enter and Escape;
// what the game cannot show is left out with a word why.
TEST_F(CornerNames, AKeyboardTypesDeletesAndEndsTheName) {
    toKeepPage();
    tap("Child_2");
    tap("Btn_Name_2");
    EXPECT_EQ(text("NameHeading"), "A name for Child 2");
    platform.typeText("  zoë O’Brien");
    platform.runFrames(1);
    EXPECT_EQ(field(), "zoë O’Brien_");
    platform.typeText("\xF0\x9F\x98\x80");  // an emoji: not in the game's face
    platform.runFrames(1);
    EXPECT_EQ(field(), "zoë O’Brien_");
    EXPECT_NE(text("NameHint").find("cannot show"), std::string::npos) << text("NameHint");
    platform.typeText("\xC3");  // a broken sequence
    platform.runFrames(1);
    EXPECT_EQ(field(), "zoë O’Brien_");
    // One frame's typing in its order, as a fast typist or a browser delivers it.
    platform.pressKey(engine::TextKey::Backspace);
    platform.pressKey(engine::TextKey::Backspace);
    platform.typeText("ie");
    platform.pressKey(engine::TextKey::Backspace);
    platform.runFrames(1);
    EXPECT_EQ(field(), "zoë O’Brii_");
    platform.pressKey(engine::TextKey::Backspace);
    platform.runFrames(1);
    EXPECT_EQ(field(), "zoë O’Bri_");
    platform.typeText("e");
    platform.pressKey(engine::TextKey::Enter);
    platform.runFrames(1);
    EXPECT_EQ(keptName(1), "zoë O’Brie");
    EXPECT_EQ(keptName(0), "") << "only the child named";
    EXPECT_EQ(sink.lines.back(), R"({"event":"name","child":2})");

    tap("Btn_Name_2");
    platform.typeText("x");
    platform.pressKey(engine::TextKey::Escape);
    platform.runFrames(1);
    EXPECT_NE(engine.world().find("Btn_Keep"), nullptr) << "Escape cancels";
    EXPECT_EQ(keptName(1), "zoë O’Brie");
}

TEST_F(CornerNames, TypingIsNotTakenOutsideTheNamePageNorAfterLeavingIt) {
    toKeepPage();
    EXPECT_FALSE(engine.input().textWanted());
    platform.typeText("abc");
    platform.pressKey(engine::TextKey::Enter);
    platform.runFrames(1);
    EXPECT_EQ(keptName(0), "");
    tap("Btn_Name_1");
    ASSERT_TRUE(engine.input().textWanted());
    tap("Btn_Leave");
    platform.runFrames(2);
    ASSERT_EQ(engine.activeSceneName(), "menu");
    EXPECT_FALSE(engine.input().textWanted()) << "the page is gone with its scene";
}

// Kept on the device: a new store (a restart) reads it back; an export holds it and an
// import brings it back; a file with a name the game cannot show changes nothing.
TEST_F(CornerNames, ANameIsKeptAcrossARestartAndInTheExport) {
    toKeepPage();
    tap("Btn_Name_1");
    typeKeys("IDA");
    tap("Key_Done");
    EXPECT_EQ(keptName(0), "Ida");

    grownups::Keepsake keep;
    keep.progress = practice::ProgressStore(progressPath()).book();
    const std::string exported = grownups::keepFileText(keep);
    EXPECT_NE(exported.find("Ida"), std::string::npos);
    grownups::Keepsake back;
    std::string why;
    ASSERT_TRUE(grownups::readKeepFile(exported, back, why)) << why;
    EXPECT_EQ(back.progress.children[0].name, "Ida");

    keep.progress.children[0].name = "Ida\x07";  // a bell: a control character
    EXPECT_FALSE(grownups::readKeepFile(grownups::keepFileText(keep), back, why));
    EXPECT_NE(why.find("control character"), std::string::npos) << why;
}

}  // namespace
