#include "main/game_start.h"

#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "main/game_scenes.h"

namespace chalkdots {

std::unique_ptr<Game> startGame(const StartUp& how) {
    engine::setFailureHandler([report = how.report, exit = how.exit](const std::string& message) {
        report(message);
        exit(1);
    });
    // A bad line of the index has been named in a warning and the rest loaded; without any
    // index the loader has said so in its one line, and there is nothing to show.
    if (!loadGameAssets(how.assetDir) && engine::assets().sprites().empty()) {
        if (!how.noAssets.empty()) how.report(how.noAssets);
        return nullptr;
    }
    auto game = std::make_unique<Game>();
    registerGameScenes(game->engine);
    if (game->engine.scenes().count() == 0) {
        how.report("no scenes to show");
        return nullptr;
    }
    return game;
}

}  // namespace chalkdots
