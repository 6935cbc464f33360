#include "grownups/picture_controls.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/page_painter.h"
#include "engine/settings/atomic_file.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/keep_controls.h"
#include "grownups/progress_picture.h"

namespace grownups {

void PictureControls::say(const std::string& text) {
    if (engine::GameObject* o = status.get())
        if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void PictureControls::Clear() { say(""); }

// A page's files live in memory and in the browser's store, out of a grown-up's reach: a
// picture "saved" there would be lost, so the browser says so instead of pretending.
#ifdef __EMSCRIPTEN__
constexpr bool kHasDocuments = false;
#else
constexpr bool kHasDocuments = true;
#endif

void PictureControls::ProgressPicture() {
    const Corner* corner = GetComponent<Corner>();
    const tracing::practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    engine::PagePainter* painter = engine().service<engine::PagePainter>();
    if (!progress) return say("No picture: this device keeps no progress.");
    if (!painter) return say("No picture: pictures cannot be drawn here.");
    if (!kHasDocuments) return say("In the browser the picture cannot be saved yet: use the desktop game's --progress-picture.");
    const tracing::practice::ProgressBook& book = progress->book();
    std::string png, why;
    if (!progressPicturePng(book, -1, *painter, png, why)) return say("No picture: " + why + ".");
    const std::string file = KeepControls::documentsFile(pictureFileName(book.current));
    if (!engine::writeFileAtomically(file, png, why)) return say("No picture: " + why);
    say("The picture of " + childCaption(book, book.current) + " is in " + file + ". It holds the child's handwriting.");
}

void PictureControls::remapReferences(const engine::CloneMap& map) { status = map.map(status); }

}  // namespace grownups
