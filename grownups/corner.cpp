/*
 * Runs the corner's pages by switching scene objects on and off and refilling their labels from
 * the settings and progress stores. A tap on a setting writes the next value and then refreshes,
 * so the labels show what the store holds. Opening a settings, progress or keep page first closes
 * any replay. Stores and scene objects are looked up at each use, and a missing one leaves its
 * part undone.
 */
#include "grownups/corner.h"

#include "app/calm_screen.h"
#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "grownups/corner_settings.h"
#include "grownups/findings.h"
#include "grownups/keep_controls.h"
#include "grownups/picture_controls.h"
#include "grownups/shown_text.h"
#include "grownups/try_replay.h"

namespace grownups {

namespace practice = tracing::practice;

namespace {

// An empty handle, or one whose object is gone, is passed over.
void setActive(const engine::ObjectHandle& h, bool active) {
    if (engine::GameObject* o = h.get()) o->SetActive(active);
}

}  // namespace

engine::SettingsStore* Corner::settings() const { return engine().service<engine::SettingsStore>(); }

// The progress file is read afresh each time the corner opens (a tracing scene may have
// written it since), through the run's store when the start-up offers one.
void Corner::Awake() {
    // The corner opens its own store only when no shared one exists and the settings have a path
    // to put it beside. Otherwise ownProgress_ stays null.
    if (engine().service<practice::ProgressStore>()) return;
    const engine::SettingsStore* store = settings();
    if (!store || store->path().empty()) return;
    ownProgress_ = std::make_shared<practice::ProgressStore>(practice::ProgressStore::pathBeside(store->path()),
                                                             [](std::string_view line) { engine::logWarning(line); });
    ownProgress_->setSavedListener([this] {
        if (const auto* s = settings()) s->folderWritten();
    });
}

// Asks for the shared store on every call, so one provided after Awake takes over from the
// corner's own. May return nullptr, which callers have to check.
practice::ProgressStore* Corner::progress() const {
    if (auto* shared = engine().service<practice::ProgressStore>()) return shared;
    return ownProgress_.get();
}

bool Corner::deviceWantsCalm() const { return app::deviceWantsCalm(engine()); }

void Corner::Start() {
    ShowSettings();
    ShowGroup(0);
}

void Corner::Change(std::string key) {
    const CornerSetting* setting = findCornerSetting(key);
    engine::SettingsStore* store = settings();
    if (!setting || !store) {
        engine::logWarning("grown-ups' corner: no setting '" + key + "' to change");
        return;
    }
    // The next value is counted from the one in effect, which may be a fallback or the device's
    // wish rather than a stored number.
    store->setInt(setting->key, nextValue(*store, *setting, deviceWantsCalm()));
    Refresh();
}

void Corner::Leave() { engine().loadScene("menu"); }

// Pages are told apart by the address of the member, not by handle value, so pass one of the four
// page fields itself. A copy of a handle would match none of them and hide every page.
void Corner::showPage(const engine::ObjectHandle& page) {
    for (const engine::ObjectHandle* p : {&settingsPage, &progressPage, &replayPage, &keepPage}) setActive(*p, p == &page);
    setActive(tabs, &page != &replayPage);
}

void Corner::ShowSettings() {
    // Has to come before showPage: when a replay is open, CloseTries switches to the progress
    // page, which would override the page chosen here.
    CloseTries();
    showPage(settingsPage);
    Refresh();
}

void Corner::ShowProgress() {
    CloseTries();
    showPage(progressPage);
    if (auto* pictures = GetComponent<PictureControls>()) pictures->Clear();
    Refresh();
}

void Corner::ShowKeep() {
    CloseTries();
    showPage(keepPage);
    if (auto* keep = GetComponent<KeepControls>()) keep->Refresh();
}

// A category outside the list hides all the groups.
void Corner::ShowGroup(int category) {
    for (std::size_t g = 0; g < groups.size(); ++g) setActive(groups[g], static_cast<int>(g) == category);
}

void Corner::ShowTries(int cell) {
    // Cell 203 splits into category 2, index 3; cell 300 gives category 3 and is ignored.
    const int c = cell / 100, index = cell % 100;
    if (c < 0 || c > 2 || index >= characterCount(kCategories[c])) return;
    const Category category = kCategories[c];
    // The tries are copied out of the store and handed over to the replay. With no progress
    // recorded the list stays empty, and the replay page opens all the same.
    std::vector<practice::KeptTry> tries;
    if (const practice::ProgressStore* p = progress())
        if (const practice::CharacterProgress* entry = p->character(category, index)) tries = entry->last;
    showPage(replayPage);
    if (engine::GameObject* o = replay.get())
        if (auto* r = o->GetComponent<TryReplay>()) r->Play(category, index, std::move(tries));
}

void Corner::CloseTries() {
    if (engine::GameObject* o = replay.get())
        if (auto* r = o->GetComponent<TryReplay>()) r->Stop();
    // Changes page only if the replay page is showing, so the other pages can call this at any
    // time.
    if (engine::GameObject* page = replayPage.get(); page && page->activeSelf()) showPage(progressPage);
}

// The try count is the sum over all entries of tries: 3, 2 and 2 are shown as 7. A null record,
// meaning no progress for that character, gives the dash.
std::string Corner::cellWords(const practice::CharacterProgress* p) {
    if (!p) return "-";
    int tries = 0;
    for (int t : p->tries) tries += t;
    return passedStepWords(p->passed) + "\n" + triesWords(tries);
}

void Corner::Refresh() {
    if (const engine::SettingsStore* store = settings()) {
        const std::vector<CornerSetting>& all = cornerSettings();
        // Labels and settings are paired by position, so reordering the settings table means
        // reordering settingTexts in the scene too. Stopping at the shorter list allows for a
        // scene with fewer labels.
        for (std::size_t i = 0; i < all.size() && i < settingTexts.size(); ++i)
            setText(settingTexts[i], caption(*store, all[i], deviceWantsCalm()));
        setActive(voiceWarning, voiceIsOff(*store));
    }
    const practice::ProgressStore* p = progress();
    // Counts straight on through the categories, unlike the numbers ShowTries takes: if the first
    // category has 26 characters, the second one starts at cell 26 here but at 100 there.
    std::size_t cell = 0;
    for (Category category : kCategories)
        for (int i = 0; i < characterCount(category); ++i, ++cell)
            if (cell < cellTexts.size()) setText(cellTexts[cell], cellWords(p ? p->character(category, i) : nullptr));
}

const engine::MethodTable& Corner::methods() const {
    static const auto table = engine::MethodTable::of<Corner>({
        {"Leave", &Corner::Leave},
        {"ShowSettings", &Corner::ShowSettings},
        {"ShowProgress", &Corner::ShowProgress},
        {"ShowKeep", &Corner::ShowKeep},
        {"CloseTries", &Corner::CloseTries},
        {"Refresh", &Corner::Refresh},
    });
    return table;
}

// Every handle field has to be listed here; one left out would make a cloned corner keep pointing
// at the template's object.
void Corner::remapReferences(const engine::CloneMap& map) {
    for (auto* list : {&settingTexts, &groups, &cellTexts})
        for (auto& h : *list) h = map.map(h);
    for (auto* h : {&voiceWarning, &settingsPage, &progressPage, &replayPage, &keepPage, &replay, &tabs}) *h = map.map(*h);
}

}  // namespace grownups
