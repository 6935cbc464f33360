/*
 * Plays the game on an engine that already has its scenes, headless or in a window, and returns
 * the exit status. play() seeds the random numbers and picks one of two functions, each of which
 * sets up a platform and a Session, the part both kinds of run share. A session goes through
 * open(), start(), the platform's run and finish(); during the run the platform's input hook calls
 * pump() to flush the files, step the script and decide when to quit. Lifetimes follow declaration
 * order, because the session hooks into settings and a sound device that must outlive it.
 */
#include "main/play.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/failure.h"
#include "engine/core/platform_services.h"
#include "engine/core/text_file.h"
#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/settings/settings_store.h"
#include "engine/settings/user_files.h"
#include "engine/time/ticks.h"
#include "main/event_log.h"
#include "main/pointer_space.h"
#include "main/script_player.h"

namespace chalkdots {
namespace {

// Gives back 1 so a failing path can print its line and return the exit status in one statement.
// Session::open() drops the value with a comma and returns false instead.
int report(const std::string& line) {
    std::fprintf(stderr, "chalkdots: %s\n", line.c_str());
    return 1;
}

// A file the run writes, or standard output for "-". Its writes go through a cookie that
// keeps the first failure's errno, so a full disk is reported with its reason at the next
// flush and the run can stop and say so rather than end well.
class OutFile {
public:
    // The stream gets `this` as its cookie, so an opened OutFile must stay at its address. `what`
    // is kept as a bare pointer and has to live as long; the callers pass string literals.
    bool open(const std::string& name, const char* what) {
        name_ = name;
        what_ = what;
        fd_ = name == "-" ? STDOUT_FILENO : ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) return false;
        // Set once the descriptor is known to be good, so the destructor closes neither a failed
        // open nor standard output.
        ownsFd_ = name != "-";
        // With the write callback alone filled in, fclose() does not close the descriptor; the
        // destructor does that itself.
        cookie_io_functions_t io{};
        io.write = [](void* self, const char* data, std::size_t size) -> ssize_t {
            return static_cast<OutFile*>(self)->write(data, size);
        };
        file_ = fopencookie(this, "w", io);
        return file_ != nullptr;
    }
    // The stream goes first: fclose() sends what is still buffered through write(), which needs
    // the descriptor open.
    ~OutFile() {
        if (file_) std::fclose(file_);
        if (ownsFd_) ::close(fd_);
    }
    std::FILE* get() const { return file_; }

    // Flushes; false with `error` naming the file and the reason once a write has failed.
    // (The file stays open to the end: the log and the recorder flush once more as they go.)
    bool flush(std::string& error) {
        // write() has usually kept the reason already; EIO serves when stdio fails without leaving
        // one. A file that was never opened has no stream and no error, so it flushes as a success
        // and pump() need not ask which files are in use.
        if (file_ && std::fflush(file_) != 0 && !errno_) errno_ = EIO;
        if (errno_ && error.empty())
            error = std::string("cannot write ") + what_ + " " + name_ + ": " + std::strerror(errno_);
        return !errno_;
    }

private:
    // Goes on until the whole block is out: if 1000 of 4096 bytes are taken, the next call starts
    // at data + 1000 with 3096 left. An interrupted call is repeated, and a call that takes
    // nothing counts as a full disk. After the first failure the loop is not entered again, so
    // nothing is written after a gap.
    ssize_t write(const char* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size && !errno_) {
            const ssize_t n = ::write(fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) errno_ = n < 0 ? errno : ENOSPC;
            else done += static_cast<std::size_t>(n);
        }
        return errno_ ? -1 : static_cast<ssize_t>(size);
    }

    std::FILE* file_ = nullptr;
    int fd_ = -1;
    bool ownsFd_ = false;
    int errno_ = 0;  // of the first failed write
    std::string name_;
    const char* what_ = "";
};

// Headless runs must not touch the player's settings: they get a fresh folder of their
// own, removed however the run ends (a content fault leaves through std::exit, which runs
// atexit handlers but no destructors).
std::string& scratchFolder() {
    static std::string folder;
    return folder;
}

