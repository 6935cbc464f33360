// The configuration record shared by every scene for the life of the process.
#pragma once

#include <cstdint>
#include <string>

namespace app {

class Config {
public:
    enum class GameMode : std::int32_t { GM_Easy = 0, GM_Medium = 1, GM_Hard = 2 };

    static GameMode _gameMode;               // memory match difficulty last chosen
    static std::string MenuScene;            // "MenuScene": no scene is opened under this name
    static std::string AlphabetModuleScene;  // "AlphabetsModule"
    static std::string NumberModuleScene;    // "NumbersModule" (no code opens it)
    static std::string ColorModuleScene;     // "ColorsModule" (no code opens it)
    static std::string KeyEasy;              // settings key of the easy level: "ALPHABET_EASY"
    static std::string KeyMedium;            // "ALPHABET_MEDIUM"
    static std::string KeyHard;              // "ALPHABET_HARD"
    static std::int32_t levelNumber;         // the match game's current level
    static bool isGameCompleted;             // the last pair of a board was found
    static bool isAnimating;                 // the memory match turn lock

    static const std::string& keyFor(GameMode mode);  // KeyEasy, KeyMedium or KeyHard
    static void resetToStart();                       // the values at process start (tests)
};

}  // namespace app
