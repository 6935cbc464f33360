// The chalkdots binary in a real window, measured from outside as a person would see it:
//   ExecToMenu    exec to the first present whose draw list holds the menu's pictures
//                 (the designed 0.2 s start-up wait included), the CPU time spent until
//                 then, exec to the first frame of all (the start-up scene), and peak
//                 RSS at the menu (the largest of the runs); the median and the spread
//                 (slowest minus fastest) of exec to the menu and the median to the first frame;
//   MenuIdle      CPU share over 20 s of the menu with nothing moving;
//   Tracing       "Upper" opened by a tap: CPU share while the guide hand plays (from 5 s
//                 to 15 s after the scene's first frame) and peak RSS after 30 s in it;
//   TracingUntouched  "Upper" opened by a tap and left alone: CPU share over the 20 s from
//                 1 s after its first frame (the guide hand, the pictures' idle sway and
//                 the blinking dot: what a child who looks away leaves running);
//   TracingParticles  the three strokes of A traced (a script): CPU share while the
//                 sparkles shower after the last one (2.2 s of it);
//   TracingStill  a finger held still on the first dot: the hand gone; what still moves
//                 is the four pictures' idle sway and the next dot's blink (a tracing
//                 scene is never wholly still): CPU share over 10 s;
//   NumbersStill  "Numbers" (no phonic pictures) with a finger held still on the first dot of
//                 "1": the hand gone, only the next dot blinks (a picture every 0.3 s):
//                 CPU share over 10 s;
//   NumbersWaiting  "Numbers" untouched, from the outline shown to just before the guide
//                 hand starts (its 3 s wait; once it runs it glides on without a pause):
//                 CPU share over 2 s;
//   NumbersGrid   "Numbers" with the grid of numbers open, tapped at 3 s: the tap stops the
//                 hand and starts its 3 s wait again; CPU share while the grid stands still
//                 (1.6 s, from 4.2 s) and while the hand glides hidden under its panel
//                 (10 s, from 6.5 s).
//   xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/bench_sdl_startup
// The binary says when each scene's first frame is presented (CHALKDOTS_REPORT_FRAMES=1);
// a frame is named by the scene it was drawn from. CHALKDOTS_BINARY names the binary
// (default: ../main/chalkdots beside this benchmark); CHALKDOTS_BENCH_ARGS adds arguments
// (e.g. "--renderer gpu": GL even where the binary would draw in software, as under Xvfb
// without a GPU); CHALKDOTS_BENCH_SECONDS scales the measuring windows
// (default 1: 20 s idle, 10 s of hand, 30 s of tracing). A CPU share is a percentage of one
// core, summed over the game's threads.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string binaryPath() {
    if (const char* env = std::getenv("CHALKDOTS_BINARY")) return env;
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : ".";
    return dir.substr(0, dir.rfind('/')) + "/../main/chalkdots";
}

double scale() {
    const char* env = std::getenv("CHALKDOTS_BENCH_SECONDS");
    double s = env ? std::atof(env) : 1.0;
    return s > 0 ? s : 1.0;
}

double peakRssMB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

double cpuSeconds(pid_t pid) {  // user + system time of the process so far
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(stat, text);
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));  // from field 3, after "pid (name) "
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU time of each living thread (nanoseconds, from the scheduler): far finer than the
// 10 ms ticks of cpuSeconds, which a 1 % share over 2 s is barely two of. A thread that
// ends takes its time with it, so the sum holds only between two readings of the same
// threads.
std::map<std::string, long long> threadRunNanoseconds(pid_t pid) {
    std::map<std::string, long long> out;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task/";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::ifstream stat(dir + e->d_name + "/schedstat");
            long long ns = 0;
            if (stat >> ns) out[e->d_name] = ns;
        }
        closedir(d);
    }
    return out;
}

