// The progress file: what is kept, how it is written (the format, the bound) and read
// back, and what a damaged, partly readable or newer file does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/json_reader.h"
#include "handwriting.h"
#include "tracing/practice/child_name.h"
#include "tracing/practice/progress.h"

namespace fs = std::filesystem;

namespace {

using namespace tracing::practice;

// Gives each test its own directory and a progress path in it that does not exist yet. Warnings
// from all stores opened in a test gather in one list, so a test that counts them for a later open
// must clear it or allow for the earlier ones.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this string, so both dir and path must be derived
        // after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "progress_test_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "progress.json").string();
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Builds a new store from whatever is on disk now, so calling it again stands for a restart of
    // the program.
    ProgressStore open() {
        return ProgressStore(path, [this](std::string_view w) { warnings.emplace_back(w); });
    }
    // Binary mode keeps the bytes as given, so a test can compare a file set aside with the text
    // it wrote.
    void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> warnings;
};

Ink letterInk(Category category, int index, unsigned seed = 1) {
    // The generator is seeded with a fixed number, so the same letter and seed give the same ink
    // on each run and the verdict on it does not vary.
    std::mt19937 rng(seed);
    return handwriting::write(letterStrokes(category, index), handwriting::Hand{}, rng);
}

TEST_F(ProgressTest, StepsTriesAndTheLastFiveTriesSurviveARestart) {
    const Ink a = letterInk(Category::UPPER, 0);
    {
        ProgressStore s = open();
        EXPECT_EQ(s.passedStep(Category::UPPER, 0), 0);
        EXPECT_EQ(s.character(Category::UPPER, 0), nullptr);
        s.recordStep(Category::UPPER, 0, 1, true);
        s.recordStep(Category::UPPER, 0, 2, true);
        s.recordStep(Category::UPPER, 0, 3, false);
        s.recordStep(Category::UPPER, 0, 3, true);
        EXPECT_EQ(s.passedStep(Category::UPPER, 0), 3);
        s.recordStep(Category::UPPER, 0, 2, true);  // tracing again never lowers what was passed
        EXPECT_EQ(s.passedStep(Category::UPPER, 0), 3);
        for (int n = 0; n < 7; ++n) {
            Verdict v = judgeLetter(letterStrokes(Category::UPPER, 0), a);
            // The first six tries get a made-up failing verdict with scores 0.50 to 0.55; only the
            // seventh keeps the real judgement of the ink, which has to pass.
            if (n < 6) v = Verdict{false, {{FaultKind::Direction, 2}}, 0.5 + 0.01 * n, {}, {}};
            s.recordTry(Category::UPPER, 0, v, a);
        }
        s.recordStep(Category::NUMBERS, 9, 1, true);
        s.recordStep(Category::LOWER, 26, 1, true);  // no such character: nothing
        s.recordStep(Category::LOWER, 0, 5, true);   // no such step: nothing
    }
    EXPECT_TRUE(warnings.empty());
    ProgressStore again = open();
    // The streamed message is evaluated only when the expectation fails, so warnings[0] is never
    // read from an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    const CharacterProgress* c = again.character(Category::UPPER, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->passed, 4) << "the last try passed";
    // Step 1 was recorded once, step 2 twice (the repeat after step 3 counts too), step 3 twice
    // (one failure, one pass), and the seven whole-letter tries count as step 4.
    EXPECT_EQ(c->tries, (std::array<int, 4>{1, 2, 2, 7}));
    ASSERT_EQ(c->last.size(), 5u);
    // Tries 1 to 7 were made and five are kept, so the oldest left is number 3, made with n = 2:
    // 0.5 + 0.01 * 2 = 0.52.
    EXPECT_EQ(c->last.front().score, 0.52) << "the oldest kept is the third try";
    EXPECT_EQ(c->last[3].faults, (std::vector<Fault>{{FaultKind::Direction, 2}}));
    EXPECT_TRUE(c->last.back().ok);
    EXPECT_EQ(c->last.back().number, 7);
    EXPECT_EQ(c->last.back().strokes.size(), 3u);
    EXPECT_EQ(again.passedStep(Category::NUMBERS, 9), 1);
    // A refused step must not leave an empty entry behind, so the character is still unknown.
    EXPECT_EQ(again.character(Category::LOWER, 0), nullptr);
    // Seven tries took the numbers 1 to 7; steps take no number.
    EXPECT_EQ(again.book().next, 8);
    // The kept ink, judged again, is still the letter it was.
    EXPECT_TRUE(judgeLetter(letterStrokes(Category::UPPER, 0), inkOf(c->last.back().strokes)).ok);
}

