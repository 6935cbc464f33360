// The grown-ups' corner: its settings page (one control a setting, each tap writing the
// next value at once) and the way back to the menu.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class SettingsStore;
}

namespace grownups {

class Corner : public engine::Behaviour {
public:
    // --- set in the editor
    std::vector<engine::ObjectHandle> settingTexts;  // each control's words, in cornerSettings() order
    engine::ObjectHandle voiceWarning;                // shown while the voice is off

    void Start() override;
    void Change(std::string key);  // the setting's next value, written at once
    void Leave();                  // back to the menu

    void Refresh();                // every control's words from the settings

    const engine::MethodTable& methods() const override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::SettingsStore* settings() const;
    bool deviceWantsCalm() const;
};

}  // namespace grownups