// Runs from the destructor and again at exit. Clearing the name makes the second call do nothing,
// and errors are ignored because nobody is left to act on them.
extern "C" void removeScratchFolder() {
    std::string& folder = scratchFolder();
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

class ScratchSettings {
public:
    // mkdtemp() replaces the XXXXXX in place, hence the writable copy with its own terminator. If
    // it fails the folder name stays empty, and so do path() and documents().
    ScratchSettings() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/chalkdots-headless-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!mkdtemp(buffer.data())) return;
        scratchFolder() = buffer.data();
        // Being static, this registers the handler once however many objects are made. The line
        // above has already constructed the static string, so at exit the string is destroyed
        // after the handler has used it.
        static const bool registered = std::atexit(removeScratchFolder) == 0;
        (void)registered;
    }
    ~ScratchSettings() { removeScratchFolder(); }
    std::string path() const { return scratchFolder().empty() ? std::string() : scratchFolder() + "/settings.txt"; }
    std::string documents() const { return scratchFolder().empty() ? std::string() : scratchFolder() + "/documents"; }
};

// No browser in a headless run: the address goes to the log instead. Files handed to the
// user go to a documents folder in the run's scratch folder, never into the real home, and
// go with it.
class HeadlessServices : public engine::PlatformServices {
public:
    explicit HeadlessServices(std::string documents) : documents_(std::move(documents)) {}
    // Returns true for an address that was merely logged, so the game carries on as if a browser
    // had opened. A refused address is not logged.
    bool openUrl(const std::string& address) override {
        if (!engine::isOpenableAddress(address)) return false;
        engine::logInfo("open " + address);
        return true;
    }
    engine::UserFileOutcome saveUserFile(const std::string& fileName, const std::string&, const std::string& bytes) override {
        return engine::saveUserFileIn(documents(), fileName, bytes);
    }
    // The answer is called before this function returns, so a caller must be ready for it at once.
    void openUserFile(const std::string& fileName, const std::string&, std::size_t maxBytes,
                      engine::UserFileAnswer answer) override {
        if (answer) answer(engine::readUserFileIn(documents(), fileName, maxBytes));
    }

private:
    // The folder is made at first use, so a run that saves and opens no files leaves it uncreated.
    std::string documents() const {
        std::error_code ignored;
        if (!documents_.empty()) std::filesystem::create_directories(documents_, ignored);
        return documents_;
    }
    std::string documents_;
};

// The platform's millisecond tick count, for shuffles that seed a generator of their own.
class SdlTicks : public engine::TickSource {
public:
    std::uint32_t milliseconds() const override { return SDL_GetTicks(); }
};

// Screenshots of a headless run: SDL's software renderer on a surface in memory.
class MemoryCanvas {
public:
    // Stops at the first failure and leaves the reason in error_. renderer_ is then null, so
    // shoot() may be called only while error() is empty.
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
        // Without a surface sdl_ stays null, so the one test below covers both failures.
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            error_ = std::string("cannot draw in memory: ") + SDL_GetError();
            return;
        }
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl_, assetDir, font);
    }
    // Copes with a constructor that stopped halfway. The order runs from user to used: the
    // engine's renderer draws through sdl_, which draws into surface_.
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
    // One finger drives the pointer: a second finger with id 1 gives nothing here and so never
    // reaches the feed. Mouse events pass whatever their fingerId.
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

