// Sections: the page's layout · drawing pieces (rectangles, lines cut to a box, words) ·
// one character's box · the page.
#include "grownups/progress_picture.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/text_file.h"
#include "engine/render/line_renderer.h"
#include "engine/settings/atomic_file.h"
#include "grownups/findings.h"
#include "grownups/keep_file.h"
#include "tracing/practice/child_name.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

// ---- The page's layout (pixels, y down) ----

constexpr float kMargin = 60;
constexpr int kColumns = 7;
constexpr float kColumnPitch = (kPictureWidth - 2 * kMargin) / kColumns;  // 160
// A box is kGap smaller than its pitch both ways, so it measures 152 by 122.
constexpr float kRowPitch = 130;
constexpr float kGap = 8;                     // between two boxes
constexpr float kTitleTop = 36, kTitleHeight = 84;
constexpr float kGroupsTop = kTitleTop + kTitleHeight;
constexpr float kHeaderHeight = 40, kGroupGap = 14;
constexpr float kLetterAreaHeight = 70;       // the rest of a box holds its words
constexpr float kLegendHeight = 130;

// Every character is drawn at one scale in one frame of the tracing scene's world, as the
// child saw them: capitals, small letters with their descenders, and numbers all fit.
constexpr float kWorldLeft = -3.6f, kWorldRight = 3.6f, kWorldBottom = -2.3f, kWorldTop = 4.5f;

// Rounds up, so a part-filled row counts in full: 26 characters give (26 + 6) / 7 = 4 rows, 10
// give 2.
int rowsOf(Category category) { return (characterCount(category) + kColumns - 1) / kColumns; }

// Adds up the height of the groups that come before this one in kCategories, so that array's order
// is the order down the page.
float groupTop(Category category) {
    float top = kGroupsTop;
    for (Category c : kCategories) {
        if (c == category) break;
        top += kHeaderHeight + static_cast<float>(rowsOf(c)) * kRowPitch + kGroupGap;
    }
    return top;
}

// The legend starts where a further group would. With 26, 26 and 10 characters the groups begin at
// 120, 694 and 1268 and the legend at 1582; its 130 pixels end at 1712, inside the page's 1754.
// One more row of characters would push it over the foot.
float legendTop() {
    const Category last = kCategories[std::size(kCategories) - 1];
    return groupTop(last) + kHeaderHeight + static_cast<float>(rowsOf(last)) * kRowPitch + kGroupGap;
}

const char* groupTitle(Category category) {
    switch (category) {
        case Category::UPPER: return "Capital letters";
        case Category::LOWER: return "Small letters";
        case Category::NUMBERS: return "Numbers 1 to 10";
    }
    return "";
}

// ---- Colours: shades of grey and a near-black ink, so a black and white print keeps them apart ----

const engine::Color kPaper = engine::Color::white();
const engine::Color kWords{0.1f, 0.1f, 0.12f, 1};
const engine::Color kFrame{0.55f, 0.55f, 0.58f, 1};
const engine::Color kModel{0.82f, 0.82f, 0.85f, 1};
constexpr float kModelWidth = 7, kInkWidth = 3.2f, kFrameWidth = 1.5f;

// ---- Drawing pieces ----

class Page {
public:
    // The view has the page's own pixel size, and up() flips against the same height; if the two
    // differed, everything would shift up or down.
    Page() {
        frame_.view.screenWidth = kPictureWidth;
        frame_.view.screenHeight = kPictureHeight;
        frame_.view.background = kPaper;
    }

    // Two triangles that share the diagonal from the top left a to the bottom right c.
    void rectangle(const PageBox& box, engine::Color colour) {
        const engine::Vec2 a = up({box.left, box.top}), c = up({box.left + box.width, box.top + box.height});
        const engine::Vec2 b{c.x, a.y}, d{a.x, c.y};
        engine::DrawItem& item = triangles();
        for (engine::Vec2 p : {a, b, c, a, c, d}) item.vertices.push_back({p, colour, {}});
    }

    // The four bars lie inside the box, so a frame adds nothing to its size. They overlap at the
    // corners, which would show with a translucent colour.
    void outline(const PageBox& box, float width, engine::Color colour) {
        rectangle({box.left, box.top, box.width, width}, colour);
        rectangle({box.left, box.top + box.height - width, box.width, width}, colour);
        rectangle({box.left, box.top, width, box.height}, colour);
        rectangle({box.left + box.width - width, box.top, width, box.height}, colour);
    }

