#include "main/play.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "engine/core/failure.h"
#include "engine/core/platform_services.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/settings/settings_store.h"
#include "engine/time/ticks.h"
#include "main/event_log.h"
#include "main/script_player.h"

namespace chalkdots {
namespace {

int report(const std::string& line) {
    std::fprintf(stderr, "chalkdots: %s\n", line.c_str());
    return 1;
}

// A file the run writes, or standard output for "-".
class OutFile {
public:
    bool open(const std::string& name) {
        if (name == "-") {
            file_ = stdout;
            return true;
        }
        file_ = std::fopen(name.c_str(), "w");
        owned_ = file_ != nullptr;
        return owned_;
    }
    ~OutFile() {
        if (owned_) std::fclose(file_);
    }
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

// Headless runs must not touch the player's settings: they get a fresh file of their own.
class ScratchSettings {
public:
    ScratchSettings() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/chalkdots-headless-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) dir_ = buffer.data();
    }
    ~ScratchSettings() {
        if (dir_.empty()) return;
        std::remove((dir_ + "/settings.txt").c_str());
        std::remove((dir_ + "/settings.txt.tmp").c_str());
        rmdir(dir_.c_str());
    }
    std::string path() const { return dir_.empty() ? std::string() : dir_ + "/settings.txt"; }

private:
    std::string dir_;
};

// No browser in a headless run: the address goes to the log instead.
class HeadlessServices : public engine::PlatformServices {
public:
    bool openUrl(const std::string& address) override {
        if (!engine::isOpenableAddress(address)) return false;
        engine::logInfo("open " + address);
        return true;
    }
};

// The platform's millisecond tick count, for shuffles that seed a generator of their own.
class SdlTicks : public engine::TickSource {
public:
    std::uint32_t milliseconds() const override { return SDL_GetTicks(); }
};

// Screenshots of a headless run: SDL's software renderer on a surface in memory.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height, const std::string& assetDir) {
        std::string font = engine::findFont(assetDir);
        if (font.empty()) {
            error_ = "missing asset: " + assetDir + "/fonts/Andika-Regular.ttf (nor " + engine::kSystemFont + ")";
            return;
        }
        if (TTF_Init() != 0) {
            error_ = std::string("cannot start text drawing: ") + TTF_GetError();
            return;
        }
        ttf_ = true;
        IMG_Init(IMG_INIT_PNG);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            error_ = std::string("cannot draw in memory: ") + SDL_GetError();
            return;
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, assetDir, font);
    }
    ~MemoryCanvas() {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        if (ttf_) {
            IMG_Quit();
            TTF_Quit();
        }
        SDL_Quit();
    }
    const std::string& error() const { return error_; }
    bool shoot(const engine::DrawList& frame, const std::string& file) {
        renderer_->draw(frame);
        return renderer_->saveScreenshot(file);
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    bool ttf_ = false;
    std::string error_;
};

std::optional<PointerInput> fromWindowEvent(const engine::SdlPointerEvent& e) {
    using K = engine::SdlPointerEvent;
    if ((e.kind == K::TouchDown || e.kind == K::TouchMove || e.kind == K::TouchUp) && e.fingerId != 0) return std::nullopt;
    switch (e.kind) {
        case K::MouseDown:
        case K::TouchDown: return PointerInput{PointerInput::Kind::Down, e.position};
        case K::MouseMove:
        case K::TouchMove: return PointerInput{PointerInput::Kind::Move, e.position};
        case K::MouseUp:
        case K::TouchUp: return PointerInput{PointerInput::Kind::Up, e.position};
    }
    return std::nullopt;
}

std::string recordingHeader(const PlaySetup& s) {
    const CliOptions& o = s.options;
    std::string size = std::to_string(o.windowWidth) + "x" + std::to_string(o.windowHeight);
    std::string replay = "chalkdots --headless --window " + size + (o.touch ? " --touch" : "") + " --seed " +
                         std::to_string(s.seed) + " --script FILE --events -";
    return "recorded by " + versionText() + (o.headless ? " headless" : " in a window") + ", " + size + ", " +
           (o.touch ? "touch" : "mouse") + ", seed " + std::to_string(s.seed) + "\nreplay: " + replay;
}

// What both kinds of run share: the log, the script, the recording, the time to quit.
struct Session {
    Session(engine::Engine& e, const PlaySetup& s) : engine(e), setup(s), player(s.script) {}

    bool open(engine::SettingsStore& settings) {
        const CliOptions& o = setup.options;
        if (!o.eventsFile.empty()) {
            if (!events.open(o.eventsFile)) return report("cannot write the event log " + o.eventsFile), false;
            log = std::make_unique<EventLog>(engine, events.get());
            log->watchSettings(settings);
            sounds = std::make_unique<LoggedAudioDevice>(engine, *log);
        }
        if (!o.recordFile.empty()) {
            if (!recording.open(o.recordFile)) return report("cannot write the recording " + o.recordFile), false;
            recorder = std::make_unique<ScriptRecorder>(recording.get(), recordingHeader(setup));
            feed.setRecorder(recorder.get());
        }
        player.onSnapshot([this] {
            if (log) log->snapshot();
            if (recorder) recorder->snapshot(engine.clock().time);
        });
        return true;
    }

    // In every frame's event pump, after the platform's own events.
    void pump() {
        if (log) log->flush();
        if (recorder) recorder->flush();
        if (!failed && !player.step(engine, feed, space)) {
            failed = true;
            engine.requestQuit();
        }
        // The last frame still gets the actions due in it.
        const CliOptions& o = setup.options;
        if (o.quitAt && engine.clock().time + ScriptPlayer::kTolerance >= *o.quitAt) engine.requestQuit();
        if (setup.eachFrame) setup.eachFrame(engine);
    }

