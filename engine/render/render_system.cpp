/*
 * Advances effects in one phase and rebuilds the frame in the other. For a frame, draw sets the
 * view, collect sorts the world's renderables and lets them emit, the overlays append after them,
 * and the list goes to the renderer if one is set. The same frame_ is handed out as a service, so
 * its contents stay readable until the next draw clears it.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderable.h"

namespace engine {

// The frame is also offered as the DrawList service: a platform that presents on its
// own schedule (one picture per display pass) takes the latest frame from there.
void RenderSystem::install(Engine& engine) {
    engine.addSystem(*this, {Phase::Effects, Phase::Draw});
    engine.provide<RenderSystem>(*this);
    engine.provide<DrawList>(frame_);
}

void RenderSystem::uninstall(Engine& engine) {
    engine.removeSystem(*this);
    // Each service is withdrawn only while it is still this object's, so one provided since by
    // another system stays in place.
    if (engine.service<RenderSystem>() == this) engine.withdraw<RenderSystem>();
    if (engine.service<DrawList>() == &frame_) engine.withdraw<DrawList>();
}

void RenderSystem::run(Phase phase, Engine& engine) {
    if (phase == Phase::Draw) draw(engine);
    else advanceEffects(engine);
}

void RenderSystem::advanceEffects(Engine& engine) {
    const float dt = engine.clock().deltaTime;
    Random& rng = engine.random();
    engine.world().forEachActiveComponent([&](Component& c) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(&c)) {
            particles->simulate(dt, rng);
        } else if (auto* animator = dynamic_cast<Animator*>(&c)) {
            animator->step(dt);
        }
    });
}

void RenderSystem::collect(World& world, DrawList& frame) {
    struct Entry {
        const Renderable* renderer;
        int order;
        float depth;
    };
    std::vector<Entry> entries;
    world.forEachActiveComponent([&](Component& c) {
        if (auto* r = dynamic_cast<Renderable*>(&c)) entries.push_back({r, r->sortingOrder, r->depth()});
    });
    // Stable: equal order and depth keep creation order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Order outranks depth: order 0 at depth 5, then order 0 at depth 2, then order 1 at depth
        // 9.
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Entry& e : entries) e.renderer->emit(frame);
}

void RenderSystem::draw(Engine& engine) {
    frame_.clear();
    frame_.scene = engine.activeSceneIndex();
    GameObject* cameraObject = engine.world().mainCamera();
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (camera) {
        frame_.view = camera->view();
    } else {
        // Resetting the view keeps an earlier camera's values out of this frame; the screen size
        // is still filled in for the overlays and the renderer.
        frame_.view = View{};
        frame_.view.screenWidth = engine.screen().width;
        frame_.view.screenHeight = engine.screen().height;
    }
    collect(engine.world(), frame_);
    for (const Overlay& paint : overlays_) paint(engine, frame_);
    if (renderer_) renderer_->present(frame_);
}

}  // namespace engine