// Takes the seed from the setup, not the options, so one drawn from the clock can be replayed too.
// A 1280 by 720 touch run with seed 7 gives "chalkdots --headless --window 1280x720 --touch --seed
// 7 --script FILE --events -".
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

    // The engine's sound device must be in place before this, since LoggedAudioDevice wraps it.
    // Without a file name the log or recorder stays null, which is why each use of them is
    // guarded. On false the reason has already been printed.
    bool open(engine::SettingsStore& settings) {
        const CliOptions& o = setup.options;
        if (!o.eventsFile.empty()) {
            if (!events.open(o.eventsFile, "the event log")) return report("cannot write the event log " + o.eventsFile), false;
            log = std::make_unique<EventLog>(engine, events.get());
            log->watchSettings(settings);
            sounds = std::make_unique<LoggedAudioDevice>(engine, *log);
        }
        if (!o.recordFile.empty()) {
            if (!recording.open(o.recordFile, "the recording")) return report("cannot write the recording " + o.recordFile), false;
            recorder = std::make_unique<ScriptRecorder>(recording.get(), recordingHeader(setup));
            feed.setRecorder(recorder.get());
        }
        // Captures `this`, so the session must not move once opened.
        player.onSnapshot([this] {
            if (log) log->snapshot();
            if (recorder) recorder->snapshot(engine.clock().time);
        });
        return true;
    }

    // In every frame's event pump, after the platform's own events.
    void pump() {
        // These two hand their waiting lines to the streams; the flushes below push them to the
        // files, where a failure shows up.
        if (log) log->flush();
        if (recorder) recorder->flush();
        // Once a message is kept this is skipped, so one failed write asks for one quit and the
        // first reason stands.
        if (writeError.empty() && (!events.flush(writeError) || !recording.flush(writeError))) engine.requestQuit();
        // A script that has failed is not stepped again in the frames before the run really ends;
        // finish() reports its error.
        if (!failed && !player.step(engine, feed, space)) {
            failed = true;
            engine.requestQuit();
        }
        // The last frame still gets the actions due in it.
        const CliOptions& o = setup.options;
        // The tolerance lets a clock that falls short of the asked time by a rounding error still
        // count as having reached it.
        if (o.quitAt && engine.clock().time + ScriptPlayer::kTolerance >= *o.quitAt) engine.requestQuit();
        if (setup.eachFrame) setup.eachFrame(engine);
    }

    void start() {
        // Drops the program's name: "chalkdots 1.2" gives "1.2". With no space find() returns
        // npos, npos + 1 wraps to 0 and the whole text is kept. Logged before startAt() so that
        // this line precedes those of the first scene.
        if (log) log->start(setup.seed, versionText().substr(versionText().find(' ') + 1));
        engine.startAt(0);
    }

    // A script failure replaces the platform's status with 1 and leaves out the quit line, so a
    // log that ends in quit comes from a run whose script did not fail. A write error, whether
    // from pump() or from these last flushes, is reported last and also gives 1.
    int finish(int status) {
        if (recorder) recorder->finish(engine.clock().time);
        if (failed) status = report(setup.options.scriptFile + ": " + player.error());
        else if (log) log->quit();
        if (log) log->flush();
        if (writeError.empty()) events.flush(writeError);
        if (writeError.empty()) recording.flush(writeError);
        return writeError.empty() ? status : report(writeError);
    }

    engine::Engine& engine;
    const PlaySetup& setup;
    ScriptPlayer player;
    PointerFeed feed;
    PointerSpace space;
    OutFile events, recording;
    // Declared after the files because members are destroyed in reverse: the log and the recorder
    // flush into those streams as they go.
    std::unique_ptr<EventLog> log;
    std::unique_ptr<LoggedAudioDevice> sounds;  // after the platform's device, gone before it
    std::unique_ptr<ScriptRecorder> recorder;
    bool failed = false;
    std::string writeError;  // the first failed write of the log or the recording
};

