// A headless engine that draws: the render system, a recording renderer and a main
// camera at the origin, plus made-up sprites.
#pragma once

#include <cmath>

#include "engine/platform/headless/recording_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine_fixture.h"

namespace testing_support {

// Each call adds a sprite, so two calls never return the same pointer. A deque does not move its
// elements when it grows at the end, and being static it keeps them until the program ends.
inline const engine::Sprite* testSprite(int widthPx = 100, int heightPx = 100, const char* name = "square") {
    static std::deque<engine::Sprite> made;  // addresses stay valid, as the asset store's do
    made.push_back(engine::Sprite{.name = name, .key = name, .width = widthPx, .height = heightPx});
    return &made.back();
}

inline bool isFinite(const engine::DrawVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.color.r) &&
           std::isfinite(v.color.a);
}

class RenderTest : public EngineTest {
protected:
    // The camera stands at z = -10, so objects placed around z = 0 are in front of it.
    RenderTest() {
        render.install(engine);
        render.setRenderer(&recorder);
        auto& cam = world().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
    // Runs before the renderer and render system members are destroyed and while the base
    // fixture's engine still exists, so the engine is not left with a system that is gone.
    ~RenderTest() override { render.uninstall(engine); }

    engine::SpriteRenderer& spriteAt(const std::string& name, int order, float z,
                                     engine::GameObject* parent = nullptr) {
        auto& o = world().createObject(name, parent);
        o.setPosition({0, 0, z});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = testSprite();
        r.sortingOrder = order;
        return r;
    }

    // Lists the sources in the order the last recorded frame holds them, so tests can compare
    // drawing order as plain strings.
    std::vector<std::string> drawnSources() const {
        std::vector<std::string> out;
        for (const auto& item : recorder.last().items) out.push_back(item.sourcePath());
        return out;
    }

    engine::RenderSystem render;
    engine::RecordingRenderer recorder;
};

}  // namespace testing_support
