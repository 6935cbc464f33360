/*
 * Draws the playing child's progress page as a PNG, hands it to the platform for saving and
 * reports the outcome in one status text. The progress store comes from the Corner on the same
 * object, the painter and the platform from the engine's services. A missing one, a failed drawing
 * or a failed save ends the attempt with its own sentence, so a tap leaves words behind as long as
 * the status handle still leads to a text.
 */
#include "grownups/picture_controls.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/platform_services.h"
#include "engine/render/page_painter.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/progress_picture.h"

namespace grownups {

void PictureControls::say(const std::string& text) {
    if (engine::GameObject* o = status.get())
        if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void PictureControls::Clear() { say(""); }

// Handed over as the keep page's export is: the desktop's documents folder, a download in
// the browser, a headless run's scratch folder.
void PictureControls::ProgressPicture() {
    const Corner* corner = GetComponent<Corner>();
    const tracing::practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    engine::PagePainter* painter = engine().service<engine::PagePainter>();
    auto* platform = engine().service<engine::PlatformServices>();
    if (!progress) return say("No picture: this device keeps no progress.");
    if (!painter) return say("No picture: pictures cannot be drawn here.");
    if (!platform) return say("No picture: this device cannot hand files over.");
    const tracing::practice::ProgressBook& book = progress->book();
    std::string png, why;
    // The -1 makes the callee pick book.current, the same child the file name and the caption
    // below are built from.
    if (!progressPicturePng(book, -1, *painter, png, why)) return say("No picture: " + why + ".");
    const engine::UserFileOutcome out = platform->saveUserFile(pictureFileName(book.current), kMimeType, png);
    if (!out.ok) return say("No picture: " + out.message + ".");
    say("The picture of " + childCaption(book, book.current) + ": " + out.message + ". It holds the child's handwriting.");
}

// Without this a cloned object would go on writing into the original's status text.
void PictureControls::remapReferences(const engine::CloneMap& map) { status = map.map(status); }

}  // namespace grownups