int playHeadless(engine::Engine& engine, const PlaySetup& setup) {
    const CliOptions& o = setup.options;
    engine.screen() = {o.windowWidth, o.windowHeight};
    engine.input().setTouchDevice(o.touch);

    // Declared ahead of the platform, whose screenshot callback draws on it.
    std::unique_ptr<MemoryCanvas> canvas;
    if (!o.screenshots.empty()) {
        canvas = std::make_unique<MemoryCanvas>(o.windowWidth, o.windowHeight, setup.assetDir);
        // Checked before the session opens its files, so a missing font does not empty an earlier
        // log or recording.
        if (!canvas->error().empty()) return report(canvas->error());
    }
    // Made even when --settings names a file, since the documents folder lies in it.
    ScratchSettings scratch;
    const std::string settingsFile = o.settingsFile.empty() ? scratch.path() : o.settingsFile;
    if (settingsFile.empty()) return report("cannot make a folder for the settings of a headless run");
    engine::SettingsStore settings(settingsFile);
    HeadlessServices services(scratch.documents());
    engine::HeadlessAudioDevice audio(engine);
    engine.provide<engine::SettingsStore>(settings);
    engine.provide<engine::PlatformServices>(services);

    // The block below ends the session and the platform before the services are withdrawn: the log
    // watches the settings until it is destroyed.
    int status = 0;
    {
        Session session(engine, setup);
        session.space = PointerSpace::pixelForPixel(o.windowWidth, o.windowHeight);
        if (!session.open(settings)) return 1;
        engine::HeadlessPlatform platform(engine);
        platform.setInputHook([&](engine::Input&) { session.pump(); });
        if (canvas) {
            std::vector<engine::HeadlessScreenshot> shots;
            for (const auto& shot : o.screenshots) shots.push_back({shot.seconds, shot.file});
            platform.setScreenshots(std::move(shots), [&](const std::string& file) {
                auto* render = engine.service<engine::RenderSystem>();
                return render && canvas->shoot(render->lastFrame(), file);
            });
        }
        // A stop signal ends platform.run() through the predicate passed to it, so finish() still
        // runs and the log gets its quit line.
        engine::catchStopSignals();
        session.start();
        status = session.finish(platform.run(engine::stopSignalled));
    }
    // The engine must let go of both before the local objects behind them are destroyed.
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
    options.verbose = o.verbose;
    options.renderer = o.renderer;
    options.assetDir = setup.assetDir;
    options.settingsFile = o.settingsFile;
    for (const auto& shot : o.screenshots) options.screenshots.push_back({shot.seconds, shot.file});
    options.decodeAhead = setup.decodeAhead;
    const char* frames = std::getenv("CHALKDOTS_REPORT_FRAMES");
    // Unset, empty or starting with 0 means off; "1" means on.
    options.reportFrames = frames && *frames && *frames != '0';
    try {
        engine::DesktopPlatform desktop(engine, options);
        engine::SdlPlatform& platform = desktop.sdl();
        if (o.touch) {
            platform.input().setTouchMode(true);
            engine.input().setTouchDevice(true);
        }
        // A run that must replay exactly (a seed, a script or a recording) keeps the
        // virtual tick count of the headless runs, so a recording replays the same deals.
        SdlTicks ticks;
        // Asks whether a seed was given, not whether it is nonzero, so --seed 0 counts as well.
        const bool repeatable = o.seed || !o.scriptFile.empty() || !o.recordFile.empty();
        if (!repeatable) engine.provide<engine::TickSource>(ticks);
        // Declared after `ticks` and before the session, so on every way out, exceptions included,
        // the tick source is withdrawn once the session has gone and while `ticks` still exists.
        struct Withdraw {
            engine::Engine& e;
            ~Withdraw() { e.withdraw<engine::TickSource>(); }
        } withdraw{engine};
        Session session(engine, setup);
        if (!session.open(platform.settings())) return 1;
        platform.setPointerObserver([&](const engine::SdlPointerEvent& e) {
            // Worked out anew for each event and each frame, where a headless run sets it once.
            session.space = pointerSpaceOf(platform);
            if (auto p = fromWindowEvent(e)) session.feed.observe(*p, engine, session.space);
        });
        platform.setKeyObserver([&](const engine::SdlKeyEvent& e) {
            if (!session.recorder) return;
            if (e.kind == engine::SdlKeyEvent::Text) session.recorder->text(e.text, engine.clock().time);
            else session.recorder->key(e.key, engine.clock().time);
        });
        platform.setInputHook([&](engine::Input&) {
            session.space = pointerSpaceOf(platform);
            session.pump();
        });
        session.start();
        int status = desktop.run();
        // The platform outlives the session, and these callbacks hold references to it, so they
        // are taken off before it goes.
        platform.setPointerObserver(nullptr);
        platform.setKeyObserver(nullptr);
        platform.setInputHook(nullptr);
        return session.finish(status);
    } catch (const engine::SdlError& e) {
        return report(e.what());
    }
}

}  // namespace

// Folds the high half of the clock into the low half so that both affect the seed:
// 0x0000000500000003 gives 3 ^ 5 = 6.
std::uint32_t seedFromClock() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    auto t = static_cast<std::uint64_t>(ticks);
    return static_cast<std::uint32_t>(t ^ (t >> 32));
}

// On failure `out` is left as it was and `error` names the file. Reading and parsing both finish
// before anything is handed over.
bool loadScript(const std::string& file, std::vector<engine::ScriptAction>& out, std::string& error) {
    std::string text;
    int code = 0;
    const engine::ReadResult read = engine::readSmallFile(file, kMaxScriptBytes, text, code);
    if (read != engine::ReadResult::Ok) {
        error = "cannot read the script " + file + ": " + engine::describe(read, kMaxScriptBytes, code);
        return false;
    }
    engine::ScriptParseResult parsed = engine::parseScript(text);
    if (!parsed.ok()) {
        error = file + ": " + parsed.error;
        return false;
    }
    out = std::move(parsed.actions);
    return true;
}

int play(engine::Engine& engine, const PlaySetup& setup) {
    // Has to come before the session starts the first scene, or whatever that scene draws at
    // random would not follow the seed.
    engine.random().reseed(setup.seed);
    return setup.options.headless ? playHeadless(engine, setup) : playWindow(engine, setup);
}

}  // namespace chalkdots
