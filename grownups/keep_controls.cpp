#include "grownups/keep_controls.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "grownups/corner.h"
#include "grownups/keep_file.h"
#include "grownups/shown_text.h"
#include "tracing/practice/child_name.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

std::string childWords(const practice::ProgressBook& book, std::size_t i) {
    if (i >= book.children.size()) return "+ add a child";
    const std::string shown = practice::shownName(book.children[i].name, static_cast<int>(i));
    return static_cast<int>(i) == book.current ? shown + " (playing)" : shown;
}

}  // namespace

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

void KeepControls::Export() {
    const Corner* corner = GetComponent<Corner>();
    const engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    const practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    auto* platform = engine().service<engine::PlatformServices>();
    if (!settings || !progress) return say("Nothing to export on this device.");
    if (!platform) return say("Not exported: this device has no place to hand files over.");
    Keepsake keep;
    keep.settings = settings->values();
    keep.progress = progress->book();
    const engine::UserFileOutcome out = platform->saveUserFile(kFileName, kMimeType, keepFileText(keep));
    if (!out.ok) return say("Not exported: " + out.message + ".");
    say("Exported: " + out.message + ". It holds the children's handwriting.");
}

// The browser's picker answers in a later frame, when this page may be gone: the answer
// finds the controls again through a handle.
void KeepControls::Import() {
    auto* platform = engine().service<engine::PlatformServices>();
    if (!platform) return say("Not imported: this device cannot open files.");
    // Asking again cancels the earlier ask: its answer is not this page's news any more.
    const int ask = ++asks_;
    platform->openUserFile(kFileName, ".json,application/json", kMaxKeepFileBytes,
                           [self = handleAs<KeepControls>(), ask](engine::UserFileChosen chosen) {
                               KeepControls* controls = self.get();
                               if (!controls || controls->asks_ != ask) return;
                               controls->answered_ = ask;
                               controls->imported(std::move(chosen));
                           });
    if (answered_ != ask) say("Choose the Chalkdots file to import.");  // the browser's picker answers later
}

void KeepControls::imported(engine::UserFileChosen chosen) {
    using R = engine::UserFileChosen::Result;
    if (chosen.result == R::Cancelled) return say("Not imported: no file was chosen. Nothing changed.");
    if (chosen.result != R::Chosen) return say("Not imported, nothing changed: " + chosen.message + ".");
    Corner* corner = GetComponent<Corner>();
    engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    practice::ProgressStore* progress = corner ? corner->progress() : nullptr;
    if (!settings || !progress) return say("Nothing can be imported on this device.");
    Keepsake keep;
    std::string why;
    if (!readKeepFile(chosen.bytes, keep, why)) return say("Not imported, nothing changed: " + why + ".");
    if (!importInto(*settings, *progress, keep, why)) return say("Not imported: " + why + ".");
    say("Imported " + chosen.message + ": settings and progress replaced.");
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