TEST_F(ProgressTest, TheFileAsWritten) {
    ProgressBook book;
    // A default book already holds one unnamed child, so there is no need to add one here.
    book.children[0].name = "Zoë";
    CharacterProgress& ten = book.children[0].characters[{Category::NUMBERS, 9}];
    ten.passed = 3;
    ten.tries = {1, 2, 3, 1};
    // Each kept point is x, y and milliseconds, written as "x,y,t" with spaces between points. The
    // Count fault has stroke 0, meaning no particular stroke, and is written without a stroke
    // field.
    ten.last.push_back({4, false, 0.813, {{FaultKind::Count, 0}, {FaultKind::Missing, 3}}, {{{0, 373, 0}, {-42, 269, 80}}, {{2, 333, 900}}}});
    // Added after the number but expected before it in the text: entries are not written in the
    // order they were added.
    book.children[0].characters[{Category::LOWER, 0}].tries = {1, 0, 0, 0};
    book.next = 5;
    EXPECT_EQ(progressJson(book),
              R"({"format":"chalkdots-progress","version":1,"current":0,"next":5,"children":[{"name":"Zoë","characters":[)"
              R"({"category":"LOWER","char":"a","passed":0,"tries":[1,0,0,0],"last":[]},)"
              R"({"category":"NUMBERS","char":"10","passed":3,"tries":[1,2,3,1],"last":[{"n":4,"ok":false,"score":0.81,)"
              R"("faults":[{"kind":"count"},{"kind":"missing","stroke":3}],"strokes":["0,373,0 -42,269,80","2,333,900"]}]}]}]})"
              "\n");
    ProgressBook back;
    const ProgressReport r = parseProgress(progressJson(book), back);
    EXPECT_EQ(r.result, ProgressRead::Ok) << r.problem;
    // The file holds the score with two decimals, so 0.813 comes back as 0.81; the original is
    // rounded the same way before the books are compared whole.
    book.children[0].characters[{Category::NUMBERS, 9}].last[0].score = 0.81;
    EXPECT_EQ(back, book);
}

