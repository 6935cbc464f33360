/*
 * Drives the memory match scene the way a player does and reads the outcome back from the world.
 * Settings go to a temporary directory made for each test, and the store is provided before a
 * scene opens. Objects are looked up by name on each call, pairs are grouped by the cards' tags,
 * and finding a pair or finishing a board comes down to pointer presses at card positions. Sounds
 * are read from the recorded plays, starting at an index the test noted earlier.
 */
#include "match_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/tween/tween.h"

MatchGame::MatchGame() {
    app::Config::resetToStart();
    char pattern[] = "/tmp/chalkdots-match-XXXXXX";
    settingsDir = mkdtemp(pattern);
    settings = std::make_unique<engine::SettingsStore>((settingsDir / "settings.txt").string());
    engine.provide<engine::SettingsStore>(*settings);
}

MatchGame::~MatchGame() {
    // The engine lets go of the store before it is destroyed, and the directory goes last, once
    // the store is gone.
    engine.withdraw<engine::SettingsStore>();
    settings.reset();
    std::filesystem::remove_all(settingsDir);
    app::Config::resetToStart();
}

void MatchGame::open() {
    engine.startAt(engine.scenes().indexOf("AlphabetsModule"));
    platform.runFrames(1);
    settle();
}

void MatchGame::openFromMenu() {
    engine.startAt(0);
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "menu"; }, 1.0f));
    tap("Btn_AlphabetsModule");
    ASSERT_TRUE(platform.runUntil([&] { return engine.activeSceneName() == "AlphabetsModule"; }, 1.0f));
    settle();
}

engine::GameObject& MatchGame::obj(const std::string& name) const {
    engine::GameObject* o = engine.world().find(name);
    if (!o) {
        for (engine::GameObject* any : engine.world().objects())  // inactive ones too
            if (any->name() == name) return *any;
        throw std::runtime_error("no object named " + name);
    }
    return *o;
}

bool MatchGame::faceUp(int i) const {
    // The card's own renderer is the back and its first child the face; equal orders count as face
    // down.
    return part<engine::SpriteRenderer>(card(i)).sortingOrder < part<engine::SpriteRenderer>(face(i)).sortingOrder;
}

std::vector<int> MatchGame::activeCards() const {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i)
        if (card(i).activeInHierarchy()) out.push_back(i);
    return out;
}

std::map<std::string, std::vector<int>> MatchGame::pairs() const {
    std::map<std::string, std::vector<int>> out;
    for (int i : activeCards()) out[card(i).tag()].push_back(i);
    return out;
}

std::vector<int> MatchGame::aWrongPair() const {
    // The map is sorted by key, so this takes the first card of keys "0" and "1"; at least two
    // pairs must be on the board.
    auto all = pairs();
    return {all.begin()->second.front(), std::next(all.begin())->second.front()};
}

void MatchGame::pressCard(int i) {
    platform.pointerDown(toScreen(card(i).position()));
    platform.runFrames(1);
    platform.pointerUp();
    platform.runFrames(1);
}

void MatchGame::findPair(const std::string& key) {
    const std::vector<int> two = pairOf(key);
    pressCard(two[0]);
    pressCard(two[1]);
}

void MatchGame::finishBoard() {
    for (const auto& [key, two] : pairs()) {
        ASSERT_TRUE(platform.runUntil([] { return !app::Config::isAnimating; }, 5)) << "the lock of the last announcement";
        ASSERT_EQ(two.size(), 2u) << key;
        pressCard(two[0]);
        pressCard(two[1]);
    }
}

std::vector<std::string> MatchGame::clipsSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& plays = audio.plays();
    for (std::size_t i = from; i < plays.size(); ++i) out.push_back(plays[i].clip);
    return out;
}

double MatchGame::playTime(const std::string& clip, std::size_t from) const {
    const auto& plays = audio.plays();
    for (std::size_t i = from; i < plays.size(); ++i)
        if (plays[i].clip == clip) return plays[i].time;
    return -1;
}