    // A round-ended line through page points; the pieces of it outside `clip` are left out,
    // so a scribble never runs into the boxes beside it.
    void line(const std::vector<engine::Vec2>& points, float width, engine::Color colour, const PageBox& clip) {
        // The run of joined points inside the clip so far; flush draws it as one polyline and
        // starts afresh, so two visible runs are not joined across the gap between them.
        std::vector<engine::Vec2> piece;
        auto flush = [&] {
            if (!piece.empty()) {
                std::vector<engine::Vec2> screen;
                for (engine::Vec2 p : piece) screen.push_back(up(p));
                engine::appendPolyline(triangles().vertices, screen, {width, width, colour, colour});
            }
            piece.clear();
        };
        // A stroke of one point has no segment for the loop below, so a dot is handled here and
        // drawn if it lies in the clip.
        if (points.size() == 1 && clip.contains(points[0])) piece.push_back(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto cut = clipSegment(points[i - 1], points[i], clip);
            if (!cut) {
                flush();
                continue;
            }
            // Start a new run unless this segment begins exactly where the last one ended. The
            // exact comparison works because clipSegment hands back an uncut end point unchanged.
            if (piece.empty() || !(piece.back() == cut->first)) {
                flush();
                piece.push_back(cut->first);
            }
            piece.push_back(cut->second);
            // With a clip from 0 to 10, a line from (5,5) to (15,5) and back is cut at (10,5): the
            // first run ends here and the way back starts a second one.
            if (!(cut->second == points[i])) flush();  // it left the box here
        }
        flush();
    }

    void words(const std::string& text, const PageBox& box, float size, engine::DrawItem::Align align,
               engine::DrawItem::VAlign valign = engine::DrawItem::VAlign::Middle) {
        engine::DrawItem item;
        item.kind = engine::DrawItem::Kind::Text;
        item.space = engine::DrawSpace::Screen;
        item.runs.push_back({text, kWords});
        // The flip turns the box's lower edge into the smaller y, so the bottom left is the
        // minimum. The title's box, top 36 and height 84, becomes y 1634 to 1718.
        item.boxMin = up({box.left, box.top + box.height});
        item.boxMax = up({box.left + box.width, box.top});
        item.fontSize = size;
        item.align = align;
        item.valign = valign;
        frame_.items.push_back(std::move(item));
    }

    // Moves the frame out, so this has to be the last call on a page.
    engine::DrawList take() { return std::move(frame_); }

private:
    // The engine's screen space has y up from the bottom left.
    static engine::Vec2 up(engine::Vec2 p) { return {p.x, static_cast<float>(kPictureHeight) - p.y}; }

    // Shapes drawn one after another share an item, while words in between start a new one, which
    // keeps the list in call order. A new item's kind is left at its default, and the check relies
    // on that being Triangles. Use the reference before adding another item, as the list may move
    // its contents when it grows.
    engine::DrawItem& triangles() {
        if (frame_.items.empty() || frame_.items.back().kind != engine::DrawItem::Kind::Triangles) {
            engine::DrawItem item;
            item.space = engine::DrawSpace::Screen;
            frame_.items.push_back(std::move(item));
        }
        return frame_.items.back();
    }

    // Liang-Barsky: the part of the segment a-b inside the box, if any.
    static std::optional<std::pair<engine::Vec2, engine::Vec2>> clipSegment(engine::Vec2 a, engine::Vec2 b,
                                                                           const PageBox& box) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        float t0 = 0, t1 = 1;
        // One entry a side: left, right, top, bottom. The point at fraction t along the segment is
        // on the inner side when t * p[i] <= q[i].
        const float p[4] = {-dx, dx, -dy, dy};
        const float q[4] = {a.x - box.left, box.left + box.width - a.x, a.y - box.top, box.top + box.height - a.y};
        for (int i = 0; i < 4; ++i) {
            // The segment runs parallel to this side, so it lies wholly within or wholly beyond
            // it. A segment of no length takes this branch for all four sides and is kept whole if
            // its point is inside.
            if (p[i] == 0) {
                if (q[i] < 0) return std::nullopt;
                continue;
            }
            const float t = q[i] / p[i];
            // A negative p means the segment comes in across this side, which can only raise the
            // start; a positive one means it goes out, which can only lower the end. Once the
            // start passes the end nothing is left.
            if (p[i] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return std::nullopt;
        }
        // An end that was not cut is returned as it came, not recomputed, because rounding would
        // break the exact comparisons in line().
        const engine::Vec2 from = t0 > 0 ? a + engine::Vec2{dx, dy} * t0 : a;
        const engine::Vec2 to = t1 < 1 ? a + engine::Vec2{dx, dy} * t1 : b;
        return std::pair{from, to};
    }