TEST(KeptInk, ResampledInHundredthsAndMillisecondsFromTheFirstTouch) {
    Ink ink;
    // A long straight stroke sampled finely, starting at t = 12 s.
    InkStroke line;
    // 1001 points run from x = -2 to 2 in one second. In hundredths and in milliseconds after the
    // first touch that is -200 to 200 and 0 to 1000.
    for (int k = 0; k <= 1000; ++k) line.push_back({-2.0f + 0.004f * float(k), 1.0f, 12.0f + 0.001f * float(k)});
    ink.push_back(line);
    // Two seconds after the first touch of the whole ink, not of its own stroke, hence t = 2000
    // below; 3.333 becomes 333 hundredths.
    ink.push_back({{0.5f, 3.333f, 14.0f}});  // a tap
    ink.push_back({{NAN, 1, 15}, {1, 1, INFINITY}});  // nothing usable: not kept
    ink.push_back({{1000, -1000, 16}, {1000, -999, 16.5f}});  // far off: held at the edge
    // With the line, the tap and the far stroke this makes thirteen usable strokes, enough to pass
    // the limit of eight.
    for (int n = 0; n < 10; ++n) ink.push_back({{0, 0, 17.0f + float(n)}, {0.5f, 0.5f, 17.1f + float(n)}});
    const auto kept = keepInk(ink);
    ASSERT_EQ(kept.size(), 8u) << "at most eight strokes, the first drawn";
    // 4 / 0.15 is about 26.7, rounded up to 27 gaps, which need 28 points.
    ASSERT_EQ(kept[0].size(), 28u) << "4 units: a point every 0.15 at least";
    EXPECT_EQ(kept[0].front(), (KeptPoint{-200, 100, 0}));
    EXPECT_EQ(kept[0].back(), (KeptPoint{200, 100, 1000}));
    EXPECT_EQ(kept[1], (std::vector<KeptPoint>{{50, 333, 2000}}));
    EXPECT_EQ(kept[2].front().x, kMaxCoordinate);
    EXPECT_EQ(kept[2].front().y, -kMaxCoordinate);
    for (const auto& s : kept) {
        EXPECT_LE(s.size(), static_cast<std::size_t>(kMaxPoints));
        for (std::size_t k = 1; k < s.size(); ++k) EXPECT_GE(s[k].t, s[k - 1].t);
    }
    // A long scribble keeps 64 points.
    InkStroke scribble;
    // The zigzag is about 5000 units long; a point every 0.15 would need over 33,000 points, so
    // the cap decides here, not the spacing.
    for (int k = 0; k < 5000; ++k) scribble.push_back({float(k % 2), float(k) * 0.01f, float(k) * 0.01f});
    EXPECT_EQ(keepInk({scribble})[0].size(), static_cast<std::size_t>(kMaxPoints));
    const Ink back = inkOf(kept);
    // Going back to world units restores only hundredths: 3.333 was kept as 333 and returns as
    // 3.33. Times return in seconds from the first touch, so the line ends at 1, not at 13.
    EXPECT_FLOAT_EQ(back[1][0].y, 3.33f);
    EXPECT_FLOAT_EQ(back[0].back().t, 1.0f);
}

// Four children, every character, five tries each of eight long scribbles at the edges of
// the world and an hour long, with every fault: the file stays within its bound, reads
// back whole, and the newest tries keep their ink.
TEST_F(ProgressTest, TheWorstCaseStaysWithinTheBound) {
    InkStroke scribble;
    for (int k = 0; k < 2000; ++k)
        scribble.push_back({k % 2 ? -49.99f : 49.99f, -49.99f + float(k) * 0.05f, float(k) * 1.8f});
    // Twelve strokes are more than are kept, so the limit on strokes is reached as well as the
    // limit on points.
    const Ink ink(12, scribble);
    Verdict v{false, {}, 0.123, {}, {}};
    v.faults = {{FaultKind::Count, 0}, {FaultKind::Extra, 0}};
    for (int s = 1; s <= 4; ++s)
        for (FaultKind k : {FaultKind::Order, FaultKind::Direction, FaultKind::Shape}) v.faults.push_back({k, s});
    {
        // Made as the store makes it (recordTry), then the whole book written at once:
        // a save per try would take seconds here.
        ProgressBook book;
        book.children.resize(kMaxChildren);
        // Resampled once and copied into each try, because the ink is the same everywhere.
        const auto kept = keepInk(ink);
        for (ChildProgress& child : book.children) {
            // The longest name the check lets in: its longest letters, the typographic apostrophe.
            for (std::size_t k = 0; k < kMaxNameLetters; ++k) child.name += "\u2019";
            for (Category c : kCategories)
                for (int i = 0; i < characterCount(c); ++i) {
                    CharacterProgress& p = child.characters[{c, i}];
                    p.tries = {1, 1, 1, kKeptTries};
                    // Numbers rise as the book is filled, so the first child's tries are the
                    // oldest and the last child's the newest. That order decides whose ink should
                    // go first when space runs out.
                    for (int n = 0; n < kKeptTries; ++n) p.last.push_back({book.next++, false, v.score, v.faults, kept});
                }
        }
        // recordTry writes to the current child, so the last one must be current for the extra try
        // to land on the newest character.
        book.current = 3;
        ProgressStore store = open();
        store.replace(book);
        // One more try, through the store, on the full book.
        store.recordTry(Category::NUMBERS, 9, v, ink);
    }
    const std::uintmax_t size = fs::file_size(path);
    EXPECT_LE(size, kMaxFileBytes);
    // A lower limit as well, so that dropping far more ink than necessary would fail the test.
    EXPECT_GT(size, kMaxFileBytes / 2) << "the bound is used, not wasted";
    std::cout << "worst case: " << size << " bytes\n";
    ProgressStore back = open();
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    const ProgressBook& book = back.book();
    ASSERT_EQ(book.children.size(), 4u);
    // The last try made (the last child's last number) still has its ink; the first lost it.
    const CharacterProgress& newest = book.children[3].characters.at({Category::NUMBERS, 9});
    EXPECT_EQ(newest.last.back().strokes.size(), static_cast<std::size_t>(kMaxStrokes));
    EXPECT_EQ(newest.last.back().faults, v.faults);
    const CharacterProgress& oldest = book.children[0].characters.at({Category::UPPER, 0});
    EXPECT_EQ(oldest.tries, (std::array<int, 4>{1, 1, 1, 5})) << "the counts are always kept";
    // Five tries were put in by hand and the sixth came through recordTry.
    EXPECT_EQ(newest.tries, (std::array<int, 4>{1, 1, 1, 6}));
    // Either way of saving space is accepted: the old tries removed altogether, or kept without
    // their strokes.
    EXPECT_TRUE(oldest.last.empty() || oldest.last.front().strokes.empty());
}

