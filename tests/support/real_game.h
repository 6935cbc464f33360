// The real game, headless, for tests: the asset index, every engine facility, the game's
// scenes, a recording sound device and renderer, and the few gestures tests make.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalogue/strokes.h"
#include "engine/core/asset_index.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/headless/recording_renderer.h"
#include "engine/render/camera.h"
#include "engine/systems/frame_systems.h"
#include "engine/ui/canvas.h"
#include "modules/game.h"
#include "scenekit/content.h"
#include "tracing/game_controller.h"

template <class Base = ::testing::Test>
class RealGame : public Base {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
        scenekit::setAssetDirectory(CHALKDOTS_ASSET_DIR);
    }
    RealGame() : platform(engine), systems(engine), audio(engine) {
        engine::throwOnFailure();
        systems.render().setRenderer(&recorder);
        modules::registerGameScenes(engine);
    }
    ~RealGame() override { engine::setFailureHandler(nullptr); }

    tracing::GameController* controller() const {
        engine::GameObject* camera = engine.world().mainCamera();
        return camera ? camera->GetComponent<tracing::GameController>() : nullptr;
    }
    engine::Vec2 toScreen(engine::Vec3 world) const {
        engine::GameObject* camera = engine.world().mainCamera();
        auto* c = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        return c ? c->worldToScreen(world).xy() : engine::Vec2{};
    }

    // Taps a UI element by its object name: down, then up a frame later, at its centre.
    void tap(const std::string& name) {
        engine::GameObject* o = engine.world().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* element = o->template GetComponent<engine::UIElement>();
        ASSERT_NE(element, nullptr) << name;
        platform.pointerDown(element->screenRect().center());
        platform.runFrames(1);
        platform.pointerUp();
        platform.runFrames(1);
    }

    // One drag along a stroke, a frame every quarter unit, then the finger lifted. The
    // stroke is a view taken by value: the controller moves its own to the next stroke
    // while the drag is still running.
    void traceStroke(Stroke s) {
        platform.pointerDown(toScreen(s[0]));
        platform.runFrames(1);
        for (std::size_t i = 1; i < s.size(); ++i) {
            const int steps = std::max(1, static_cast<int>(std::ceil(engine::Vec3::distance(s[i - 1], s[i]) / 0.25f)));
            for (int k = 1; k <= steps; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(steps);
                platform.pointerMove(toScreen(engine::Vec3::lerp(s[i - 1], s[i], t)));
                platform.runFrames(1);
            }
        }
        platform.pointerUp();
        platform.runFrames(1);
    }

    // Until the dots of a stroke are laid out and touches are taken.
    bool waitForDots(float seconds = 6) {
        return platform.runUntil([&] {
            tracing::GameController* gc = controller();
            return gc && gc->tracingStarted() && !gc->dotsList.empty();
        }, seconds);
    }

    mutable engine::Engine engine;
    engine::HeadlessPlatform platform;
    engine::FrameSystems systems;
    engine::HeadlessAudioDevice audio;
    engine::RecordingRenderer recorder;
};