    engine::DrawList frame_;
};

// ---- One character's box ----

// The newest written try that still has its ink (the oldest ink is dropped first when the
// file grows, so this is the last try unless none kept any).
const practice::KeptTry* lastInkedTry(const practice::CharacterProgress* p) {
    // Null stands for a character without a record, and is passed on as no ink.
    if (!p) return nullptr;
    for (auto t = p->last.rbegin(); t != p->last.rend(); ++t)
        if (!t->strokes.empty()) return &*t;
    return nullptr;
}

// Appends the frame, the model, the ink and then the words, in that order. The ink has to follow
// the model, since both cover the same area and the thinner ink belongs on top.
void drawCell(Page& page, Category category, int index, const practice::CharacterProgress* progress) {
    const PageBox box = pictureCell(category, index);
    const PageBox area = pictureLetterArea(category, index);
    page.outline(box, kFrameWidth, kFrame);

    const LetterStrokes& model = letterStrokes(category, index);
    for (const Stroke& stroke : model) {
        std::vector<engine::Vec2> points;
        // Model and ink go through the same picturePoint, so the child's writing sits on the model
        // just as far off as it was written.
        for (const StrokePoint& p : stroke) points.push_back(picturePoint(category, index, {p.x, p.y}));
        page.line(points, kModelWidth, kModel, area);
    }
    if (const practice::KeptTry* kept = lastInkedTry(progress)) {
        for (const std::vector<practice::KeptPoint>& stroke : kept->strokes) {
            std::vector<engine::Vec2> points;
            // Kept points are whole hundredths of a world unit: a stored 250 is 2.5.
            for (const practice::KeptPoint& p : stroke)
                points.push_back(picturePoint(category, index, {static_cast<float>(p.x) / 100.0f, static_cast<float>(p.y) / 100.0f}));
            page.line(points, kInkWidth, kPictureInk, area);
        }
    }
    page.words(characterName(category, index), {box.left + 6, box.top + 2, 40, 28}, 22, engine::DrawItem::Align::Left);

    // The steps passed as a ladder of four squares up the right edge, filled up to the
    // highest: a glance down the page finds what is done.
    const int passed = progress ? std::clamp(progress->passed, 0, practice::kSteps) : 0;
    constexpr float kSquare = 11, kSquareGap = 4;
    for (int step = 0; step < practice::kSteps; ++step) {
        // Step 0 gets the lowest square. With four steps it starts 49 pixels below the area's top
        // and the last step 4 below, so the ladder ends at 60, within the area's 70.
        const float top = area.top + 4 + static_cast<float>(practice::kSteps - 1 - step) * (kSquare + kSquareGap);
        // The square spans 135 to 146 from the box's left edge; the letter area ends at 130, so
        // ink clipped to it keeps clear of the ladder.
        const PageBox square{box.left + box.width - 6 - kSquare, top, kSquare, kSquare};
        if (step < passed) page.rectangle(square, kWords);
        else page.outline(square, 1.5f, kFrame);
    }

    int tries = 0;
    if (progress)
        for (int t : progress->tries) tries += t;
    // A record with no step passed still gets its two lines; "not yet" is for a character that has
    // no record at all.
    const std::string words = progress ? passedStepWords(progress->passed) + "\n" + triesWords(tries) : "not yet";
    // The words take what is left under the letter area: it ends 74 pixels down the 122 pixel box,
    // which leaves 47 after the one pixel kept free at the bottom.
    const float wordsTop = area.top + area.height;
    page.words(words, {box.left + 2, wordsTop, box.width - 4, box.top + box.height - wordsTop - 1}, 15,
               engine::DrawItem::Align::Center);
}

}  // namespace

// ---- The page ----

PageBox pictureCell(Category category, int index) {
    // Index 9 is row 1, column 2. Among the capitals, whose group starts at 120, its box has its
    // left at 60 + 320 + 4 = 384 and its top at 120 + 40 + 130 + 4 = 294.
    const int row = index / kColumns, column = index % kColumns;
    const float top = groupTop(category) + kHeaderHeight + static_cast<float>(row) * kRowPitch;
    const float left = kMargin + static_cast<float>(column) * kColumnPitch;
    return {left + kGap / 2, top + kGap / 2, kColumnPitch - kGap, kRowPitch - kGap};
}

PageBox pictureLetterArea(Category category, int index) {
    const PageBox cell = pictureCell(category, index);
    return {cell.left + 4, cell.top + 4, cell.width - 8 - 18, kLetterAreaHeight};  // the ladder to its right
}