TEST_F(ProgressTest, ADamagedFileIsSetAsideAndPlayGoesOnFromNothing) {
    // In turn: an empty file, one cut off in the middle, text that is no JSON, a foreign format
    // name, a missing version, and a root that is not an object.
    const char* damaged[] = {"", "{\"format\":\"chalkdots-progress\",\"version\":1,\"children\":[", "not json",
                             "{\"format\":\"something else\",\"version\":1,\"children\":[]}",
                             "{\"format\":\"chalkdots-progress\",\"children\":[]}", "[1,2,3]"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // A new directory for each text, so that no ".bad" file from the round before changes the
        // name expected below.
        fs::remove_all(dir);
        fs::create_directory(dir);
        warnings.clear();
        write(path, text);
        ProgressStore s = open();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("set aside as \"" + path + ".bad\""), std::string::npos) << warnings[0];
        EXPECT_EQ(read(path + ".bad"), text) << "kept whole";
        EXPECT_EQ(s.book(), ProgressBook{});
        // The damaged file has been moved away, so this save creates a new one and the next open
        // finds only what was written here.
        s.recordStep(Category::UPPER, 1, 1, true);
        EXPECT_EQ(open().passedStep(Category::UPPER, 1), 1);
        EXPECT_EQ(warnings.size(), 1u) << "what we wrote reads back clean";
    }
    // Larger than any file of ours.
    fs::remove(path);
    // Two mebibytes of spaces.
    write(path, std::string(2 << 20, ' '));
    warnings.clear();
    ProgressStore big = open();
    ASSERT_EQ(warnings.size(), 1u);
    // The last round of the loop left its ".bad" in place; the next file set aside takes another
    // name instead of replacing it.
    EXPECT_TRUE(fs::exists(path + ".bad2"));
}

