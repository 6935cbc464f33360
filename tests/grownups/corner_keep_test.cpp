// The corner's keep, move and forget, and its children, on the real game.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/grown_up_gate.h"
#include "engine/settings/settings_store.h"
#include "engine/settings/user_files.h"
#include "engine/ui/graphics.h"
#include "grownups/keep_controls.h"
#include "corner_fixture.h"
#include "grownups/keep_file.h"
#include "tracing/practice/progress.h"

namespace {

using CornerKeep = CornerFixture;

// VOICE is exported as 0 and then set to 1, so the live value differs from the file's. The
// cut-short import must leave the 1, and the whole one must bring back the 0.
TEST_F(CornerKeep, ExportWritesTheDocumentsFileAndADamagedImportChangesNothing) {
    settings->setInt("VOICE", 0);
    toKeepPage();
    tap("Btn_Export");
    const fs::path file = dir / "docs" / grownups::KeepControls::kFileName;
    ASSERT_TRUE(fs::exists(file)) << text("KeepStatus");
    EXPECT_NE(read(file).find("\"VOICE\":0"), std::string::npos);
    EXPECT_NE(text("KeepStatus").find("handwriting"), std::string::npos) << "says what the file holds";

    settings->setInt("VOICE", 1);
    // The unnamed stream truncates the old export and closes at the end of the statement, so the
    // bytes are on disk before the tap reads them.
    std::ofstream(file) << "{\"format\":\"chalkdots-export\"";  // cut short
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("nothing changed"), std::string::npos) << text("KeepStatus");
    // The fallback of -1 is neither value in use, so a lost key cannot pass for 0 or 1.
    EXPECT_EQ(settings->getInt("VOICE", -1), 1);

    // The progress is a JSON document held as a string inside the JSON, hence the double escaping:
    // the file holds \" where the inner text has a plain quote. Inside is one child with an empty
    // name and no characters.
    std::ofstream(file) << "{\"format\":\"chalkdots-export\",\"version\":1,\"settings\":{\"VOICE\":0},"
                           "\"progress\":\"{\\\"format\\\":\\\"chalkdots-progress\\\",\\\"version\\\":1,\\\"current\\\":0,"
                           "\\\"next\\\":1,\\\"children\\\":[{\\\"name\\\":\\\"\\\",\\\"characters\\\":[]}]}\"}";
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("replaced"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 0) << "the live store took the file's settings";
}

// A run whose platform offers no files: export and import say so, never success.
TEST_F(CornerKeep, WithoutAPlaceForFilesExportAndImportSaySo) {
    // Withdrawn before the game starts, so the keep page never has a platform to ask.
    engine.withdraw<engine::PlatformServices>();
    settings->setInt("VOICE", 0);
    toKeepPage();
    tap("Btn_Export");
    EXPECT_NE(text("KeepStatus").find("Not exported"), std::string::npos) << text("KeepStatus");
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("Not imported"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 0);
    // Put back because the fixture's destructor withdraws it again.
    engine.provide<engine::PlatformServices>(files);
}

