// The drawing pass: particle systems and frame animators advance with game time
// (Phase::Effects); the scene and the overlays go to the Renderer (Phase::Draw).
//
//   render.install(engine); render.setRenderer(&backend);
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderSystem : public System {
public:
    using Overlay = std::function<void(Engine&, DrawList&)>;

    void install(Engine& engine);    // adds the system and provides the service: Engine::current().service<RenderSystem>()
    void uninstall(Engine& engine);
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    void addOverlay(Overlay painter) { overlays_.push_back(std::move(painter)); }  // over the scene (the user interface), in the order added
    void clearOverlays() { overlays_.clear(); }
    const DrawList& lastFrame() const { return frame_; }

    void run(Phase phase, Engine& engine) override;
    void advanceEffects(Engine& engine);  // Phase::Effects: particles and animators
    void draw(Engine& engine);            // Phase::Draw: the scene, the overlays on top, to the Renderer

    // Every enabled renderer of an active, living object, in drawing order: sorting order
    // ascending, then farther first (larger world z), then creation order.
    static void collect(World& world, DrawList& frame);

private:
    Renderer* renderer_ = nullptr;
    std::vector<Overlay> overlays_;
    DrawList frame_;
};

}  // namespace engine
