// One run of the game from its first scene, in a window or headless, with what the
// command line asks for around it: a script, the event log, a recording, the seed,
// the time to quit and screenshots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/script.h"
#include "main/cli.h"

namespace chalkdots {

struct PlaySetup {
    CliOptions options;
    std::string assetDir;
    std::vector<engine::ScriptAction> script;  // parsed already: a malformed one never starts the game
    std::uint32_t seed = 0;
    std::function<void(engine::Engine&)> eachFrame;  // tests: runs in every frame's event pump
    std::vector<const engine::Sprite*> decodeAhead;  // a window decodes them from its start (headless: unused)
};

// The engine has its systems and scenes. Returns the exit status; reasons go to stderr.
int play(engine::Engine& engine, const PlaySetup& setup);

// Reads and parses a script file; false with "FILE: line N: ..." or "cannot read FILE".
// A script is a text file of at most this size (hours of recorded dragging).
constexpr std::size_t kMaxScriptBytes = 32u << 20;
bool loadScript(const std::string& file, std::vector<engine::ScriptAction>& out, std::string& error);

std::uint32_t seedFromClock();

}  // namespace chalkdots