engine::Vec2 picturePoint(Category category, int index, engine::Vec2 world) {
    const PageBox area = pictureLetterArea(category, index);
    // The smaller ratio keeps the proportions and fits both ways. The area is 126 by 70 and the
    // world frame 7.2 by 6.8, so the height decides: about 10.3 pixels a unit, whatever the
    // character.
    const float scale = std::min(area.width / (kWorldRight - kWorldLeft), area.height / (kWorldTop - kWorldBottom));
    const float centreX = (kWorldLeft + kWorldRight) / 2, centreY = (kWorldBottom + kWorldTop) / 2;
    // The frame's centre, world (0, 1.1), lands on the area's centre. The y term is subtracted
    // because the world's y goes up and the page's down.
    return {area.left + area.width / 2 + (world.x - centreX) * scale, area.top + area.height / 2 - (world.y - centreY) * scale};
}

std::string childCaption(const practice::ProgressBook& book, int child) {
    // An index outside the book is allowed here: it is captioned from an empty name and its
    // number.
    const bool known = child >= 0 && child < static_cast<int>(book.children.size());
    return practice::shownName(known ? book.children[static_cast<std::size_t>(child)].name : "", child);
}

std::string pictureFileName(int child) { return "chalkdots-progress-child-" + std::to_string(child + 1) + ".png"; }

engine::DrawList progressPicture(const practice::ChildProgress& child, const std::string& caption) {
    Page page;
    const std::string title = "Chalkdots: the letters of " + caption;
    // The fixed words take 26 bytes, so a caption of more than 22 gets the smaller size. size()
    // counts bytes, so accented letters in UTF-8 reach the limit sooner.
    page.words(title, {kMargin, kTitleTop, kPictureWidth - 2 * kMargin, kTitleHeight}, title.size() > 48 ? 28 : 38,
               engine::DrawItem::Align::Left);
    for (Category category : kCategories) {
        page.words(groupTitle(category), {kMargin, groupTop(category), kPictureWidth - 2 * kMargin, kHeaderHeight}, 24,
                   engine::DrawItem::Align::Left, engine::DrawItem::VAlign::Bottom);
        for (int i = 0; i < characterCount(category); ++i) {
            // find() adds nothing to the child's record; a character missing from it still gets
            // its box, with a null progress.
            const auto found = child.characters.find({category, i});
            drawCell(page, category, i, found == child.characters.end() ? nullptr : &found->second);
        }
    }
    page.words("In each box the character is drawn faint, as the game shows it, with the child's last try written "
               "from memory over it in dark ink (no ink: no such try yet). The four squares up its right side fill "
               "from the bottom with the steps passed: watched, traced, faded guide, from memory. Under it the highest "
               "step passed in words, and the tries of every step together.",
               {kMargin, legendTop(), kPictureWidth - 2 * kMargin, kLegendHeight}, 18, engine::DrawItem::Align::Left,
               engine::DrawItem::VAlign::Top);
    return page.take();
}

bool progressPicturePng(const practice::ProgressBook& book, int child, engine::PagePainter& painter, std::string& png,
                        std::string& why) {
    // Any negative number means the child playing, not just -1. The range check comes after, so a
    // book without children, or with a current child outside its list, is refused too.
    if (child < 0) child = book.current;
    const int children = static_cast<int>(book.children.size());
    if (child < 0 || child >= children)
        return why = "there is no child " + std::to_string(child + 1) + ": this device keeps progress for " +
                     std::to_string(children) + (children == 1 ? " child" : " children"),
               false;
    const engine::DrawList page = progressPicture(book.children[static_cast<std::size_t>(child)], childCaption(book, child));
    // The painter writes its reason into why, which is then put behind the general words; the
    // comma form assigns first and returns false.
    if (!painter.paintPng(page, png, why)) return why = "the picture could not be drawn: " + why, false;
    return true;
}

bool writeProgressPicture(const std::string& settingsPath, const std::string& file, int child, engine::PagePainter& painter,
                          std::string& why) {
    practice::ProgressBook book;
    // Here the reader's own reason comes first and the consequence is added to it.
    if (!readProgressBeside(settingsPath, book, why)) return why += "; no picture was written", false;
    std::string png, problem;
    // The whole PNG is in memory before the file is touched, so a failed drawing leaves an earlier
    // picture as it was. The reason is already in why.
    if (!progressPicturePng(book, child, painter, png, why)) return false;
    if (!engine::writeFileAtomically(file, png, problem)) return why = "cannot write the picture: " + problem, false;
    return true;
}

}  // namespace grownups