// The browser's way: the export is handed over as bytes, the picker answers frames later.
TEST_F(CornerKeep, APickerThatAnswersLaterImportsOnlyAWholeGoodFile) {
    files.later = true;
    settings->setInt("VOICE", 0);
    {
        // The store lives only in this block, so it is gone before the game opens the same
        // progress file.
        practice::ProgressStore progress(progressPath());
        progress.recordStep(Category::UPPER, 2, 3, true);
    }
    toKeepPage();
    tap("Btn_Export");
    EXPECT_EQ(files.savedMime, "application/json");
    // Only opening is delayed by `later`; the export is already in the docs folder here.
    const std::string exported = read(dir / "docs" / grownups::KeepControls::kFileName);
    ASSERT_FALSE(exported.empty()) << text("KeepStatus");

    // Progress is emptied and VOICE set to 1, so both halves of the export differ from the live
    // state and a later import shows in each.
    tap("Btn_Forget");
    tap("Btn_ForgetConfirm");
    ASSERT_EQ(practice::ProgressStore(progressPath()).book(), practice::ProgressBook{});
    settings->setInt("VOICE", 1);

    tap("Btn_Import");
    EXPECT_EQ(files.askedAccept, ".json,application/json");
    EXPECT_EQ(files.askedMax, grownups::kMaxKeepFileBytes);
    EXPECT_NE(text("KeepStatus").find("Choose"), std::string::npos) << text("KeepStatus");
    // This second tap makes UserFiles answer the first ask with Cancelled. The page has to ignore
    // that and keep showing "Choose", as the second ask is still open.
    tap("Btn_Import");  // asked again while the picker is open: the earlier ask's cancel is old news
    EXPECT_NE(text("KeepStatus").find("Choose"), std::string::npos) << text("KeepStatus");
    platform.runFrames(3);
    files.answer({engine::UserFileChosen::Result::Cancelled, {}, ""});
    EXPECT_NE(text("KeepStatus").find("no file was chosen"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 1) << "a cancelled picker changes nothing";

    // The bytes the picker hands over, and the words the status must contain besides "nothing
    // changed".
    struct Case {
        std::string bytes;
        const char* says;
    };
    // Half of a real export, well-formed JSON of another format, and an empty file, which counts
    // as damaged too.
    const std::vector<Case> wrong = {
        {exported.substr(0, exported.size() / 2), "damaged"},
        {"{\"format\":\"something-else\"}", "not a Chalkdots export"},
        {std::string(), "damaged"},
    };
    for (const Case& c : wrong) {
        // Every case taps Import anew, since answer() uses up the waiting callback and fails when
        // there is none.
        tap("Btn_Import");
        files.answer({engine::UserFileChosen::Result::Chosen, c.bytes, "wrong.json"});
        EXPECT_NE(text("KeepStatus").find("nothing changed"), std::string::npos) << text("KeepStatus");
        EXPECT_NE(text("KeepStatus").find(c.says), std::string::npos) << text("KeepStatus");
        EXPECT_EQ(settings->getInt("VOICE", -1), 1);
        EXPECT_EQ(practice::ProgressStore(progressPath()).book(), practice::ProgressBook{});
    }
    tap("Btn_Import");
    // The words looked for come from the answer's own message, so the page must pass a failure's
    // reason on to the grown-up.
    files.answer({engine::UserFileChosen::Result::Failed, {}, "the file is larger than 2097152 bytes"});
    EXPECT_NE(text("KeepStatus").find("larger than"), std::string::npos) << text("KeepStatus");

    tap("Btn_Import");
    files.answer({engine::UserFileChosen::Result::Chosen, exported, "chalkdots-progress.json"});
    EXPECT_NE(text("KeepStatus").find("replaced"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 0) << "the exported settings are back";
    // Character 2 was recorded with step 3 passed before the export, and that progress was
    // forgotten in between, so the 3 can only come from the imported file.
    EXPECT_EQ(practice::ProgressStore(progressPath()).passedStep(Category::UPPER, 2), 3) << "and the progress with them";
}

// The file holds VOICE 1 and the live store 0, so an import made after leaving would show as 1.
// UserFiles still holds the callback once the page is gone, so calling it then must do no harm.
TEST_F(CornerKeep, AnAnswerAfterTheCornerIsLeftChangesNothing) {
    files.later = true;
    settings->setInt("VOICE", 1);
    toKeepPage();
    tap("Btn_Export");
    const std::string exported = read(dir / "docs" / grownups::KeepControls::kFileName);
    settings->setInt("VOICE", 0);
    tap("Btn_Import");
    tap("Btn_Leave");
    // Waits until the menu is the active scene, so the answer really comes after the corner is
    // left.
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 2.0f));
    files.answer({engine::UserFileChosen::Result::Chosen, exported, "chalkdots-progress.json"});
    platform.runFrames(2);
    EXPECT_EQ(settings->getInt("VOICE", -1), 0) << "no page to say so: the import is not made behind the grown-up's back";
}

TEST_F(CornerKeep, ForgettingNeedsASecondTapAndThenClearsSettingsAndProgress) {
    settings->setInt("ALPHABET_EASY", 5);
    {
        practice::ProgressStore progress(progressPath());
        progress.recordStep(Category::UPPER, 0, 1, true);
    }
    toKeepPage();
    // The confirm button exists only between the first tap and the confirming one; its absence is
    // checked before and after.
    EXPECT_EQ(engine.world().find("Btn_ForgetConfirm"), nullptr);
    tap("Btn_Forget");
    EXPECT_TRUE(settings->hasKey("ALPHABET_EASY")) << "one tap forgets nothing";
    ASSERT_NE(engine.world().find("Btn_ForgetConfirm"), nullptr);
    tap("Btn_ForgetConfirm");
    // hasKey rather than getInt: the key itself must be gone, not merely set to some other value.
    EXPECT_FALSE(settings->hasKey("ALPHABET_EASY"));
    EXPECT_EQ(practice::ProgressStore(progressPath()).book(), practice::ProgressBook{});
    EXPECT_EQ(engine.world().find("Btn_ForgetConfirm"), nullptr);
}

// Each check of the file opens a new ProgressStore on its path, so it sees what was written and
// not what the running game holds in memory.
TEST_F(CornerKeep, ChildrenEachHaveTheirOwnProgressAndTheLastChosenIsRemembered) {
    {
        practice::ProgressStore progress(progressPath());
        progress.recordStep(Category::UPPER, 0, 1, true);
    }
    toKeepPage();
    EXPECT_EQ(childWords(1), "Child 1 (playing)") << "one child needs no choosing";
    EXPECT_EQ(childWords(2), "+ add a child");
    EXPECT_EQ(childWords(3), "(hidden)");
    // Tapping "+ add a child" both adds the child and makes it the one playing, and the offer to
    // add moves on to the next place.
    tap("Child_2");
    EXPECT_EQ(childWords(1), "Child 1");
    EXPECT_EQ(childWords(2), "Child 2 (playing)");
    EXPECT_EQ(childWords(3), "+ add a child");
    practice::ProgressStore reread(progressPath());
    EXPECT_EQ(reread.book().children.size(), 2u);
    // The file counts children from 0 and the buttons from 1, so Child_2 is current 1.
    EXPECT_EQ(reread.book().current, 1) << "remembered in the file";
    EXPECT_EQ(reread.character(Category::UPPER, 0), nullptr) << "the new child starts from nothing";
    tap("Child_1");
    // character() looks at the current child, so the first child's record is found again once that
    // child is chosen.
    EXPECT_NE(practice::ProgressStore(progressPath()).character(Category::UPPER, 0), nullptr);
    // Child_2 exists already and is only chosen; 3 and 4 are added, which makes four.
    for (int n = 2; n <= 4; ++n) tap("Child_" + std::to_string(n));
    EXPECT_EQ(practice::ProgressStore(progressPath()).book().children.size(), 4u) << "up to four";
}

}  // namespace
