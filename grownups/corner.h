// The grown-ups' corner: the settings page (one control a setting, each tap writing the
// next value at once), the progress page (the 62 characters in three groups, each with
// the highest step passed and its tries; a tap replays the last written tries), and the
// way back to the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogue/characters.h"
#include "engine/core/behaviour.h"
#include "tracing/practice/progress.h"

namespace engine {
class SettingsStore;
}

namespace grownups {

class Corner : public engine::Behaviour {
public:
    // --- set in the editor
    std::vector<engine::ObjectHandle> settingTexts;  // each control's words, in cornerSettings() order
    engine::ObjectHandle voiceWarning;                // shown while the voice is off
    engine::ObjectHandle settingsPage, progressPage, replayPage, keepPage;
    engine::ObjectHandle tabs;                        // the pages' tabs: hidden during a replay
    std::vector<engine::ObjectHandle> groups;         // one a category, in kCategories order
    std::vector<engine::ObjectHandle> cellTexts;      // each character's words, categories in order
    engine::ObjectHandle replay;                      // the TryReplay's object

    void Awake() override;
    void Start() override;
    void Change(std::string key);  // the setting's next value, written at once
    void Leave();                  // back to the menu

    void ShowSettings();
    void ShowProgress();
    void ShowKeep();               // keep, move and forget; the children
    void ShowGroup(int category);  // 0 UPPER, 1 LOWER, 2 NUMBERS
    void ShowTries(int cell);      // category * 100 + index: replay its last written tries
    void CloseTries();             // back to the progress page

    void Refresh();                // every control's and cell's words

    // "from memory, 7 tries"; "–" for a character never practised.
    static std::string cellWords(const tracing::practice::CharacterProgress* progress);

    tracing::practice::ProgressStore* progress() const;  // the run's, else the corner's own

    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::SettingsStore* settings() const;
    bool deviceWantsCalm() const;
    void showPage(const engine::ObjectHandle& page);

    std::shared_ptr<tracing::practice::ProgressStore> ownProgress_;
};

}  // namespace grownups
