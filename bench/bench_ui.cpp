// The UI pass over a letter grid sized screen: painting every element and the pointer
// phase (settle, hit test, dispatch) that runs every frame.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"

namespace {

// A canvas with `count` buttons, each an image with a rich-text label child.
void buildGrid(engine::Engine& engine, int count) {
    // Builds the camera and the canvas first, then parents each button to the canvas and each
    // label to its button.
    engine::World& w = engine.world();
    auto& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    auto& canvas = w.createObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < count; ++i) {
        auto& b = w.createObject("letter", &canvas);
        auto& e = b.AddComponent<engine::UIElement>();
        e.sizeDelta = {40, 40};
        // Twenty columns, 40 units apart: button 0 sits at (-380, -200) and button 61, in column 1
        // of row 3, at (-340, -80).
        e.setAnchoredPosition({static_cast<float>(i % 20) * 40 - 380, static_cast<float>(i / 20) * 40 - 200});
        b.AddComponent<engine::Image>();
        // The listener does nothing, so a click would add no work of its own.
        b.AddComponent<engine::Button>().onClick.add([] {});
        auto& label = w.createObject("label", &b);
        label.AddComponent<engine::UIElement>();
        // The markup makes the label a mix of coloured and plain text.
        label.AddComponent<engine::Text>().text = "<color=red>A</color>a";
    }
}

void BM_PaintCanvas(benchmark::State& state) {
    engine::Engine engine;
    engine::UISystem ui(engine);
    buildGrid(engine, static_cast<int>(state.range(0)));
    engine::DrawList list;
    for (auto _ : state) {
        // Emptied on every pass, so each one paints a single screen's worth of items instead of
        // appending to the last.
        list.clear();
        ui.paint(engine, list);
        // Keeps the compiler from treating the painted list as unused.
        benchmark::DoNotOptimize(list.items.data());
    }
    // Counts buttons, not draw items, so the rates for 62 and 400 can be compared per button.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintCanvas)->Arg(62)->Arg(400);

void BM_PointerPhase(benchmark::State& state) {
    engine::Engine engine;
    engine::UISystem ui(engine);
    buildGrid(engine, static_cast<int>(state.range(0)));
    // Set once before the loop, so the timed passes handle a pointer at rest.
    engine.input().mouseMoved({640, 360});
    for (auto _ : state) ui.run(engine::Phase::Interface, engine);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PointerPhase)->Arg(62)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
