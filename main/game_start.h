// The start-up the desktop binary and the web page share, up to their platforms: a
// content fault from then on is one line and the end of the run; the assets are read;
// the engine gets its standard systems and the game's scenes.
//
//   std::unique_ptr<Game> game = startGame({assetDir, showLine});   // null: said why already
//   ...open a platform around game->engine, then engine.startAt(0)
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/sound_switches.h"
#include "engine/core/engine.h"
#include "engine/systems/frame_systems.h"

namespace chalkdots {

// The engine as every build of the game runs it.
struct Game {
    engine::Engine engine;
    engine::FrameSystems systems{engine};
    app::SoundSwitches sounds{engine};  // the voice and effects switches of the grown-ups' corner
};

struct StartUp {
    std::string assetDir;
    std::function<void(const std::string& line)> report;  // a line the run ends on (stderr, the page)
    // What `report` says when the assets hold nothing at all; "" when the index loader's
    // own warning says enough.
    std::string noAssets;
    void (*exit)(int status) = std::exit;  // after a content fault's line
};

// Null when there is nothing to show, once `report` (or the index loader) has said why.
std::unique_ptr<Game> startGame(const StartUp& how);

}  // namespace chalkdots
