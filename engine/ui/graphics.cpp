/*
 * Works out what an image or a label hands to the painter: the rect a picture covers once its
 * proportions are kept, and the coloured, outlined runs of a text.
 */
#include "engine/ui/graphics.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"

namespace engine {

UIElement* Graphic::element() const { return gameObject().GetComponent<UIElement>(); }

Rect Image::drawRect(const Rect& local) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return local;
    const Vec2 size = local.size();
    if (size.x <= 0 || size.y <= 0) return local;
    const float pictureAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    Vec2 fit = size;
    // A 200x100 picture has aspect 2; in a centred 100x100 rect, 2 > 1 keeps the width and cuts
    // the height to 50, and min.y moves from -50 to -25.
    if (pictureAspect > size.x / size.y) fit.y = size.x / pictureAspect;
    else fit.x = size.y * pictureAspect;
    // The spare room is shared out by the pivot, which lies at the local origin.
    const Vec2 pivot{-local.min.x / size.x, -local.min.y / size.y};
    const Vec2 min{local.min.x + (size.x - fit.x) * pivot.x, local.min.y + (size.y - fit.y) * pivot.y};
    return {min, min + fit};
}

std::vector<TextRun> Text::runs() const {
    std::vector<TextRun> out;
    if (text.empty()) return out;
    if (!richText) {
        out.push_back({text, color, outlineTintedOnly ? Color{0, 0, 0, 0} : outlineColor});
        return out;
    }
    for (const RichTextRun& r : parseRichText(text, color)) {
        // Tinted means differing from the base colour, so a tag that names the base colour itself
        // does not count.
        const bool outlined = !outlineTintedOnly || !(r.color == color);
        out.push_back({r.text, r.color, outlined ? outlineColor : Color{0, 0, 0, 0}});
    }
    return out;
}

}  // namespace engine
