/*
 * A press starts a chain of tweens linked by method names: a quarter turn to the edge, a swap of
 * the sorting orders, then the second quarter turn. The board is asked at the start of that chain
 * and answers by calling back: ToggleAnimVariable frees a matched card, ResetAnimation closes a
 * wrong one. The flag isAnimatig refuses presses until one of these routes clears it.
 */
#include "match/card_handler.h"

#include "app/config.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "match/game_manager.h"
#include "match/sound_manager.h"

namespace match {

namespace {
constexpr float kQuarterTurn = 0.2f;  // seconds
constexpr float kCloseDelay = 0.8f;   // how long a wrong pair stays open
}  // namespace

void CardHandler::OnMouseClick() {
    if (isAnimatig || app::Config::isAnimating) return;
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayFlipClip();
    CreateAnimation();
}

void CardHandler::CreateAnimation() {
    // Must be set before the board is asked: on a match the board clears it inside the next call,
    // and setting it afterwards would leave the card busy.
    isAnimatig = true;
    OnCreateAnimComplete();  // the board decides before the card has moved
    engine::tween::rotateTo(gameObject(), {0, -90, 0}, {.time = kQuarterTurn, .onComplete = "OnAnimComplete"});
    if (engine::SpriteRenderer* f = face()) engine::tween::rotateTo(f->gameObject(), {0, 90, 0}, {.time = kQuarterTurn});
}

void CardHandler::OnCreateAnimComplete() {
    if (GameManager* board = manager.get()) board->CompareTag(gameObject());
}

void CardHandler::OnAnimComplete() {
    showFace(true);
    engine::tween::rotateTo(gameObject(), {0, -180, 0}, {.time = kQuarterTurn});
}

void CardHandler::ToggleAnimVariable() { isAnimatig = false; }

void CardHandler::ResetAnimation() {
    // For the second card of a wrong pair this is called before its opening turn starts. Opening
    // takes 0.2 + 0.2 s, so the 0.8 s delay leaves it readable for about 0.4 s; a delay under 0.4
    // s would cut into the opening.
    engine::tween::rotateTo(gameObject(), {0, 90, 0},
                            {.time = kQuarterTurn, .delay = kCloseDelay, .onComplete = "OnRestAnimationComplete"});
}

void CardHandler::OnRestAnimationComplete() {
    showFace(false);
    engine::tween::rotateTo(gameObject(), {0, 0, 0}, {.time = kQuarterTurn, .onComplete = "OnResetAnimTotalComplete"});
}

void CardHandler::OnResetAnimTotalComplete() { isAnimatig = false; }

// Closed: back 1 over face 0; open: back 0 under face 1.
void CardHandler::showFace(bool faceUp) const {
    if (engine::SpriteRenderer* b = back()) b->sortingOrder = faceUp ? 0 : 1;
    if (engine::SpriteRenderer* f = face()) f->sortingOrder = faceUp ? 1 : 0;
}

engine::SpriteRenderer* CardHandler::back() const { return GetComponent<engine::SpriteRenderer>(); }

engine::SpriteRenderer* CardHandler::face() const {
    const auto& children = gameObject().children();
    return children.empty() ? nullptr : children.front()->GetComponent<engine::SpriteRenderer>();
}

const engine::MethodTable& CardHandler::methods() const {
    // The names given as onComplete above must match these entries, so rename both together.
    static const auto table = engine::MethodTable::of<CardHandler>({
        {"OnAnimComplete", &CardHandler::OnAnimComplete},
        {"OnRestAnimationComplete", &CardHandler::OnRestAnimationComplete},
        {"OnResetAnimTotalComplete", &CardHandler::OnResetAnimTotalComplete},
    });
    return table;
}

}  // namespace match
