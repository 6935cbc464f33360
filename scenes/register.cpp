#include <string>

#include "engine/core/failure.h"
#include "scenes/scene_builders.h"
#include "scenes/scenes.h"

namespace scenes {
namespace {
std::string& directory() {
    static std::string dir;
    return dir;
}
}  // namespace

const std::string& assetDirectory() { return directory(); }
void setAssetDirectory(std::string d) { directory() = std::move(d); }

void registerGameScenes(engine::Engine& engine) {
    engine::assets().setPivot("tracing/hand", {0.42f, 0.97f});  // the fingertip shows the way
    // A phonic picture rests at 2 units on its card (scale 0.5), beside the letter badge and
    // above the name; played (scale 1.5, growing by up to a fifth) it stays on the screen.
    engine::assets().setPixelsPerUnit("phonics/", 125);
    // Popping balloons grow to about 1.8 x 2.7 units.
    engine::assets().setPixelsPerUnit("popping/balloons/", 140);
    engine::SceneList& list = engine.scenes();
    list.add("PreInitializing", buildPreInitializingScene);  // index 0
    list.add("Initializing", buildInitializingScene);        // index 1
    list.add("menu", buildMenuScene);
    for (const char* name : {"Upper", "Lower", "Numbers"})
        list.add(name, [scene = std::string(name)](engine::World& w) { buildTracingScene(w, scene); });
    list.add("AlphabetsModule", buildMemoryMatchScene);
    registerMatchResources();
}

}  // namespace scenes
