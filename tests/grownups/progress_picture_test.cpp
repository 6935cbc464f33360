// The teacher's picture of a child's progress: its layout, what it says, its pixels drawn
// for real offscreen (the SDL backend's painter, as the game and the command line use
// it), the one-shot command's file handling, and the corner's button.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/grown_up_gate.h"
#include "engine/core/platform_services.h"
#include "engine/platform/sdl/sdl_page_painter.h"
#include "engine/settings/settings_store.h"
#include "engine/settings/user_files.h"
#include "engine/ui/graphics.h"
#include "grownups/progress_picture.h"
#include "tests/support/real_game.h"
#include "tracing/practice/progress.h"

namespace {

namespace fs = std::filesystem;
namespace practice = tracing::practice;
using grownups::PageBox;

const std::string kFont = std::string(CHALKDOTS_ASSET_DIR) + "/fonts/Andika-Regular.ttf";

// A stroke along y = 4.3 world units: above every capital's top, inside the drawn frame.
std::vector<practice::KeptPoint> lineAbove() {
    std::vector<practice::KeptPoint> points;
    // Kept points are whole hundredths of a world unit: x runs from -3.0 to 3.0 in 25 points, and
    // 430 is y = 4.3. The third number rises from 0 to 1200 along the stroke. x = -2.5 is one of
    // the points, and the pixel tests look there.
    for (int x = -300; x <= 300; x += 25) points.push_back({x, 430, (x + 300) * 2});
    return points;
}

// The strokes are taken by value and moved in. An empty list gives a try that was judged but has
// no ink, which is not the same as having no try.
practice::KeptTry keptTry(std::vector<std::vector<practice::KeptPoint>> strokes, bool ok = true) {
    practice::KeptTry t;
    t.number = 1;
    t.ok = ok;
    t.score = ok ? 0.9 : 0.3;
    t.strokes = std::move(strokes);
    return t;
}

// A, from memory with a kept try; B traced, no written try; X a scribble across the page;
// 10 a faded guide whose try lost its ink.
practice::ProgressBook fixtureBook() {
    practice::ProgressBook book;
    // A new ProgressBook already holds one child, so children[0] is there without adding any.
    auto& chars = book.children[0].characters;
    // The first number is the highest step (2 traced, 3 faded guide, 4 from memory), then come the
    // tries at each step: 1 + 1 + 2 + 3 gives A the "7 tries" its cell shows.
    chars[{Category::UPPER, 0}] = {4, {1, 1, 2, 3}, {keptTry({lineAbove()})}};
    chars[{Category::UPPER, 1}] = {2, {1, 2, 0, 0}, {}};
    // 4000 is 40 world units, far outside the frame, so this stroke would cross other cells if it
    // were not held to its own.
    chars[{Category::UPPER, 23}] = {3, {1, 1, 1, 1}, {keptTry({{{-4000, -4000, 0}, {4000, 4000, 500}}}, false)}};
    chars[{Category::NUMBERS, 9}] = {3, {1, 1, 4, 0}, {keptTry({}, false)}};
    return book;
}

// Collects the text runs of the page, one entry for each run. A cell's step and tries share a run
// with a line break inside, so tests look for "traced\n3 tries" as one string.
std::vector<std::string> texts(const engine::DrawList& page) {
    std::vector<std::string> out;
    for (const engine::DrawItem& item : page.items)
        if (item.kind == engine::DrawItem::Kind::Text)
            for (const engine::TextRun& run : item.runs) out.push_back(run.text);
    return out;
}

// Counts whole runs only: a letter's name inside the page's heading is not counted.
long countOf(const std::vector<std::string>& all, const std::string& text) {
    return std::count(all.begin(), all.end(), text);
}

// A decoded page, four bytes to a pixel, rows from the top with no gaps. at() does not check its
// bounds, so the point must lie on the page; a failed decode leaves a width of 0, which the tests
// can check first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<Uint8> rgba;
    SDL_Color at(engine::Vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        // Row first, then column, times four bytes: x = 10, y = 2 on a page 1240 wide starts at
        // byte (2 * 1240 + 10) * 4 = 9960. The sum is done in size_t to keep it out of int.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

Pixels decode(const std::string& png) {
    Pixels out;
    // The last argument makes SDL_image close the stream, also when loading fails. The stream
    // reads straight from png, which is not copied.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) return out;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is the order at()
    // reads them in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since SDL may pad them. Only width * 4 bytes of each are
        // copied, so at() can count without the padding.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        out.rgba.insert(out.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// Ink is dark with more blue than red, so pure black does not pass. Paper is nearly white. The
// faint model's grey must fall between the two and match neither.
bool isInk(SDL_Color c) { return c.r < 60 && c.g < 70 && c.b < 140 && c.b > c.r; }
bool isPaper(SDL_Color c) { return c.r > 245 && c.g > 245 && c.b > 245; }

// Draws the page with the real painter. A child of -1 means the one playing. On failure the test
// is marked failed but goes on with whatever png holds, so callers check the decoded size.
std::string paint(const practice::ProgressBook& book, int child = -1) {
    engine::SdlPagePainter painter(CHALKDOTS_ASSET_DIR, kFont);
    std::string png, why;
    EXPECT_TRUE(grownups::progressPicturePng(book, child, painter, png, why)) << why;
    return png;
}

// ---- Layout ----

TEST(ProgressPicture, EveryCellIsOnThePageApartFromTheOthersAndHoldsItsWholeModel) {
    std::vector<PageBox> cells;
    for (Category category : kCategories)
        for (int i = 0; i < characterCount(category); ++i) {
            // pictureCell is the whole box with its words, pictureLetterArea the part inside it
            // where model and ink are drawn.
            const PageBox cell = grownups::pictureCell(category, i), area = grownups::pictureLetterArea(category, i);
            EXPECT_GE(cell.left, 0);
            EXPECT_GE(cell.top, 0);
            EXPECT_LE(cell.left + cell.width, grownups::kPictureWidth);
            EXPECT_LE(cell.top + cell.height, grownups::kPictureHeight);
            EXPECT_TRUE(cell.contains({area.left, area.top}) && cell.contains({area.left + area.width, area.top + area.height}));
            // Each cell is compared with those before it, so a pair is checked once. Two boxes are
            // apart when one lies wholly to the side of, above or below the other; sharing an edge
            // is allowed.
            for (const PageBox& other : cells)
                EXPECT_TRUE(cell.left >= other.left + other.width || other.left >= cell.left + cell.width ||
                            cell.top >= other.top + other.height || other.top >= cell.top + cell.height)
                    << characterName(category, i) << " overlaps another cell";
            // Added only after the comparison, or the cell would be found to overlap itself.
            cells.push_back(cell);
            // One frame for all: every point of every model lands inside its letter area.
            for (const Stroke& s : letterStrokes(category, i))
                for (const StrokePoint& p : s)
                    EXPECT_TRUE(area.contains(grownups::picturePoint(category, i, {p.x, p.y})))
                        << characterName(category, i) << " at " << p.x << "," << p.y;
        }
    // 26 capitals, 26 small letters and 10 numbers. A category missing from kCategories would
    // otherwise just shorten the loop.
    EXPECT_EQ(cells.size(), 62u);
}

TEST(ProgressPicture, AnEmptyProgressSaysNotYetInEveryCell) {
    const practice::ProgressBook book;
    const engine::DrawList page = grownups::progressPicture(book.children[0], grownups::childCaption(book, 0));
    EXPECT_EQ(page.view.screenWidth, 1240);
    EXPECT_EQ(page.view.screenHeight, 1754);
    const auto words = texts(page);
    EXPECT_EQ(countOf(words, "not yet"), 62);
    EXPECT_EQ(countOf(words, "Chalkdots: the letters of Child 1"), 1);
    for (Category category : kCategories)
        for (int i = 0; i < characterCount(category); ++i) EXPECT_EQ(countOf(words, characterName(category, i)), 1);
}

TEST(ProgressPicture, CellsSayTheHighestStepAndTheTries) {
    const practice::ProgressBook book = fixtureBook();
    const auto words = texts(grownups::progressPicture(book.children[0], "Child 1"));
    EXPECT_EQ(countOf(words, "from memory\n7 tries"), 1);  // A
    EXPECT_EQ(countOf(words, "traced\n3 tries"), 1);       // B
    EXPECT_EQ(countOf(words, "faded guide\n4 tries"), 1);  // X
    EXPECT_EQ(countOf(words, "faded guide\n6 tries"), 1);  // 10
    // Four of the 62 characters have progress, which leaves 58.
    EXPECT_EQ(countOf(words, "not yet"), 58);
}

TEST(ProgressPicture, WhoItIsComesFromTheNameOrTheNumberButTheFileNameNeverHoldsAName) {
    practice::ProgressBook book;
    // The middle child has a name and the others none, so they are called by their place counted
    // from 1: index 2 is "Child 3".
    book.children.resize(3);
    book.children[1].name = "Ann/../<b>Lee</b>";
    EXPECT_EQ(grownups::childCaption(book, 0), "Child 1");
    EXPECT_EQ(grownups::childCaption(book, 1), "Ann/../<b>Lee</b>");
    EXPECT_EQ(grownups::childCaption(book, 2), "Child 3");
    // The file name is made from the index alone, so the slashes and dots in this child's name
    // have no way into a path.
    EXPECT_EQ(grownups::pictureFileName(1), "chalkdots-progress-child-2.png");
    // The name is shown as it was typed: words on a page, never markup.
    const auto words = texts(grownups::progressPicture(book.children[1], grownups::childCaption(book, 1)));
    EXPECT_EQ(countOf(words, "Chalkdots: the letters of Ann/../<b>Lee</b>"), 1);
}

TEST(ProgressPicture, AScribbleStaysInsideItsOwnCell) {
    const practice::ProgressBook book = fixtureBook();
    const engine::DrawList page = grownups::progressPicture(book.children[0], "Child 1");
    PageBox x = grownups::pictureLetterArea(Category::UPPER, 23);
    const PageBox a = grownups::pictureLetterArea(Category::UPPER, 0);
    // The clip holds the middle of the line, while the vertices lie on its edges and may stand out
    // a little.
    const float slack = 3;  // the ink's half width, its round ends
    int inkVertices = 0;
    for (const engine::DrawItem& item : page.items)
        for (const engine::DrawVertex& v : item.vertices) {
            // Only vertices in the ink's own colour are looked at; frames and faint models are
            // drawn in others and would fail the test.
            if (!(v.color == grownups::kPictureInk)) continue;
            ++inkVertices;
            // Draw list positions count y up from the bottom, page boxes count it down from the
            // top: a vertex at y = 1700 is 54 from the top of a page 1754 high.
            const engine::Vec2 p{v.position.x, static_cast<float>(grownups::kPictureHeight) - v.position.y};
            const bool inX = p.x >= x.left - slack && p.x <= x.left + x.width + slack && p.y >= x.top - slack &&
                             p.y <= x.top + x.height + slack;
            const bool inA = p.x >= a.left - slack && p.x <= a.left + a.width + slack && p.y >= a.top - slack &&
                             p.y <= a.top + a.height + slack;
            // A and X are the only characters with kept ink, so ink anywhere else means the
            // scribble got out.
            EXPECT_TRUE(inX || inA) << "ink at " << p.x << "," << p.y;
        }
    // Without this the loop would also pass on a page with no ink at all.
    EXPECT_GT(inkVertices, 100) << "the two tries are drawn";
}

// ---- Pixels ----

TEST(ProgressPicturePixels, TheTryIsDrawnInItsCellOverTheFaintModel) {
    const Pixels page = decode(paint(fixtureBook()));
    // These are ASSERTs because at() below reads straight into the bytes and needs a page of the
    // full size.
    ASSERT_EQ(page.width, 1240);
    ASSERT_EQ(page.height, 1754);
    // This point lies on A's kept line and above every capital's model, so only a kept try can
    // colour it.
    const engine::Vec2 above{-2.5f, 4.3f};
    EXPECT_TRUE(isInk(page.at(grownups::picturePoint(Category::UPPER, 0, above)))) << "A's kept try";
    EXPECT_TRUE(isPaper(page.at(grownups::picturePoint(Category::UPPER, 1, above)))) << "B has no written try";
    EXPECT_TRUE(isPaper(page.at(grownups::picturePoint(Category::NUMBERS, 9, above)))) << "10's try lost its ink";
    // A model point of C, never practised: grey, neither paper nor ink.
    const StrokePoint c = letterStrokes(Category::UPPER, 2)[0][2];
    const SDL_Color model = page.at(grownups::picturePoint(Category::UPPER, 2, {c.x, c.y}));
    EXPECT_FALSE(isPaper(model) || isInk(model));
    // The grey has to stay light enough for a child's ink to stand out over it.
    EXPECT_GT(model.r, 150) << "faint";
}

TEST(ProgressPicturePixels, AnEmptyProgressHasNoInkAnywhereInTheLetterAreas) {
    const Pixels page = decode(paint(practice::ProgressBook{}));
    ASSERT_EQ(page.width, 1240);
    const engine::Vec2 above{-2.5f, 4.3f};
    // The same spot is inked when A has its try, so this shows that the ink there came from the
    // try and not from the page itself.
    for (Category category : kCategories)
        for (int i = 0; i < characterCount(category); ++i)
            EXPECT_TRUE(isPaper(page.at(grownups::picturePoint(category, i, above)))) << characterName(category, i);
}

TEST(ProgressPicturePixels, ChoosingAChildThatIsNotThereOrAPageTooLargeSaysWhy) {
    engine::SdlPagePainter painter(CHALKDOTS_ASSET_DIR, kFont);
    std::string png, why;
    // The child is an index from 0 and the message counts from 1, so 2 is refused as "child 3". A
    // new book keeps one child.
    EXPECT_FALSE(grownups::progressPicturePng(practice::ProgressBook{}, 2, painter, png, why));
    EXPECT_EQ(why, "there is no child 3: this device keeps progress for 1 child");
    engine::DrawList huge;
    // A page 100000 wide is refused with a reason, and png is left empty rather than holding part
    // of a picture.
    huge.view.screenWidth = 100000;
    EXPECT_FALSE(painter.paintPng(huge, png, why));
    EXPECT_NE(why.find("cannot be drawn"), std::string::npos) << why;
    EXPECT_TRUE(png.empty());
    engine::SdlPagePainter fontless(CHALKDOTS_ASSET_DIR, "");
    // -1 picks a child that is there, so this refusal comes from the painter and passes through
    // with its reason.
    EXPECT_FALSE(grownups::progressPicturePng(practice::ProgressBook{}, -1, fontless, png, why));
    EXPECT_NE(why.find("no font"), std::string::npos) << why;
}

// ---- The one-shot command's files ----

class PictureFiles : public ::testing::Test {
protected:
    PictureFiles() {
        char pattern[] = "/tmp/progress_pictureXXXXXX";
        dir = mkdtemp(pattern);
        // Only the path is set and no file is made. writeProgressPicture looks for the progress
        // beside it, so the first picture is drawn with nothing saved.
        settings = (dir / "settings.txt").string();
    }
    ~PictureFiles() override { fs::remove_all(dir); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the command's own path from the progress file to the picture on disk, with the real
    // painter. why is filled when it returns false.
    bool write(const std::string& file, int child, std::string& why) {
        engine::SdlPagePainter painter(CHALKDOTS_ASSET_DIR, kFont);
        return grownups::writeProgressPicture(settings, file, child, painter, why);
    }
    fs::path dir;
    std::string settings;
};

TEST_F(PictureFiles, NoProgressYetGivesAPageOfNotYetAndTheChildPlayingIsTheDefault) {
    std::string why;
    ASSERT_TRUE(write((dir / "none.png").string(), -1, why)) << why;
    EXPECT_EQ(decode(read(dir / "none.png")).width, 1240);
    EXPECT_FALSE(fs::exists(practice::ProgressStore::pathBeside(settings))) << "reading makes no progress file";

    practice::ProgressBook book = fixtureBook();
    book.children.resize(2);
    // With -1 the page shows child 2, who has no tries, so the spot on A's line stays paper.
    // Asking for child 0 shows the ink.
    book.current = 1;  // the second child plays; the first holds the try
    // The temporary stream closes at the end of the statement, so the progress is complete on disk
    // before the picture is made from it.
    std::ofstream(practice::ProgressStore::pathBeside(settings)) << practice::progressJson(book);
    ASSERT_TRUE(write((dir / "playing.png").string(), -1, why)) << why;
    ASSERT_TRUE(write((dir / "first.png").string(), 0, why)) << why;
    const engine::Vec2 above = grownups::picturePoint(Category::UPPER, 0, {-2.5f, 4.3f});
    EXPECT_TRUE(isPaper(decode(read(dir / "playing.png")).at(above)));
    EXPECT_TRUE(isInk(decode(read(dir / "first.png")).at(above)));
}

TEST_F(PictureFiles, ABadPathOrADamagedProgressFileWritesNothingAndSaysWhy) {
    std::string why;
    EXPECT_FALSE(write((dir / "no-such-folder" / "p.png").string(), -1, why));
    EXPECT_NE(why.find("cannot write the picture"), std::string::npos) << why;
    // The system's own reason has to reach the user, not only that writing failed.
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;

    const std::string progress = practice::ProgressStore::pathBeside(settings);
    // JSON cut off after its first entry, so it cannot be read as progress.
    std::ofstream(progress) << "{\"format\":\"chalkdots-progress\",";
    EXPECT_FALSE(write((dir / "p.png").string(), -1, why));
    EXPECT_NE(why.find("damaged"), std::string::npos) << why;
    // The progress is judged before the picture is written, so no blank page is left that could
    // pass for a child without progress.
    EXPECT_FALSE(fs::exists(dir / "p.png"));
    EXPECT_EQ(read(progress), "{\"format\":\"chalkdots-progress\",") << "left as it was, not set aside";
}

// ---- The corner's button ----

// The desktop's way of handing a file over, into a test folder; tells the type it was given.
class UserFiles : public engine::PlatformServices {
public:
    bool openUrl(const std::string&) override { return false; }
    engine::UserFileOutcome saveUserFile(const std::string& name, const std::string& mime, const std::string& bytes) override {
        savedMime = mime;
        // Writing goes through the engine's own file saving, so the files and the failure words in
        // these tests are real; only the folder is chosen here.
        return engine::saveUserFileIn(folder, name, bytes);
    }
    std::string folder, savedMime;
};

// Runs the real game with a settings store and a place for files in a temporary folder. The
// painter is a member but is not provided here, so that a test can first see the button without
// one. toProgressPage() walks to the page as a grown-up would, and status() reads the words the
// button leaves.
class PictureButton : public RealGame<> {
protected:
    PictureButton() {
        char pattern[] = "/tmp/picture_buttonXXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "docs");
        files.folder = (dir / "docs").string();
        settings = std::make_unique<engine::SettingsStore>((dir / "settings.txt").string());
        // The store is provided by reference and stays owned by this fixture, so it must be
        // withdrawn before it is destroyed.
        engine.provide<engine::SettingsStore>(*settings);
        engine.provide<engine::PlatformServices>(files);
    }
    ~PictureButton() override {
        // The engine belongs to the base class and outlives the members of this one. Withdrawing
        // first keeps it from holding a painter, files or store that are already gone.
        engine.withdraw<engine::PagePainter>();
        engine.withdraw<engine::PlatformServices>();
        engine.withdraw<engine::SettingsStore>();
        settings.reset();
        fs::remove_all(dir);
    }
    // From the menu through the gate to the progress page. An ASSERT that fails here returns only
    // from this helper; the calling test goes on.
    void toProgressPage() {
        engine.startAt(0);
        ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
        platform.runFrames(1);
        tap("Btn_GrownUps");
        engine::GameObject* o = engine.world().find("GrownUpGate");
        auto* gate = o ? o->GetComponent<app::GrownUpGate>() : nullptr;
        ASSERT_NE(gate, nullptr);
        // The gate's sum is typed digit by digit, tens first: 14 taps Key_1, then Key_4. This
        // needs a sum of two digits.
        const std::string sum = std::to_string(gate->sum());
        tap("Key_" + sum.substr(0, 1));
        tap("Key_" + sum.substr(1, 1));
        platform.runFrames(2);
        ASSERT_EQ(engine.activeSceneName(), "GrownUps");
        tap("Btn_Progress");
    }
    std::string status() const {
        engine::GameObject* o = engine.world().find("PictureStatus");
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // "?" stands for a page without the status label, so it cannot be mistaken for a label
        // that is there and empty.
        return t ? t->text : "?";
    }
    fs::path dir;
    UserFiles files;
    std::unique_ptr<engine::SettingsStore> settings;
    engine::SdlPagePainter painter{CHALKDOTS_ASSET_DIR, kFont};
};

TEST_F(PictureButton, ATapHandsOverThePictureOfTheChildPlaying) {
    {
        // The block ends this store before the game starts, so the game finds the progress on disk
        // and no second store is open on the same file.
        practice::ProgressStore progress(practice::ProgressStore::pathBeside(settings->path()));
        progress.replace(fixtureBook());
    }
    // Provided before the tap, since without a painter the button only says that it cannot draw.
    engine.provide<engine::PagePainter>(painter);
    toProgressPage();
    tap("Btn_ProgressPicture");
    // The fixture's first child is the one playing, so the file is named for child 1.
    const fs::path file = dir / "docs" / "chalkdots-progress-child-1.png";
    ASSERT_TRUE(fs::exists(file)) << status();
    EXPECT_EQ(files.savedMime, "image/png");
    EXPECT_NE(status().find("saved as " + file.string()), std::string::npos) << status();
    EXPECT_NE(status().find("handwriting"), std::string::npos) << "says what the picture holds";
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const Pixels page = decode(bytes.str());
    EXPECT_TRUE(isInk(page.at(grownups::picturePoint(Category::UPPER, 0, {-2.5f, 4.3f}))));
    tap("Btn_Settings");
    tap("Btn_Progress");
    // Leaving the page and coming back clears the words. The label must still be there, as a
    // missing one would read "?".
    EXPECT_EQ(status(), "") << "the words go with the page";
}

TEST_F(PictureButton, WithoutAnOffscreenPainterOrAPlaceForFilesTheButtonSaysSoAndWritesNothing) {
    // The fixture provides no painter, so the first tap must end in words and not in a file.
    toProgressPage();
    tap("Btn_ProgressPicture");
    EXPECT_NE(status().find("cannot be drawn here"), std::string::npos) << status();
    // The page stays open while the painter is added. The second tap gets as far as writing, so
    // the button looks for a painter when it is tapped, not when the page is built.
    engine.provide<engine::PagePainter>(painter);
    files.folder = (dir / "gone").string();  // a folder that is not there
    tap("Btn_ProgressPicture");
    // rfind with position 0 asks whether the status begins with these words; the path and the
    // reason follow them.
    EXPECT_EQ(status().rfind("No picture: cannot write ", 0), 0u) << status();
    // The folder used at the start is still empty, so neither tap left a file there.
    EXPECT_TRUE(fs::is_empty(dir / "docs"));
}

}  // namespace
