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
#include "engine/ui/graphics.h"
#include "grownups/keep_controls.h"
#include "corner_fixture.h"
#include "tracing/practice/progress.h"

namespace {

using CornerKeep = CornerFixture;

#ifdef __EMSCRIPTEN__
// A page's files would be lost: the browser says there is no documents folder instead of
// reporting an export that is nowhere.
TEST_F(CornerKeep, InTheBrowserExportAndImportSayThereIsNoDocumentsFolder) {
    settings->setInt("VOICE", 0);
    toKeepPage();
    tap("Btn_Export");
    EXPECT_FALSE(fs::exists(dir / "docs" / grownups::KeepControls::kFileName));
    EXPECT_NE(text("KeepStatus").find("no documents folder"), std::string::npos) << text("KeepStatus");
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("no documents folder"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 0);
}
#else
TEST_F(CornerKeep, ExportWritesTheDocumentsFileAndADamagedImportChangesNothing) {
    settings->setInt("VOICE", 0);
    toKeepPage();
    tap("Btn_Export");
    const fs::path file = dir / "docs" / grownups::KeepControls::kFileName;
    ASSERT_TRUE(fs::exists(file)) << text("KeepStatus");
    EXPECT_NE(read(file).find("\"VOICE\":0"), std::string::npos);
    EXPECT_NE(text("KeepStatus").find("handwriting"), std::string::npos) << "says what the file holds";

    settings->setInt("VOICE", 1);
    std::ofstream(file) << "{\"format\":\"chalkdots-export\"";  // cut short
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("nothing changed"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 1);

    std::ofstream(file) << "{\"format\":\"chalkdots-export\",\"version\":1,\"settings\":{\"VOICE\":0},"
                           "\"progress\":\"{\\\"format\\\":\\\"chalkdots-progress\\\",\\\"version\\\":1,\\\"current\\\":0,"
                           "\\\"next\\\":1,\\\"children\\\":[{\\\"name\\\":\\\"\\\",\\\"characters\\\":[]}]}\"}";
    tap("Btn_Import");
    EXPECT_NE(text("KeepStatus").find("replaced"), std::string::npos) << text("KeepStatus");
    EXPECT_EQ(settings->getInt("VOICE", -1), 0) << "the live store took the file's settings";
}
#endif

TEST_F(CornerKeep, ForgettingNeedsASecondTapAndThenClearsSettingsAndProgress) {
    settings->setInt("ALPHABET_EASY", 5);
    {
        practice::ProgressStore progress(progressPath());
        progress.recordStep(Category::UPPER, 0, 1, true);
    }
    toKeepPage();
    EXPECT_EQ(engine.world().find("Btn_ForgetConfirm"), nullptr);
    tap("Btn_Forget");
    EXPECT_TRUE(settings->hasKey("ALPHABET_EASY")) << "one tap forgets nothing";
    ASSERT_NE(engine.world().find("Btn_ForgetConfirm"), nullptr);
    tap("Btn_ForgetConfirm");
    EXPECT_FALSE(settings->hasKey("ALPHABET_EASY"));
    EXPECT_EQ(practice::ProgressStore(progressPath()).book(), practice::ProgressBook{});
    EXPECT_EQ(engine.world().find("Btn_ForgetConfirm"), nullptr);
}

TEST_F(CornerKeep, ChildrenEachHaveTheirOwnProgressAndTheLastChosenIsRemembered) {
    {
        practice::ProgressStore progress(progressPath());
        progress.recordStep(Category::UPPER, 0, 1, true);
    }
    toKeepPage();
    EXPECT_EQ(childWords(1), "Child 1 (playing)") << "one child needs no choosing";
    EXPECT_EQ(childWords(2), "+ add a child");
    EXPECT_EQ(childWords(3), "(hidden)");
    tap("Child_2");
    EXPECT_EQ(childWords(1), "Child 1");
    EXPECT_EQ(childWords(2), "Child 2 (playing)");
    EXPECT_EQ(childWords(3), "+ add a child");
    practice::ProgressStore reread(progressPath());
    EXPECT_EQ(reread.book().children.size(), 2u);
    EXPECT_EQ(reread.book().current, 1) << "remembered in the file";
    EXPECT_EQ(reread.character(Category::UPPER, 0), nullptr) << "the new child starts from nothing";
    tap("Child_1");
    EXPECT_NE(practice::ProgressStore(progressPath()).character(Category::UPPER, 0), nullptr);
    for (int n = 2; n <= 4; ++n) tap("Child_" + std::to_string(n));
    EXPECT_EQ(practice::ProgressStore(progressPath()).book().children.size(), 4u) << "up to four";
}

}  // namespace
