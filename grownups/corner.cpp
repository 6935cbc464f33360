#include "grownups/corner.h"

#include "engine/core/engine.h"
#include "engine/core/failure.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/platform_services.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "grownups/corner_settings.h"

namespace grownups {

engine::SettingsStore* Corner::settings() const { return engine().service<engine::SettingsStore>(); }

bool Corner::deviceWantsCalm() const {
    const auto* platform = engine().service<engine::PlatformServices>();
    return platform && platform->prefersReducedMotion();
}

void Corner::Start() { Refresh(); }

void Corner::Change(std::string key) {
    const CornerSetting* setting = findCornerSetting(key);
    engine::SettingsStore* store = settings();
    if (!setting || !store) {
        engine::logWarning("grown-ups' corner: no setting '" + key + "' to change");
        return;
    }
    store->setInt(setting->key, nextValue(*store, *setting, deviceWantsCalm()));
    Refresh();
}

void Corner::Leave() { engine().loadScene("menu"); }

void Corner::Refresh() {
    const engine::SettingsStore* store = settings();
    if (!store) return;
    const std::vector<CornerSetting>& all = cornerSettings();
    for (std::size_t i = 0; i < all.size() && i < settingTexts.size(); ++i)
        if (engine::GameObject* o = settingTexts[i].get())
            if (auto* text = o->GetComponent<engine::Text>()) text->text = caption(*store, all[i], deviceWantsCalm());
    if (engine::GameObject* warning = voiceWarning.get()) warning->SetActive(voiceIsOff(*store));
}

const engine::MethodTable& Corner::methods() const {
    static const auto table = engine::MethodTable::of<Corner>({
        {"Leave", &Corner::Leave},
        {"Refresh", &Corner::Refresh},
    });
    return table;
}

void Corner::remapReferences(const engine::CloneMap& map) {
    for (auto& h : settingTexts) h = map.map(h);
    voiceWarning = map.map(voiceWarning);
}

}  // namespace grownups
