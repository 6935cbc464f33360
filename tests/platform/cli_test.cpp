/*
 * Checks how command-line arguments become options or a one-line error. Each test hands a list of
 * arguments, without a program name, to parseCommandLine and reads the CliResult: options when
 * ok() holds, the error text otherwise. The tests share no state and no call depends on an earlier
 * one, so each can be read and run alone. Limits are tested from both sides, the accepted end in
 * the option tests and the first refused value in the table of bad lines. Error wording is part of
 * what is checked, so rewording a message in the parser can fail a test here.
 */
#include "main/cli.h"

#include <gtest/gtest.h>

namespace chalkdots {
namespace {

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    CliResult r = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.fullscreen);
    EXPECT_EQ(r.options.windowWidth, 1280);
    EXPECT_EQ(r.options.windowHeight, 720);
    EXPECT_FALSE(r.options.mute);
    EXPECT_EQ(r.options.renderer, engine::RendererChoice::Automatic) << "the GPU where there is one";
    EXPECT_EQ(parseCommandLine({"--renderer", "software"}).options.renderer, engine::RendererChoice::Software);
    EXPECT_EQ(parseCommandLine({"--renderer", "gpu"}).options.renderer, engine::RendererChoice::Gpu);
    EXPECT_TRUE(r.options.screenshots.empty());
}

