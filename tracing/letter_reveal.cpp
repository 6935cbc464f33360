// The reward after the last stroke: sparkles, a completion and a praise sound, the
// outline giving way to the coloured letter, the phonic pictures shrinking away, and
// after 3.5 s the next letter (the first again after the last).
#include "app/menu_controller.h"
#include "catalogue/data_feed.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "tracing/game_controller.h"
#include "tracing/practice/practice_play.h"

namespace tracing {

namespace {
const engine::AudioClip* anyOf(const std::vector<const engine::AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(clips.size())))];
}
}  // namespace

engine::Routine GameController::DisplayColorAlphabetRoutine() {
    StartRoutine(StartParticleShower());
    if (app::MenuController* m = menu()) m->DisableMenuButtons();
    co_await engine::WaitSeconds{0.5f};

    ClearStrokes();
    ClearLines();
    playOneShot(anyOf(DataFeed::gameCompletion));
    StartRoutine(FadeOutImageRoutine());
    co_await engine::WaitSeconds{0.4f};

    playOneShot(anyOf(DataFeed::appreciations));
    co_await engine::WaitSeconds{0.3f};

    if (auto* letter = letterRenderer.get(); letter && !currentLetterTable.rows.empty())
        letter->sprite = currentLetterTable.rows.front().FINAL_IMAGE;
    StartRoutine(FadeInImageRoutine());
    if (inLetterScene()) {
        for (const engine::ObjectHandle& h : PhonicObjects) {
            if (engine::GameObject* phonic = h.get())
                if (auto* box = phonic->GetComponent<engine::BoxCollider2D>()) box->setEnabled(false);
            StartRoutine(SetScaleZero());
        }
    }
    co_await engine::WaitSeconds{1.3f};

    StartRoutine(StopParticleShower());
    co_await engine::WaitSeconds{1};

    // PopulateLetter stops this routine too; the rest of this step still runs. A traced
    // letter in practice stays for its next step.
    if (practice::PracticePlay* p = practice(); !(p && p->staysAfterReveal())) currentLetterIndex += 1;
    PopulateLetter();
    Invoke("PopulatePhonics", 1.5f);
    if (app::MenuController* m = menu()) m->Invoke("EnableMenuButtons", 2);
    co_await engine::EndOfFrame{};
}

engine::Routine GameController::FadeOutImageRoutine() {
    engine::Color c;
    if (auto* letter = letterRenderer.get()) c = letter->color;
    for (int i = 0; i <= 10; ++i) {
        if (auto* letter = letterRenderer.get()) letter->color = {c.r, c.g, c.b, static_cast<float>(10 - i) / 10};
        co_await engine::WaitSeconds{0.03f};
    }
}

engine::Routine GameController::FadeInImageRoutine() {
    engine::Color c;
    if (auto* letter = letterRenderer.get()) c = letter->color;
    for (int i = 0; i <= 10; ++i) {
        if (auto* letter = letterRenderer.get()) letter->color = {c.r, c.g, c.b, static_cast<float>(i) / 10};
        co_await engine::WaitSeconds{0.03f};
    }
}

}  // namespace tracing
