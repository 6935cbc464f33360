// The chalkdots binary: reads the command line (and a script, if any), finds the assets
// and runs the game from the first scene, in a window or headless.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "engine/core/engine.h"
#include "catalogue/strokes_json.h"
#include "engine/core/assets.h"
#include "engine/core/failure.h"
#include "engine/input/script.h"
#include "engine/systems/frame_systems.h"
#include "main/cli.h"
#include "main/game_scenes.h"
#include "main/play.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Installed: <prefix>/bin/chalkdots with <prefix>/share/chalkdots/assets; otherwise the
// source tree's assets/ (a build-tree run). CHALKDOTS_ASSETS overrides both.
std::string assetDir() {
    if (const char* env = std::getenv("CHALKDOTS_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string installed = std::string(base) + "../share/chalkdots/assets";
        SDL_free(base);
        if (isDirectory(installed)) return installed;
    }
    return CHALKDOTS_ASSET_DIR;
}

int fatal(const std::string& line) {
    std::fprintf(stderr, "chalkdots: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Picture buffers (decoded files, textures in a software GL driver) come and go with
    // the scenes: taken from the system and given back at once, not kept in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    chalkdots::CliResult cli = chalkdots::parseCommandLine(argc, argv);
    if (!cli.ok()) {
        std::fprintf(stderr, "chalkdots: %s\n%s\n", cli.error.c_str(), chalkdots::usageHint().c_str());
        return chalkdots::kUsageExitCode;
    }
    const chalkdots::CliOptions& o = cli.options;
    if (o.help) return std::printf("%s", chalkdots::usageText().c_str()) < 0;
    if (o.version) return std::printf("%s\n", chalkdots::versionText().c_str()) < 0;

    if (o.exportStrokes) return std::printf("%s\n", strokesJson().c_str()) < 0;

    // A malformed script stops here, before anything opens.
    std::vector<engine::ScriptAction> script;
    if (!o.scriptFile.empty()) {
        std::string error;
        if (!chalkdots::loadScript(o.scriptFile, script, error)) {
            std::fprintf(stderr, "chalkdots: %s\n", error.c_str());
            return chalkdots::kUsageExitCode;
        }
        bool quits = false;
        for (const auto& a : script) quits = quits || a.kind == engine::ScriptAction::Kind::Quit;
        if (o.headless && !o.quitAt && !quits) {
            std::fprintf(stderr, "chalkdots: --headless needs --quit-at SECONDS or a script that ends with quit (%s has no quit)\n%s\n",
                         o.scriptFile.c_str(), chalkdots::usageHint().c_str());
            return chalkdots::kUsageExitCode;
        }
    }

    // A content fault (a missing picture, a broken index) is one clear line and exit 1.
    engine::setFailureHandler([](const std::string& message) {
        std::fprintf(stderr, "chalkdots: %s\n", message.c_str());
        std::exit(1);
    });
    const std::string assets = assetDir();
    // A bad line of the index has been named in a warning and the rest loaded; without any
    // index the loader has said so in its one line, and there is nothing to show.
    if (!loadGameAssets(assets) && engine::assets().sprites().empty()) return 1;

    engine::Engine engine;
    engine::FrameSystems systems(engine);
    registerGameScenes(engine);
    if (engine.scenes().count() == 0) return fatal("no scenes to show");

    chalkdots::PlaySetup setup;
    setup.options = o;
    setup.assetDir = assets;
    setup.script = std::move(script);
    setup.seed = o.seed ? *o.seed : chalkdots::seedFromClock();
    setup.decodeAhead = firstPictures();
    return chalkdots::play(engine, setup);
}
