/*
 * Holds process-wide mutable state for scenes to share: scene names, settings keys and the
 * progress of the match game, where keyFor turns a difficulty into its key and resetToStart puts
 * the progress values back.
 */
#include "app/config.h"

namespace app {

Config::GameMode Config::_gameMode = Config::GameMode::GM_Easy;
std::string Config::MenuScene = "MenuScene";
std::string Config::AlphabetModuleScene = "AlphabetsModule";
std::string Config::NumberModuleScene = "NumbersModule";
std::string Config::ColorModuleScene = "ColorsModule";
std::string Config::KeyEasy = "ALPHABET_EASY";
std::string Config::KeyMedium = "ALPHABET_MEDIUM";
std::string Config::KeyHard = "ALPHABET_HARD";
std::int32_t Config::levelNumber = 0;
bool Config::isGameCompleted = false;
bool Config::isAnimating = false;

const std::string& Config::keyFor(GameMode mode) {
    switch (mode) {
        case GameMode::GM_Medium: return KeyMedium;
        case GameMode::GM_Hard: return KeyHard;
        case GameMode::GM_Easy: break;
    }
    // Easy and a value outside the enum both end here, so a valid reference is returned for every
    // mode.
    return KeyEasy;
}

// The scene names and keys keep a changed value; only these four go back, and they must match
// their initialisers above.
void Config::resetToStart() {
    _gameMode = GameMode::GM_Easy;
    levelNumber = 0;
    isGameCompleted = false;
    isAnimating = false;
}

}  // namespace app
