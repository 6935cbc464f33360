/*
 * Runs the board as a cycle: deal at the end of a frame, judge presses two at a time, and after
 * the last pair store the next level and schedule ResetGamePlay, which begins the cycle again.
 * previousObj holds the first open card of a turn. Two flags in app::Config steer the rest:
 * isAnimating locks out presses during an announcement, and isGameCompleted starts the completion
 * routine. Both are cleared by forgetBoard before a new deal, so no lock or half-finished turn
 * carries over.
 */
#include "match/game_manager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/tween/tween.h"
#include "match/alphabet_asset_manager.h"
#include "match/card_handler.h"
#include "match/sound_manager.h"
#include "match/ui_manager.h"

namespace match {

namespace {

constexpr float kFlyTime = 1.0f;         // cards fly from the centre to their places
constexpr float kSparklesDelay = 0.2f;   // after the last pair
constexpr float kNextBoardDelay = 2.0f;  // after the sparkles
constexpr float kRewardTime = 10.0f;     // every fifth level

CardHandler* handlerOf(engine::GameObject& card) { return card.GetComponent<CardHandler>(); }

engine::GameObject* faceOf(const engine::GameObject& card) {
    return card.children().empty() ? nullptr : card.children().front();
}

void setCollider(engine::GameObject& card, bool enabled) {
    if (auto* box = card.GetComponent<engine::BoxCollider2D>()) box->setEnabled(enabled);
}

void playOnce(const engine::AudioClip* clip) {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayOnce(clip);
}

}  // namespace

// ---- set-up and dealing

void GameManager::OnEnable() { modeChange_ = UiManager::AddChangeGameModeListener(*this, &GameManager::ResetGamePlay); }

// While disabled the board does not react to a mode change; OnEnable subscribes again.
void GameManager::OnDisable() { modeChange_.disconnect(); }

// The first board, like every later one, is laid out at the end of the frame: by then
// the frame's update has fitted the places to the window (BoardLayout), so the cards fly
// to where they belong.
void GameManager::Start() {
    // The flags in app::Config do not belong to this object, so they may still be set from an
    // earlier board.
    forgetBoard();
    InitVars();
    StartRoutine(InitResetView());
}

// The board plays on its own copy of the mode. Card count, pairs needed and settings key follow
// this copy, so they stay consistent until the next reset.
void GameManager::InitVars() { gameMode = app::Config::_gameMode; }

void GameManager::CreateGameView() {
    // The level has to be read first, because the label prints app::Config::levelNumber.
    InitLevelNumber();
    InitLblScore();
    switch (gameMode) {
        case app::Config::GameMode::GM_Easy: CreateEasyView(); break;
        case app::Config::GameMode::GM_Medium: CreateMediumView(); break;
        default: CreateHardView(); break;
    }
}

// The settings file can be edited by hand: a stored level below 1 plays as level 1.
void GameManager::InitLevelNumber() {
    const engine::SettingsStore* settings = engine().service<engine::SettingsStore>();
    app::Config::levelNumber = std::max(settings ? settings->getInt(app::Config::keyFor(gameMode), 1) : 1, 1);
}

void GameManager::InitLblScore() {
    if (engine::Text* label = lblScore.get()) label->text = "LEVEL : " + std::to_string(app::Config::levelNumber);
}

// Deals onto the first `n` cards, or fewer if the deck is shorter; without an asset manager no
// card is dealt. Both lists are read with at(), which throws if one has too few entries.
void GameManager::layOut(int n) {
    AlphabetAssetManager* deckSource = assetManager.get();
    if (!deckSource) return;
    const std::vector<engine::Sprite*> deck = deckSource->GetShuffledSprites(gameMode);
    for (int i = 0; i < n && i < static_cast<int>(deck.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        engine::GameObject* card = cards.at(at).get();
        engine::GameObject* place = placeHolders.at(at).get();
        if (!card || !place) continue;
        if (engine::GameObject* face = faceOf(*card))
            if (auto* picture = face->GetComponent<engine::SpriteRenderer>()) picture->sprite = deck[at];
        card->SetActive(true);
        // The picture's name is its pair key, so two cards match when their tags are equal.
        card->setTag(deck[at]->name);
        // A reset may have stopped this card's closing turn before the callback that marks it
        // idle; without this call the card could refuse presses on the new board.
        if (CardHandler* handler = handlerOf(*card)) handler->ToggleAnimVariable();
        engine::tween::moveTo(*card, place->localPosition(), {.time = kFlyTime});
    }
}

// ---- turns

void GameManager::CompareTag(engine::GameObject& currentObj) {
    engine::GameObject* previous = previousObj.get();
    // The first card of a turn is just remembered; the second one brings the decision.
    if (!previous) {
        previousObj = currentObj.handle();
        return;
    }
    if (previous->tag() == currentObj.tag()) {
        // The lock goes on before the announcement starts, because the routine is what takes it
        // off again.
        app::Config::isAnimating = true;
        // Counts the pair now, so that StartGameCompleteAnim at the end of this branch sees the
        // completed flag.
        CheckGameComplete();
        int pairKey = 0;
        const std::string& tag = currentObj.tag();
        // Tag "2" gives 2. If the tag is not a number, from_chars leaves pairKey at 0.
        std::from_chars(tag.data(), tag.data() + tag.size(), pairKey);
        announcement_ = StartRoutine(PlayMatchFoundClip(pairKey));
        // Both cards are marked idle just below, so the disabled colliders are what keeps a found
        // pair from being pressed again.
        setCollider(*previous, false);
        setCollider(currentObj, false);
        if (CardHandler* h = handlerOf(*previous)) h->ToggleAnimVariable();
        if (CardHandler* h = handlerOf(currentObj)) h->ToggleAnimVariable();
        OnMatchFoundAnim(*previous, currentObj);
        previousObj.reset();
        StartGameCompleteAnim();
    } else {
        if (SoundManager* sounds = SoundManager::instance.get()) sounds->PlayFlipWrongClicp();
        // No board-wide lock is set for a wrong pair: these two stay busy until they have closed,
        // while other cards can already start the next turn.
        if (CardHandler* h = handlerOf(*previous)) h->ResetAnimation();
        if (CardHandler* h = handlerOf(currentObj)) h->ResetAnimation();
        previousObj.reset();
    }
}

void GameManager::CheckGameComplete() {
    ++puzzleMatchCount;
    // Must agree with the cards dealt: 4 pairs for the 8 hard cards, 3 for the 6 of the other
    // modes.
    const int pairs = gameMode == app::Config::GameMode::GM_Hard ? 4 : 3;
    if (puzzleMatchCount >= pairs) app::Config::isGameCompleted = true;
}

void GameManager::OnMatchFoundAnim(engine::GameObject& prev, engine::GameObject& curr) {
    const engine::TweenOptions punch{.time = 0.5f, .delay = 0.2f};
    engine::tween::punchScale(prev, {0.2f, 0.2f, 0.2f}, punch);
    engine::tween::punchScale(curr, {0.2f, 0.2f, 0.2f}, punch);
}

// ---- announcements

// No pointer is held across a wait: the deck and the player are looked up again after it.
engine::Routine GameManager::PlayMatchFoundClip(int index) {
    // A negative value means one clip was the whole announcement. A missing letter clip gives 0,
    // so the sequence still goes on, without a wait.
    float letterLength = -1;  // set for a picture pair, whose announcement goes on
    if (AlphabetAssetManager* deck = assetManager.get()) {
        switch (deck->GetCardType()) {
            case 0: playOnce(deck->GetCardType1Clip(index)); break;
            case 1: playOnce(deck->GetCardType2Clip(index)); break;
            case 3: playOnce(deck->GetCardType4Clip(index)); break;
            default: {  // "A", then "is for", then "apple": the lock holds until the last clip starts
                const engine::AudioClip* letter = deck->GetCardType1Clip(index);
                playOnce(letter);
                letterLength = letter ? letter->length : 0;
            }
        }
    }
    if (letterLength >= 0) {
        co_await engine::WaitSeconds{letterLength};
        // The id of the second routine replaces the first, so a reset can stop this half too.
        announcement_ = StartRoutine(PlaySoundSequence(index));
        co_return;
    }
    // Also reached when there is no asset manager, so the lock does not stay on.
    app::Config::isAnimating = false;
    announcement_ = 0;
}

engine::Routine GameManager::PlaySoundSequence(int index) {
    // Without a sound manager or clip the wait is zero, and the routine still goes on to release
    // the lock.
    float isForLength = 0;
    if (SoundManager* sounds = SoundManager::instance.get()) {
        playOnce(sounds->isForAudioClip);
        if (sounds->isForAudioClip) isForLength = sounds->isForAudioClip->length;
    }
    co_await engine::WaitSeconds{isForLength};
    if (AlphabetAssetManager* deck = assetManager.get()) playOnce(deck->GetCardType3Clip(index));
    app::Config::isAnimating = false;
    announcement_ = 0;
}

// A reset ends a running announcement: its pair key belongs to the board that is gone.
void GameManager::stopAnnouncement() {
    if (announcement_) StopRoutine(announcement_);
    announcement_ = 0;
}

// ---- completion

void GameManager::StartGameCompleteAnim() {
    // Level and mode are passed by value, since a reset may change both while the routine waits.
    if (app::Config::isGameCompleted) StartRoutine(PlayGameCompleteAnimation(app::Config::levelNumber, gameMode));
}

engine::Routine GameManager::PlayGameCompleteAnimation(std::int32_t finishedLevel, app::Config::GameMode finishedMode) {
    // Levels 5, 10, 15 and so on show the reward for 10 s. After other levels the next deal is
    // started 0.2 + 2.0 = 2.2 s after the last pair.
    if (finishedLevel % 5 != 0) {
        co_await engine::WaitSeconds{kSparklesDelay};
        startAppreciation();
        engine::resources().instantiate("sparkles", world(), {0, 0, 0}, engine::Quat::identity());
        Invoke("ResetGamePlay", kNextBoardDelay);
        // Stored well before the scheduled reset runs, because the next board reads its level back
        // from the settings.
        UpdateLevelNumber(finishedLevel, finishedMode);
    } else {
        startAppreciation();
        if (engine::GameObject* reward = triggerGO.get()) reward->SetActive(true);
        Invoke("ResetGamePlay", kRewardTime);
        UpdateLevelNumber(finishedLevel, finishedMode);
    }
}

void GameManager::startAppreciation() {
    if (SoundManager* sounds = SoundManager::instance.get()) StartRoutine(sounds->PlayAppreciationClip());
}

// The finished board's level and mode, taken when it was completed: a mode change in
// the 0.2 s before the store must not advance the other mode.
void GameManager::UpdateLevelNumber(std::int32_t finishedLevel, app::Config::GameMode finishedMode) {
    SetLevelNumber(app::Config::keyFor(finishedMode), finishedLevel);
}

void GameManager::SetLevelNumber(const std::string& key, std::int32_t level) {
    const std::int32_t next = level < std::numeric_limits<std::int32_t>::max() ? level + 1 : level;  // no wrap
    if (engine::SettingsStore* settings = engine().service<engine::SettingsStore>()) settings->setInt(key, next);
}

// ---- reset

void GameManager::ResetGamePlay() {
    // A stopped announcement can no longer release isAnimating itself, so clearing it here is what
    // lets the new board take presses.
    forgetBoard();
    stopAnnouncement();
    ResetGamePositions();
    if (engine::GameObject* reward = triggerGO.get()) reward->SetActive(false);
    DestroyChildsOfTrigger();
    // Taken now rather than with the deal, so that a layout update before the end of the frame
    // already fits the new card count.
    InitVars();
    StartRoutine(InitResetView());
}

// No card open, no pair found, no lock: how every board begins.
void GameManager::forgetBoard() {
    previousObj.reset();
    puzzleMatchCount = 0;
    app::Config::isGameCompleted = false;
    app::Config::isAnimating = false;
}

engine::Routine GameManager::InitResetView() {
    co_await engine::EndOfFrame{};
    CreateGameView();
}

void GameManager::ResetGamePositions() {
    // Covers all cards, not just those of the current mode: after a hard board the last two must
    // vanish when six are dealt.
    for (const engine::ObjectHandle& handle : cards) {
        engine::GameObject* card = handle.get();
        if (!card) continue;
        // Stopped before the card is put back; a flight or turn left running would overwrite the
        // position and rotation set below.
        if (engine::tween::isTweening(*card)) engine::tween::stopAll(*card);  // the face's own tween runs on
        card->SetActive(false);
        card->setPosition({0, 0, 0});
        card->setRotation(engine::Quat::identity());
        // Found pairs had their colliders switched off.
        setCollider(*card, true);
        if (engine::GameObject* face = faceOf(*card)) {
            face->setRotation(engine::Quat::identity());
            if (auto* f = face->GetComponent<engine::SpriteRenderer>()) f->sortingOrder = 0;
        }
        // With the face at 0 this is the closed order, set directly because the stopped turn will
        // not restore it.
        if (auto* back = card->GetComponent<engine::SpriteRenderer>()) back->sortingOrder = 1;
    }
}

void GameManager::DestroyChildsOfTrigger() {
    engine::GameObject* reward = triggerGO.get();
    if (!reward) return;
    for (engine::GameObject* child : reward->children()) world().destroy(*child);
}

const engine::MethodTable& GameManager::methods() const {
    // Invoke refers to this method by name, so the string here and in PlayGameCompleteAnimation
    // must stay the same.
    static const auto table = engine::MethodTable::of<GameManager>({{"ResetGamePlay", &GameManager::ResetGamePlay}});
    return table;
}

// Passes the handles set in the editor through the clone map. List order is kept, so card i still
// belongs to place i.
void GameManager::remapReferences(const engine::CloneMap& map) {
    assetManager = map.map(assetManager);
    lblScore = map.map(lblScore);
    triggerGO = map.map(triggerGO);
    for (auto& h : placeHolders) h = map.map(h);
    for (auto& h : cards) h = map.map(h);
}

}  // namespace match
