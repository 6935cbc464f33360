// The drawing pass. Phase::Effects: particle systems and frame animators advance with
// game time. Draw: every enabled renderer of an active, living object is put in
// drawing order (sorting order ascending, then farther first — larger world z — then
// creation order), the overlay painters (the user interface) add theirs on top, and
// the frame goes to the Renderer.
//
//   engine::RenderSystem render;
//   render.install(engine);            // system + service: Engine::current().service<RenderSystem>()
//   render.setRenderer(&backend);
#pragma once

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace engine {

class RenderSystem : public System {
public:
    using Overlay = std::function<void(Engine&, DrawList&)>;

    void install(Engine& engine);    // adds the system and provides the service
    void uninstall(Engine& engine);
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    void addOverlay(Overlay painter) { overlays_.push_back(std::move(painter)); }  // drawn in the order added
    void clearOverlays() { overlays_.clear(); }
    const DrawList& lastFrame() const { return frame_; }

    void run(Phase phase, Engine& engine) override;
    void advanceEffects(Engine& engine);  // Phase::Effects: particles and animators
    void draw(Engine& engine);            // Phase::Draw

    static void collect(World& world, DrawList& frame);  // the scene's items in drawing order

private:
    Renderer* renderer_ = nullptr;
    std::vector<Overlay> overlays_;
    DrawList frame_;
};

}  // namespace engine
