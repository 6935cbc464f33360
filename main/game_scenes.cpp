// Placeholder until the real scenes arrive: one scene with the main camera, its
// background colour, a title and a dot where the pointer last went down, so the window,
// input, text and screenshots can be tried end to end.
#include "main/game_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace {

class PlaceholderDrawing : public engine::System {
public:
    void draw(engine::Engine& e) override {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        list_.view = camera->view();
        list_.items.clear();
        engine::Input& in = e.input();
        if (in.pointerPressedThisFrame()) dot_ = camera->screenToWorld({in.pointerPosition().x, in.pointerPosition().y, 0}).xy();
        list_.items.push_back(square(dot_, 0.3f, {0.85f, 0.2f, 0.25f, 1}));
        engine::DrawItem title;
        title.kind = engine::DrawItem::Kind::Text;
        title.space = engine::DrawSpace::Screen;
        title.runs = {{"Chalk", {0.2f, 0.3f, 0.6f, 1}}, {"dots", {0.85f, 0.2f, 0.25f, 1}}};
        auto w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
        title.boxMin = {0, h * 0.7f};
        title.boxMax = {w, h * 0.9f};
        title.fontSize = h / 8;
        list_.items.push_back(title);
        e.provide<engine::DrawList>(list_);
    }

private:
    static engine::DrawItem square(engine::Vec2 c, float r, engine::Color color) {
        engine::DrawItem item;
        engine::Vec2 a{c.x - r, c.y - r}, b{c.x + r, c.y - r}, d{c.x + r, c.y + r}, f{c.x - r, c.y + r};
        for (engine::Vec2 p : {a, b, d, a, d, f}) item.vertices.push_back({p, color, {}});
        return item;
    }

    engine::DrawList list_;
    engine::Vec2 dot_;
};

}  // namespace

void registerGameScenes(engine::Engine& engine) {
    static PlaceholderDrawing drawing;
    engine.addSystem(drawing);
    engine.scenes().add("placeholder", [](engine::World& world) {
        engine::GameObject& camera = world.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.AddComponent<engine::Camera>().backgroundColor = {0.98f, 0.93f, 0.80f, 1};
    });
}