TEST_F(ProgressTest, APartlyReadableFileKeepsWhatItCanWithOneWarning) {
    // Damage is dropped at the smallest level that still makes sense. A bad step or count array
    // falls back to zero while its character stays; a try with a score above 1, an unknown fault
    // kind or a point of two numbers goes as a whole; an unknown character or category loses its
    // entry.
    write(path, R"({"format":"chalkdots-progress","version":1,"current":7,"next":2,"children":[
      {"name":"Ann","characters":[
        {"category":"UPPER","char":"A","passed":2,"tries":[1,1,0,0],"last":[]},
        {"category":"UPPER","char":"Ä","passed":4,"tries":[1,1,1,1]},
        {"category":"CURSIVE","char":"a","passed":1},
        {"category":"LOWER","char":"b","passed":9,"tries":[1,1,1,1]},
        {"category":"LOWER","char":"c","tries":[1,-1,1,1],"last":[
           {"n":5,"ok":true,"score":0.9,"faults":[],"strokes":["1,2,3 4,5,6"]},
           {"n":6,"ok":true,"score":1.5,"faults":[],"strokes":[]},
           {"n":7,"ok":false,"score":0.4,"faults":[{"kind":"wobble"}],"strokes":[]},
           {"n":8,"ok":false,"score":0.4,"faults":[],"strokes":["1,2"]}]},
        {"category":"UPPER","char":"A","passed":4},
        {"category":"NUMBERS","char":"10","passed":1,"future":{"x":1}}]}]})");
    ProgressStore s = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("kept what could be read"), std::string::npos) << warnings[0];
    // The file says 7 but has one child, so the first is chosen.
    EXPECT_EQ(s.book().current, 0);
    // Only try 5 survived, and the stored 2 would hand out numbers already used.
    EXPECT_EQ(s.book().next, 6) << "after the highest try kept";
    EXPECT_EQ(s.book().children[0].name, "Ann");
    EXPECT_EQ(s.passedStep(Category::UPPER, 0), 2) << "the first A, not the second";
    EXPECT_EQ(s.passedStep(Category::LOWER, 1), 0) << "its step was out of range";
    EXPECT_EQ(s.character(Category::LOWER, 1)->tries, (std::array<int, 4>{1, 1, 1, 1}));
    const CharacterProgress* c = s.character(Category::LOWER, 2);
    ASSERT_NE(c, nullptr);
    // One negative count voids all four, unlike the step of "b" above, which leaves its counts
    // alone.
    EXPECT_EQ(c->tries, (std::array<int, 4>{}));
    ASSERT_EQ(c->last.size(), 1u);
    EXPECT_EQ(c->last[0].strokes, (std::vector<std::vector<KeptPoint>>{{{1, 2, 3}, {4, 5, 6}}}));
    EXPECT_EQ(s.passedStep(Category::NUMBERS, 9), 1) << "unknown fields are no harm";
    // A, b, c and 10 remain.
    EXPECT_EQ(s.book().children[0].characters.size(), 4u);
    EXPECT_FALSE(fs::exists(path + ".bad"));
}

TEST(ProgressFile, ChildrenBeyondFourOrNotObjectsAreDropped) {
    // The list starts with a bare 7, followed by six children. The 7 takes no place, so C0 to C3
    // fill the four and C4 and C5 are dropped.
    std::string text = R"({"format":"chalkdots-progress","version":1,"current":3,"children":[7)";
    for (int n = 0; n < 6; ++n) text += ",{\"name\":\"C" + std::to_string(n) + "\"}";
    text += "]}";
    ProgressBook book;
    const ProgressReport r = parseProgress(text, book);
    EXPECT_EQ(r.result, ProgressRead::Partial);
    ASSERT_EQ(book.children.size(), 4u);
    EXPECT_EQ(book.children[0].name, "C0");
    EXPECT_EQ(book.children[3].name, "C3");
    EXPECT_EQ(book.current, 3);
    EXPECT_NE(r.problem.find("not an object"), std::string::npos) << r.problem;
    EXPECT_NE(r.problem.find("more than 4 children"), std::string::npos) << r.problem;
    // No child at all: one empty child to play.
    EXPECT_EQ(parseProgress(R"({"format":"chalkdots-progress","version":1,"children":[]})", book).result, ProgressRead::Partial);
    // The same book still held four children from the parse before; equality shows that parsing
    // replaces old content and does not add to it.
    EXPECT_EQ(book, ProgressBook{});
}