    void start() {
        if (log) log->start(setup.seed, versionText().substr(versionText().find(' ') + 1));
        engine.startAt(0);
    }

    int finish(int status) {
        if (recorder) recorder->finish(engine.clock().time);
        if (failed) return report(setup.options.scriptFile + ": " + player.error());
        if (log) log->quit();
        return status;
    }

    engine::Engine& engine;
    const PlaySetup& setup;
    ScriptPlayer player;
    PointerFeed feed;
    PointerSpace space;
    OutFile events, recording;
    std::unique_ptr<EventLog> log;
    std::unique_ptr<LoggedAudioDevice> sounds;  // after the platform's device, gone before it
    std::unique_ptr<ScriptRecorder> recorder;
    bool failed = false;
};

int playHeadless(engine::Engine& engine, const PlaySetup& setup) {
    const CliOptions& o = setup.options;
    engine.screen() = {o.windowWidth, o.windowHeight};
    engine.input().setTouchDevice(o.touch);

    std::unique_ptr<MemoryCanvas> canvas;
    if (!o.screenshots.empty()) {
        canvas = std::make_unique<MemoryCanvas>(o.windowWidth, o.windowHeight, setup.assetDir);
        if (!canvas->error().empty()) return report(canvas->error());
    }
    ScratchSettings scratch;
    const std::string settingsFile = o.settingsFile.empty() ? scratch.path() : o.settingsFile;
    if (settingsFile.empty()) return report("cannot make a folder for the settings of a headless run");
    engine::SettingsStore settings(settingsFile);
    HeadlessServices services;
    engine::HeadlessAudioDevice audio(engine);
    engine.provide<engine::SettingsStore>(settings);
    engine.provide<engine::PlatformServices>(services);

    int status = 0;
    {
        Session session(engine, setup);
        session.space = {static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight),
                         static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight)};
        if (!session.open(settings)) return 1;
        engine::HeadlessPlatform platform(engine);
        platform.setInputHook([&](engine::Input&) { session.pump(); });
        engine::catchStopSignals();
        std::vector<bool> taken(o.screenshots.size(), false);

        session.start();
        while (!engine::stopSignalled() && platform.tick()) {
            for (std::size_t i = 0; i < o.screenshots.size(); ++i) {
                if (taken[i] || engine.clock().time + engine::kTimeEpsilon < o.screenshots[i].seconds) continue;
                taken[i] = true;
                auto* render = engine.service<engine::RenderSystem>();
                if (!render || !canvas->shoot(render->lastFrame(), o.screenshots[i].file)) status = 1;
            }
        }
        status = session.finish(status);
    }
    engine.withdraw<engine::SettingsStore>();
    engine.withdraw<engine::PlatformServices>();
    return status;
}

int playWindow(engine::Engine& engine, const PlaySetup& setup) {
    const CliOptions& o = setup.options;
    engine::SdlPlatformOptions options;
    options.width = o.windowWidth;
    options.height = o.windowHeight;
    options.fullscreen = o.fullscreen;
    options.mute = o.mute;
    options.assetDir = setup.assetDir;
    options.settingsFile = o.settingsFile;
    for (const auto& shot : o.screenshots) options.screenshots.push_back({shot.seconds, shot.file});
    const char* frames = std::getenv("CHALKDOTS_REPORT_FRAMES");
    options.reportFrames = frames && *frames && *frames != '0';
    try {
        engine::DesktopPlatform desktop(engine, options);
        engine::SdlPlatform& platform = desktop.sdl();
        if (o.touch) {
            platform.input().setTouchMode(true);
            engine.input().setTouchDevice(true);
        }
        SdlTicks ticks;
        engine.provide<engine::TickSource>(ticks);
        struct Withdraw {
            engine::Engine& e;
            ~Withdraw() { e.withdraw<engine::TickSource>(); }
        } withdraw{engine};
        Session session(engine, setup);
        if (!session.open(platform.settings())) return 1;
        auto updateSpace = [&] {
            int ww = 0, wh = 0, dw = 0, dh = 0;
            SDL_GetWindowSize(platform.window(), &ww, &wh);
            SDL_GetRendererOutputSize(platform.renderer().sdl(), &dw, &dh);
            session.space = {static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(dw), static_cast<float>(dh)};
        };
        platform.setPointerObserver([&](const engine::SdlPointerEvent& e) {
            updateSpace();
            if (auto p = fromWindowEvent(e)) session.feed.observe(*p, engine, session.space);
        });
        platform.setInputHook([&](engine::Input&) {
            updateSpace();
            session.pump();
        });
        session.start();
        int status = desktop.run();
        platform.setPointerObserver(nullptr);
        platform.setInputHook(nullptr);
        return session.finish(status);
    } catch (const engine::SdlError& e) {
        return report(e.what());
    }
}

}  // namespace

std::uint32_t seedFromClock() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    auto t = static_cast<std::uint64_t>(ticks);
    return static_cast<std::uint32_t>(t ^ (t >> 32));
}

bool loadScript(const std::string& file, std::vector<engine::ScriptAction>& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    engine::ScriptParseResult parsed = engine::parseScript(text.str());
    if (!parsed.ok()) {
        error = file + ": " + parsed.error;
        return false;
    }
    out = std::move(parsed.actions);
    return true;
}

int play(engine::Engine& engine, const PlaySetup& setup) {
    engine.random().reseed(setup.seed);
    return setup.options.headless ? playHeadless(engine, setup) : playWindow(engine, setup);
}

}  // namespace chalkdots
