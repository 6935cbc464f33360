// The real memory match scene, headless, with a settings file of its own: opened
// directly or from the menu, cards pressed through their colliders, and the few
// questions the tests ask about cards, controls and sounds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/graphics.h"
#include "match/alphabet_asset_manager.h"
#include "match/card_handler.h"
#include "match/game_manager.h"
#include "match/sound_manager.h"
#include "match/ui_manager.h"
#include "tests/support/real_game.h"

// A component the scene put there; throws (failing the test) if it is missing.
template <class T> T& part(const engine::GameObject& o) {
    T* t = o.GetComponent<T>();
    if (!t) throw std::runtime_error("no such component on " + o.name());
    return *t;
}

class MatchGame : public RealGame<> {
protected:
    MatchGame();
    ~MatchGame() override;

    match::UiManager& ui() const { return part<match::UiManager>(obj("UiManager")); }
    match::SoundManager& sounds() const { return part<match::SoundManager>(obj("SoundManager")); }
    engine::GameObject& face(int i) const { return *card(i).children().at(0); }
    const engine::Sprite& faceOf(int i) const { return *part<engine::SpriteRenderer>(face(i)).sprite; }

    void writeSetting(const std::string& key, int value) { settings->setInt(key, value); }
    int setting(const std::string& key, int fallback = -1) const { return settings->getInt(key, fallback); }

    void open();            // the match scene directly, its first frame and the deal's flight done
    void openFromMenu();    // launch, the menu, its match button, the flight done
    void settle(float seconds = 1.1f) { platform.runFor(seconds); }

    engine::GameObject& obj(const std::string& name) const;  // fails the test if missing
    engine::GameObject& card(int i) const { return obj("Card_" + std::to_string(i + 1)); }
    match::CardHandler& handler(int i) const { return part<match::CardHandler>(card(i)); }
    match::GameManager& board() const { return part<match::GameManager>(obj("Board")); }
    match::AlphabetAssetManager& deck() const { return part<match::AlphabetAssetManager>(obj("AssetManager")); }
    std::string label() const { return part<engine::Text>(obj("LevelLabel")).text; }
    bool pressable(int i) const { return part<engine::BoxCollider2D>(card(i)).enabled(); }
    bool faceUp(int i) const;  // the face drawn over the back

    std::vector<int> activeCards() const;               // indices of the cards on the board
    std::map<std::string, std::vector<int>> pairs() const;  // pair key -> its two cards
    std::vector<int> pairOf(const std::string& key) const { return pairs().at(key); }
    std::vector<int> aWrongPair() const;               // two cards of different pairs

    void pressCard(int i);   // down on its collider this frame, up the next
    void findPair(const std::string& key);             // presses both cards of a pair
    void finishBoard();      // every pair, waiting out each announcement's lock

    std::vector<std::string> clipsSince(std::size_t from) const;  // played clip names
    std::size_t played() const { return audio.plays().size(); }
    double playTime(const std::string& clip, std::size_t from = 0) const;  // first play after `from`, -1 if none

    std::filesystem::path settingsDir;
    std::unique_ptr<engine::SettingsStore> settings;
};