// Besides the values, this shows that --help does not end the parsing: --version comes after it
// and is still recorded.
TEST(CommandLine, EveryOptionTogether) {
    CliResult r = parseCommandLine({"--fullscreen", "--window", "800x600", "--mute", "--screenshot-at", "1.5",
                                    "a.png", "--screenshot-at", "0", "b.png", "--help", "--version"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.fullscreen);
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    EXPECT_TRUE(r.options.mute);
    EXPECT_TRUE(r.options.help);
    EXPECT_TRUE(r.options.version);
    // An assertion rather than an expectation, because the lines below index both entries and a
    // shorter list would be read past its end.
    ASSERT_EQ(r.options.screenshots.size(), 2u);  // repeatable, in the order given
    EXPECT_DOUBLE_EQ(r.options.screenshots[0].seconds, 1.5);
    EXPECT_EQ(r.options.screenshots[0].file, "a.png");
    EXPECT_DOUBLE_EQ(r.options.screenshots[1].seconds, 0);
    EXPECT_EQ(r.options.screenshots[1].file, "b.png");
}

TEST(CommandLine, ScriptedPlayOptions) {
    // 4294967295 is 2^32 - 1, the largest seed taken; one more is refused among the bad lines. The
    // "-" after --events is kept as its operand although it starts with a dash.
    CliResult r = parseCommandLine({"--headless", "--touch", "--script", "s.txt", "--events", "-", "--seed",
                                    "4294967295", "--record", "r.txt", "--quit-at", "2.5", "--settings", "set.txt"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.touch);
    EXPECT_EQ(r.options.scriptFile, "s.txt");
    EXPECT_EQ(r.options.eventsFile, "-");
    EXPECT_EQ(r.options.seed, 4294967295u);
    EXPECT_EQ(r.options.recordFile, "r.txt");
    EXPECT_EQ(r.options.quitAt, 2.5);
    EXPECT_EQ(r.options.settingsFile, "set.txt");
    EXPECT_FALSE(parseCommandLine(std::vector<std::string>{}).options.seed) << "no seed: one from the clock";
    const CliResult keep = parseCommandLine({"--export-progress", "out.json", "--import-progress", "in.json"});
    EXPECT_EQ(keep.options.exportProgressFile, "out.json");
    EXPECT_EQ(keep.options.importProgressFile, "in.json");
    EXPECT_NE(parseCommandLine({"--export-progress", ""}).error.find("wants a file name"), std::string::npos);
    // Both ends of the --quit-at range are accepted, 0 and 1000000, and the upper one may be
    // written with an exponent. Either line also shows that --quit-at alone is enough for
    // --headless.
    EXPECT_TRUE(parseCommandLine({"--headless", "--quit-at", "0"}).ok());
    EXPECT_EQ(parseCommandLine({"--headless", "--quit-at", "1e6"}).options.quitAt, 1e6);
}

TEST(CommandLine, AValueGivenTwiceIsRefusedButScreenshotsAddUp) {
    for (const char* flag : {"--window", "--seed", "--quit-at", "--script", "--events", "--record", "--settings"}) {
        // The value has to be valid for its flag, or the error would be about the value and not
        // the repetition. "1" serves as a seed, a number of seconds and a file name; only --window
        // needs another form.
        const std::string value = std::string(flag) == "--window" ? "800x600" : "1";
        CliResult r = parseCommandLine({flag, value, flag, value});
        EXPECT_EQ(r.error, std::string(flag) + " is given twice");
    }
    // 1 and 8192 are the smallest and largest window sides accepted; 0 and 8193 are refused in the
    // table of bad lines.
    CliResult r = parseCommandLine({"--window", "1x8192", "--screenshot-at", "1", "a.png", "--screenshot-at", "2", "b.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.windowWidth, 1);
    EXPECT_EQ(r.options.windowHeight, 8192);
    EXPECT_EQ(r.options.screenshots.size(), 2u);
}

TEST(CommandLine, BadLinesNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message, looked up with find, so the text around it may change
        // freely.
        std::string inError;
    };
    // A well-formed size beyond the limits is "out of range", while 99999999999 is quoted back
    // like a malformed one. Control characters in an echoed argument appear as '?', so "\r-3" is
    // reported as '?-3'. The last two rows hold valid options that fail only in combination:
    // --events does not give a headless run an end.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"game.txt"}, "unexpected argument 'game.txt'"},
        {{"-f"}, "unknown option '-f'"},
        {{"--window"}, "--window needs WxH"},
        {{"--window", "800"}, "not '800'"},
        {{"--window", "800x"}, "not '800x'"},
        {{"--window", "x600"}, "not 'x600'"},
        {{"--window", "-800x600"}, "not '-800x600'"},
        {{"--window", "800X600"}, "not '800X600'"},
        {{"--window", "0x600"}, "out of range"},
        {{"--window", "8193x600"}, "out of range (1 to 8192 pixels a side)"},
        {{"--window", "600x8193"}, "out of range"},
        {{"--window", "16000x16000"}, "out of range"},
        {{"--window", "99999999999x600"}, "not '99999999999x600'"},
        {{"--screenshot-at"}, "--screenshot-at needs SECONDS FILE"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs SECONDS FILE"},
        {{"--screenshot-at", "soon", "a.png"}, "not 'soon'"},
        {{"--screenshot-at", "-1", "a.png"}, "not '-1'"},
        {{"--screenshot-at", "1s", "a.png"}, "not '1s'"},
        {{"--screenshot-at", "nan", "a.png"}, "not 'nan'"},
        {{"--screenshot-at", "inf", "a.png"}, "not 'inf'"},
        {{"--screenshot-at", "1", ""}, "wants a file name"},
        {{"--mute", "--window", "640x480", "--nope"}, "unknown option '--nope'"},
        {{"--seed", "4294967296"}, "not '4294967296'"},
        {{"--seed", "-1"}, "not '-1'"},
        {{"--seed", ""}, "not ''"},
        {{"--quit-at", "later"}, "not 'later'"},
        {{"--renderer", "opengl"}, "--renderer wants software or gpu, not 'opengl'"},
        {{"--renderer"}, "--renderer needs software|gpu"},
        {{"--quit-at", "0x10"}, "not '0x10'"},            // strtod would read 16 s
        {{"--quit-at", "1e300"}, "(0 to 1000000), not '1e300'"},  // a run that never ends
        {{"--quit-at", "1000000.5"}, "not '1000000.5'"},
        {{"--quit-at", "\r-3"}, "not '?-3'"},            // strtod skips the white space, then reads -3
        {{"--screenshot-at", "\t-1", "a.png"}, "not '?-1'"},
        {{"--screenshot-at", "0x1p4", "a.png"}, "not '0x1p4'"},
        {{std::string("--bo\x1bgus")}, "unknown option '--bo?gus'"},
        {{"--events", ""}, "--events wants a file name"},
        {{"--script"}, "--script needs FILE"},
        {{"--headless"}, "--headless needs --quit-at SECONDS or a --script"},
        {{"--headless", "--events", "-"}, "--headless needs --quit-at SECONDS or a --script"},
    };
    for (const Case& c : cases) {
        CliResult r = parseCommandLine(c.args);
        // The first argument labels a failure, so every row needs at least one.
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.inError), std::string::npos) << "error was: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    }
}

TEST(CommandLine, AFlagTakesItsOperandsEvenWhenTheyLookLikeFlags) {
    // "--screenshot-at 2 --mute" writes a file called --mute: the operand count decides.
    CliResult r = parseCommandLine({"--screenshot-at", "2", "--mute"});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.options.mute);
    // at() throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(r.options.screenshots.at(0).file, "--mute");
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = usageText();
    // The operands are part of the searched text, so the usage must show them in exactly this
    // form.
    for (const char* flag : {"--fullscreen", "--window WxH", "--mute", "--help", "--version",
                             "--screenshot-at SECONDS FILE"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    EXPECT_NE(usageHint().find("--help"), std::string::npos);
    // rfind with position 0 can match only at the start, so this tests that the text begins with
    // the name and a space.
    EXPECT_EQ(versionText().rfind("chalkdots ", 0), 0u);
}

}  // namespace
}  // namespace chalkdots
