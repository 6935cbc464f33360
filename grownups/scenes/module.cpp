// The grown-ups' corner: one scene, and a small button in the menu behind the grown-up gate.
#include "app/module.h"
#include "grownups/scenes/scenes.h"

namespace grownups {

app::Module module() {
    app::Module m;
    m.name = "grownups";
    m.scenes = {{"GrownUps", [](engine::World& w, const app::Menu&) { buildCornerScene(w); }}};
    app::MenuEntry button{"GrownUps", "buttons/panel", nullptr, "GrownUps"};
    button.place = app::MenuEntry::Place::GrownUps;
    button.caption = "Grown-ups";
    m.menu = {button};
    return m;
}

}  // namespace grownups
