// The chalkdots binary: reads the command line (and a script, if any), finds the assets
// and runs the game from the first scene, in a window or headless.
#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "catalogue/strokes_json.h"
#include "engine/input/script.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/sdl/sdl_page_painter.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "grownups/keep_file.h"
#include "grownups/progress_picture.h"
#include "main/cli.h"
#include "main/game_start.h"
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

void report(const std::string& line) { std::fprintf(stderr, "chalkdots: %s\n", line.c_str()); }

// A teacher's page of a child's progress, drawn offscreen with the game's own font.
bool writePicture(const std::string& settings, const chalkdots::CliOptions& o, std::string& why) {
    const std::string assets = assetDir();
    const std::string font = engine::findFont(assets);
    if (font.empty())
        return why = "missing asset: " + assets + "/fonts/Andika-Regular.ttf (nor " + engine::kSystemFont + ")", false;
    engine::SdlPagePainter painter(assets, font);
    return grownups::writeProgressPicture(settings, o.progressPictureFile, o.child ? *o.child - 1 : -1, painter, why);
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

    // One-shot commands on the player's files, or on those of --settings (one at a time:
    // the command line refuses more).
    if (!o.exportProgressFile.empty() || !o.importProgressFile.empty() || !o.progressPictureFile.empty()) {
        const std::string settings = o.settingsFile.empty() ? engine::playerSettingsPath() : o.settingsFile;
        if (settings.empty()) {
            report("no home folder found (HOME is not set, or not an absolute path): name the settings file with --settings");
            return 1;
        }
        std::string why;
        bool done = false;
        if (!o.progressPictureFile.empty()) done = writePicture(settings, o, why);
        else if (!o.importProgressFile.empty()) done = grownups::importKeepFile(settings, o.importProgressFile, why);
        else done = grownups::exportKeepFile(settings, o.exportProgressFile, why);
        if (!done) report(why);
        return done ? 0 : 1;
    }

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

    const std::string assets = assetDir();
    const std::unique_ptr<chalkdots::Game> game = chalkdots::startGame({assets, report});
    if (!game) return 1;

    chalkdots::PlaySetup setup;
    setup.options = o;
    setup.assetDir = assets;
    setup.script = std::move(script);
    setup.seed = o.seed ? *o.seed : chalkdots::seedFromClock();
    setup.decodeAhead = firstPictures();
    return chalkdots::play(game->engine, setup);
}