TEST_F(ProgressTest, ANewerVersionIsReadAndKeptBesideBeforeTheFirstWrite) {
    const std::string newer =
        R"({"format":"chalkdots-progress","version":2,"current":0,"next":3,"children":[{"name":"","characters":[)"
        R"({"category":"UPPER","char":"B","passed":3,"tries":[1,1,1,0],"last":[],"stars":5},)"
        R"({"category":"CURSIVE","char":"b","passed":2}]}],"avatars":[1,2]})";
    write(path, newer);
    ProgressStore s = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("newer version (2)"), std::string::npos) << warnings[0];
    EXPECT_EQ(s.passedStep(Category::UPPER, 1), 3);
    EXPECT_EQ(read(path), newer) << "nothing written before a change";
    // The first change is what triggers the copy: the original bytes go to ".newer" and the main
    // file is then written as version 1.
    s.recordStep(Category::UPPER, 1, 4, true);
    EXPECT_EQ(read(path + ".newer"), newer);
    EXPECT_NE(read(path).find("\"version\":1"), std::string::npos);
    EXPECT_EQ(open().passedStep(Category::UPPER, 1), 4);
}

TEST_F(ProgressTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    fs::create_directory(path);  // not a regular file
    // A marker: if it is still there at the end, the directory was not removed to make way for a
    // progress file.
    fs::create_directory(fs::path(path) / "inside");
    ProgressStore s = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not kept this time"), std::string::npos) << warnings[0];
    s.recordStep(Category::UPPER, 0, 1, true);
    EXPECT_EQ(s.passedStep(Category::UPPER, 0), 1) << "play goes on";
    EXPECT_TRUE(fs::is_directory(fs::path(path) / "inside"));
    // The step lives in memory only, and the failure to store it is reported to the caller.
    EXPECT_FALSE(s.save());
}

TEST_F(ProgressTest, BesideTheSettingsAndToldOfEachSave) {
    EXPECT_EQ(ProgressStore::pathBeside("/home/k/.local/share/chalkdots/settings.txt"),
              "/home/k/.local/share/chalkdots/progress.json");
    EXPECT_EQ(ProgressStore::pathBeside("/settings/settings.txt"), "/settings/progress.json");
    EXPECT_EQ(ProgressStore::pathBeside("settings.txt"), "progress.json");
    ProgressStore s = open();
    int saves = 0;
    s.setSavedListener([&] { ++saves; });
    s.recordStep(Category::LOWER, 3, 1, true);
    // An empty verdict with no ink is still a try and is saved like the others, so one step and
    // one try make two saves.
    s.recordTry(Category::LOWER, 3, Verdict{}, {});
    EXPECT_EQ(saves, 2);
}

TEST_F(ProgressTest, ChildrenAreKeptApartAndReplacedTogether) {
    ProgressStore s = open();
    ProgressBook book;
    book.children.resize(2);
    book.children[0].name = "Ann";
    book.children[1].name = "Ben";
    book.current = 1;
    s.replace(book);
    // Goes to Ben, who is current; that is why Ann shows nothing for the same letter after the
    // switch.
    s.recordStep(Category::UPPER, 2, 2, true);
    // Taken from the store again so that Ben's new step is in the copy; replacing with the older
    // book would lose it.
    book = s.book();
    book.current = 0;
    s.replace(book);
    EXPECT_EQ(s.passedStep(Category::UPPER, 2), 0) << "Ann has not traced C";
    ProgressStore again = open();
    EXPECT_EQ(again.book().current, 0);
    EXPECT_EQ(again.book().children[1].characters.at({Category::UPPER, 2}).passed, 2);
    // A book out of bounds is brought into them.
    ProgressBook wild;
    wild.children.resize(6);
    wild.current = 9;
    // Index 9 is the last number, so this is one past the end; the subscript creates the entry,
    // which the store must then discard.
    wild.children[0].characters[{Category::NUMBERS, 10}].passed = 1;  // no such number
    again.replace(wild);
    EXPECT_EQ(again.book().children.size(), 4u);
    // 9 is brought down to the last child left after six were cut to four.
    EXPECT_EQ(again.book().current, 3);
    EXPECT_TRUE(again.book().children[0].characters.empty());
}

}  // namespace
