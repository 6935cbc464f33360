// A one-page picture of a child's progress for a teacher: portrait, the size of an A4 page
// at 150 dots an inch, readable printed in black and white. At the top who it is; then the
// 62 characters in three groups (capitals, small letters, numbers), a box each with the
// character's faint model, the child's last written try drawn over it, the highest step
// passed in words and as four little squares, and the tries; a short legend at the foot.
// It carries nothing the game does not keep: no date, no device.
//
// Pure: the page is a DrawList (screen space, y up, as the engine's frames), put into
// pixels by whoever draws offscreen (engine::PagePainter); the two functions at the end
// put the two together for the corner's button and the command line.
#pragma once

#include <string>

#include "catalogue/characters.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/page_painter.h"
#include "tracing/practice/progress.h"

namespace grownups {

constexpr int kPictureWidth = 1240, kPictureHeight = 1754;  // A4 at 150 dpi, portrait
// The child's ink: near black, so it stands out from the faint grey model in any print.
constexpr engine::Color kPictureInk{0.05f, 0.1f, 0.35f, 1};

// A rectangle on the page in pixels, from the page's top left, y down (as a PNG's rows).
struct PageBox {
    float left = 0, top = 0, width = 0, height = 0;
    bool contains(engine::Vec2 p) const { return p.x >= left && p.x <= left + width && p.y >= top && p.y <= top + height; }
};

PageBox pictureCell(Category category, int index);        // the character's box
PageBox pictureLetterArea(Category category, int index);  // where its model and ink are drawn
// Where a point in the tracing scene's world units lands on the page (y down).
engine::Vec2 picturePoint(Category category, int index, engine::Vec2 world);

// "Child 2", or the name a grown-up gave (`child` is 0-based).
std::string childCaption(const tracing::practice::ProgressBook& book, int child);
// A file name that holds no part of a name: "chalkdots-progress-child-2.png".
std::string pictureFileName(int child);

engine::DrawList progressPicture(const tracing::practice::ChildProgress& child, const std::string& caption);

// The PNG of a child's page: `child` 0-based, -1 for the one playing. False with the
// reason (no such child, the painter's) otherwise.
bool progressPicturePng(const tracing::practice::ProgressBook& book, int child, engine::PagePainter& painter,
                        std::string& png, std::string& why);
// The one-shot command: the page of the progress beside `settingsPath` (read, never
// changed) written to `file` whole or not at all.
bool writeProgressPicture(const std::string& settingsPath, const std::string& file, int child,
                          engine::PagePainter& painter, std::string& why);

}  // namespace grownups