// One run of the binary with its frame reports read as they come.
class Game {
public:
    explicit Game(const std::string& script) {
        std::vector<std::string> args{binaryPath(), "--mute"};
        if (const char* extra = std::getenv("CHALKDOTS_BENCH_ARGS")) {
            std::istringstream words(extra);
            for (std::string w; words >> w;) args.push_back(w);
        }
        if (!script.empty()) {
            scriptFile_ = "/tmp/chalkdots_bench_script_" + std::to_string(getpid()) + ".txt";
            std::ofstream(scriptFile_) << script;
            args.push_back("--script");
            args.push_back(scriptFile_);
        }
        int fds[2];
        if (pipe(fds) != 0) return;
        start_ = Clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 2);
            close(fds[0]);
            setenv("CHALKDOTS_REPORT_FRAMES", "1", 1);
            setenv("XDG_DATA_HOME", "/tmp/chalkdots_bench_data", 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
    }
    ~Game() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (fd_ >= 0) close(fd_);
        if (!scriptFile_.empty()) std::remove(scriptFile_.c_str());
    }
    pid_t pid() const { return pid_; }

    // Seconds from exec to the first frame of `scene` ("" = of any scene); -1 if the game
    // ended or 30 s passed. A report read while waiting for another scene is kept.
    double waitForScene(const std::string& scene) {
        const std::string marker = "first frame of scene '";
        while (Clock::now() - start_ < std::chrono::seconds(30)) {
            if (scene.empty() && firstSeen_ >= 0) return firstSeen_;
            if (auto it = seen_.find(scene); it != seen_.end()) return it->second;
            std::size_t eol = buffer_.find('\n');
            if (eol != std::string::npos) {
                std::string line = buffer_.substr(0, eol);
                buffer_.erase(0, eol + 1);
                std::size_t at = line.find(marker);
                if (at == std::string::npos) continue;
                at += marker.size();
                const double t = std::chrono::duration<double>(Clock::now() - start_).count();
                seen_.emplace(line.substr(at, line.find('\'', at) - at), t);
                if (firstSeen_ < 0) firstSeen_ = t;
                continue;
            }
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char chunk[512];
            ssize_t n = read(fd_, chunk, sizeof chunk);
            if (n <= 0) return -1;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        return -1;
    }

    // CPU share of one core over `seconds` from now.
    // From the scheduler's per-thread times when the same threads ran throughout, else
    // from the process's ticks (which keep the time of threads that ended).
    double cpuShareOver(double seconds) {
        const auto threads0 = threadRunNanoseconds(pid_);
        const double cpu0 = cpuSeconds(pid_);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const auto threads1 = threadRunNanoseconds(pid_);
        const double ticks = 100.0 * (cpuSeconds(pid_) - cpu0) / wall;
        if (threads0.empty() || threads0.size() != threads1.size()) return ticks;
        long long ns = 0;
        for (const auto& [tid, before] : threads0) {
            auto after = threads1.find(tid);
            if (after == threads1.end()) return ticks;
            ns += after->second - before;
        }
        return 100.0 * static_cast<double>(ns) * 1e-9 / wall;
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    Clock::time_point start_;
    std::string buffer_;
    std::map<std::string, double> seen_;  // scene -> seconds from exec to its first frame
    double firstSeen_ = -1;
    std::string scriptFile_;
};

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double spread(const std::vector<double>& v) {
    if (v.empty()) return 0;
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

// Also the CPU time the game spent until then: on a busy machine the wall time spreads
// with the load, the CPU time much less. The mean is the benchmark's time; the median and
// the spread (slowest minus fastest run) are counters.
void BM_ExecToMenu(benchmark::State& state) {
    double rss = 0, cpu = 0;
    std::vector<double> menu, first;
    for (auto _ : state) {
        Game game("");
        const double firstFrame = game.waitForScene("");
        const double seconds = game.waitForScene("menu");
        if (firstFrame < 0 || seconds < 0) return state.SkipWithError(("no menu frame from " + binaryPath()).c_str());
        cpu += cpuSeconds(game.pid());
        first.push_back(firstFrame);
        menu.push_back(seconds);
        state.SetIterationTime(seconds);
        sleepFor(0.5);
        rss = std::max(rss, peakRssMB(game.pid()));
    }
    state.counters["peak_rss_MB"] = rss;
    state.counters["cpu_ms_to_menu"] = 1000 * cpu / static_cast<double>(state.iterations());
    state.counters["menu_median_ms"] = 1000 * median(menu);
    state.counters["menu_spread_ms"] = 1000 * spread(menu);
    state.counters["first_frame_median_ms"] = 1000 * median(first);
}
BENCHMARK(BM_ExecToMenu)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_MenuIdle(benchmark::State& state) {
    for (auto _ : state) {
        Game game("");
        if (game.waitForScene("menu") < 0) return state.SkipWithError("no menu frame");
        sleepFor(1);
        state.counters["cpu_percent"] = game.cpuShareOver(20 * scale());
    }
}
BENCHMARK(BM_MenuIdle)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Tracing(benchmark::State& state) {
    for (auto _ : state) {
        Game game("0.5 tap Btn_Upper\n");
        if (game.waitForScene("Upper") < 0) return state.SkipWithError("no frame of Upper");
        sleepFor(5 * scale());
        state.counters["cpu_percent_hand"] = game.cpuShareOver(10 * scale());
        sleepFor(15 * scale());
        state.counters["peak_rss_MB"] = peakRssMB(game.pid());
    }
}
BENCHMARK(BM_Tracing)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TracingUntouched(benchmark::State& state) {
    for (auto _ : state) {
        Game game("0.5 tap Btn_Upper\n");
        if (game.waitForScene("Upper") < 0) return state.SkipWithError("no frame of Upper");
        sleepFor(1);
        state.counters["cpu_percent_untouched"] = game.cpuShareOver(20 * scale());
    }
}
BENCHMARK(BM_TracingUntouched)->Iterations(1)->Unit(benchmark::kSecond);

// The three strokes of A, dot to dot (world units, as `--export-strokes` gives them),
// each 0.2 s a segment, 2 s apart: the letter is done at game time 9.25 s.
std::string traceA() {
    const std::vector<std::vector<std::pair<double, double>>> strokes = {
        {{0, 3.73}, {-0.42, 2.69}, {-0.87, 1.65}, {-1.29, 0.61}, {-1.72, -0.43}, {-2.15, -1.51}},
        {{0, 3.73}, {0.42, 2.69}, {0.87, 1.65}, {1.29, 0.61}, {1.72, -0.43}, {2.15, -1.51}},
        {{-1.54, -0.06}, {-0.51, -0.06}, {0.51, -0.06}, {1.54, -0.06}}};
    std::ostringstream script;
    script << "0.5 tap Btn_Upper\n";
    double t = 2.5;
    for (const auto& stroke : strokes) {
        script << t << " down " << stroke[0].first << ' ' << stroke[0].second << '\n';
        for (std::size_t i = 1; i < stroke.size(); ++i)
            for (int k = 1; k <= 4; ++k) {
                t += 0.05;
                const double x = stroke[i - 1].first + (stroke[i].first - stroke[i - 1].first) * k / 4;
                const double y = stroke[i - 1].second + (stroke[i].second - stroke[i - 1].second) * k / 4;
                script << t << " move " << x << ' ' << y << '\n';
            }
        t += 0.1;
        script << t << " up\n";
        t += 2;
    }
    return script.str();
}

// "Upper" shows its first frame at game time 0.52 s; the game's clock keeps to the wall's.
constexpr double kUpperShown = 0.52;

void BM_TracingParticles(benchmark::State& state) {
    for (auto _ : state) {
        Game game(traceA());
        if (game.waitForScene("Upper") < 0) return state.SkipWithError("no frame of Upper");
        sleepFor(9.4 - kUpperShown);
        state.counters["cpu_percent_particles"] = game.cpuShareOver(2.2);
    }
}
BENCHMARK(BM_TracingParticles)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TracingStill(benchmark::State& state) {
    for (auto _ : state) {
        Game game("0.5 tap Btn_Upper\n2.5 down 0 3.73\n");  // and held
        if (game.waitForScene("Upper") < 0) return state.SkipWithError("no frame of Upper");
        sleepFor(4 - kUpperShown);
        state.counters["cpu_percent_still"] = game.cpuShareOver(10 * scale());
    }
}
BENCHMARK(BM_TracingStill)->Iterations(1)->Unit(benchmark::kSecond);

// "Numbers" shows its first frame at game time 0.52 s too; its outline 0.55 s after its
// start, the guide hand 3 s after that, the buttons (the grid's among them) 2 s after the start.
std::string openNumbers(const std::string& then) { return "0.5 tap Btn_Numbers\n" + then; }

void BM_NumbersStill(benchmark::State& state) {
    for (auto _ : state) {
        Game game(openNumbers("2.5 down -0.75 1.85\n"));  // the first dot of "1", and held
        if (game.waitForScene("Numbers") < 0) return state.SkipWithError("no frame of Numbers");
        sleepFor(4 - kUpperShown);
        state.counters["cpu_percent_still"] = game.cpuShareOver(10 * scale());
    }
}
BENCHMARK(BM_NumbersStill)->Iterations(1)->Unit(benchmark::kSecond);

void BM_NumbersWaiting(benchmark::State& state) {
    for (auto _ : state) {
        Game game(openNumbers(""));
        if (game.waitForScene("Numbers") < 0) return state.SkipWithError("no frame of Numbers");
        sleepFor(1.6 - kUpperShown);  // the outline is up, the hand starts at about 4.05 s
        state.counters["cpu_percent_waiting"] = game.cpuShareOver(2.2);
    }
}
BENCHMARK(BM_NumbersWaiting)->Iterations(1)->Unit(benchmark::kSecond);

void BM_NumbersGrid(benchmark::State& state) {
    for (auto _ : state) {
        Game game(openNumbers("3 tap Grid\n"));  // its flare is gone at 4.02 s, the hand starts at 6.05 s
        if (game.waitForScene("Numbers") < 0) return state.SkipWithError("no frame of Numbers");
        sleepFor(4.2 - kUpperShown);
        state.counters["cpu_percent_grid_still"] = game.cpuShareOver(1.6);
        sleepFor(0.7);
        state.counters["cpu_percent_grid_hand"] = game.cpuShareOver(10 * scale());
    }
}
BENCHMARK(BM_NumbersGrid)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
