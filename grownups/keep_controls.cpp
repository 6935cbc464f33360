#include "grownups/keep_controls.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/text_file.h"
#include "engine/settings/atomic_file.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/keep_file.h"
#include "tracing/practice/child_name.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

void setText(const engine::ObjectHandle& h, const std::string& text) {
    if (engine::GameObject* o = h.get())
        if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

std::string childWords(const practice::ProgressBook& book, std::size_t i) {
    if (i >= book.children.size()) return "+ add a child";
    const std::string shown = practice::shownName(book.children[i].name, static_cast<int>(i));
    return static_cast<int>(i) == book.current ? shown + " (playing)" : shown;
}

}  // namespace

std::string KeepControls::documentsFile() {
    namespace fs = std::filesystem;
    std::error_code error;
    if (const char* docs = std::getenv("XDG_DOCUMENTS_DIR"); docs && *docs && fs::is_directory(docs, error))
        return (fs::path(docs) / kFileName).string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return kFileName;
    if (fs::is_directory(fs::path(home) / "Documents", error)) return (fs::path(home) / "Documents" / kFileName).string();
    return (fs::path(home) / kFileName).string();
}

void KeepControls::say(const std::string& text) { setText(status, text); }

void KeepControls::Start() {
    if (engine::GameObject* o = forgetConfirm.get()) o->SetActive(false);
    Refresh();
}

void KeepControls::Refresh() {
    const Corner* corner = GetComponent<Corner>();
    const practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    const practice::ProgressBook book = progress ? progress->book() : practice::ProgressBook{};
    for (std::size_t i = 0; i < childTexts.size(); ++i) {
        setText(childTexts[i], childWords(book, i));
        // One child needs no choosing: the places show once a second child is added.
        if (engine::GameObject* o = childTexts[i].get())
            if (engine::GameObject* button = o->parent()) button->SetActive(i <= book.children.size());
    }
    for (std::size_t i = 0; i < nameButtons.size(); ++i) {
        const bool named = i < book.children.size() && !book.children[i].name.empty();
        if (i < nameTexts.size()) setText(nameTexts[i], named ? "Change name" : "Give a name");
        if (engine::GameObject* o = nameButtons[i].get()) o->SetActive(i < book.children.size());
    }
}

// A page's files live in memory and in the browser's store, out of a grown-up's reach: a
// file "written" there would be lost, so the browser says so instead of pretending.
#ifdef __EMSCRIPTEN__
constexpr bool kHasDocuments = false;
#else
constexpr bool kHasDocuments = true;
#endif
constexpr const char* kNoDocuments = "In the browser there is no documents folder yet: use the desktop game's "
                                     "--export-progress and --import-progress.";

void KeepControls::Export() {
    if (!kHasDocuments) return say(kNoDocuments);
    const Corner* corner = GetComponent<Corner>();
    const engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    const practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    if (!settings || !progress) return say("Nothing to export on this device.");
    Keepsake keep;
    keep.settings = settings->values();
    keep.progress = progress->book();
    const std::string file = documentsFile();
    std::string problem;
    if (!engine::writeFileAtomically(file, keepFileText(keep), problem)) return say("Not exported: " + problem);
    say("Exported to " + file + ". It holds the children's handwriting.");
}

void KeepControls::Import() {
    if (!kHasDocuments) return say(kNoDocuments);
    Corner* corner = GetComponent<Corner>();
    engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    if (!settings || !progress) return say("Nothing can be imported on this device.");
    const std::string file = documentsFile();
    std::string text, why;
    int error = 0;
    const engine::ReadResult r = engine::readSmallFile(file, kMaxKeepFileBytes, text, error);
    if (r != engine::ReadResult::Ok)
        return say("Not imported: cannot read " + file + " (" + engine::describe(r, kMaxKeepFileBytes, error) + ").");
    Keepsake keep;
    if (!readKeepFile(text, keep, why)) return say("Not imported, nothing changed: " + why + ".");
    if (!importInto(*settings, *progress, keep, why)) return say("Not imported: " + why + ".");
    say("Imported from " + file + ": settings and progress replaced.");
    corner->Refresh();
    Refresh();
}

void KeepControls::Forget() {
    if (engine::GameObject* o = forgetConfirm.get()) o->SetActive(true);
    say("Tap again to forget every setting and all progress on this device.");
}

void KeepControls::ForgetConfirm() {
    if (engine::GameObject* o = forgetConfirm.get()) o->SetActive(false);
    Corner* corner = GetComponent<Corner>();
    engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    if (progress) progress->replace(practice::ProgressBook{});
    if (settings) settings->replaceAll({});
    say("Everything is forgotten.");
    if (corner) corner->Refresh();
    Refresh();
}

void KeepControls::ChooseChild(int child) {
    Corner* corner = GetComponent<Corner>();
    practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    if (!progress || child < 0 || child >= practice::kMaxChildren) return;
    practice::ProgressBook book = progress->book();
    if (child >= static_cast<int>(book.children.size())) {
        book.children.resize(book.children.size() + 1);
        child = static_cast<int>(book.children.size()) - 1;
    }
    book.current = child;
    progress->replace(std::move(book));
    if (corner) corner->Refresh();
    Refresh();
}

void KeepControls::remapReferences(const engine::CloneMap& map) {
    status = map.map(status);
    forgetConfirm = map.map(forgetConfirm);
    for (auto* list : {&childTexts, &nameButtons, &nameTexts})
        for (auto& h : *list) h = map.map(h);
}

}  // namespace grownups
