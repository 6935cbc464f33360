// The chalkdots binary from exec to its first presented frame, and its peak resident
// memory one second later. The binary reports each scene's first shown frame on stderr
// (CHALKDOTS_REPORT_FRAMES=1); the clock runs from just before exec to that line.
//   xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/bench_sdl_startup
// CHALKDOTS_BINARY names the binary (default: ../main/chalkdots beside this benchmark),
// CHALKDOTS_BENCH_SCENE the scene to wait for (default: the first scene shown; use "menu"
// with the real game). For "menu" the designed 0.2 s start delay is taken off.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string binaryPath() {
    if (const char* env = std::getenv("CHALKDOTS_BINARY")) return env;
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : ".";
    return dir.substr(0, dir.rfind('/')) + "/../main/chalkdots";
}

double peakRssMB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct Run {
    double seconds = -1;  // exec to the first frame of the scene
    double rssMB = 0;
    std::string scene;
};

Run runOnce(const std::string& wanted) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        setenv("CHALKDOTS_REPORT_FRAMES", "1", 1);
        setenv("XDG_DATA_HOME", "/tmp/chalkdots_bench_data", 1);
        std::string bin = binaryPath();
        execl(bin.c_str(), bin.c_str(), "--mute", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    FILE* err = fdopen(fds[0], "r");
    Run run;
    char line[512];
    while (std::fgets(line, sizeof line, err)) {
        const char* at = std::strstr(line, "first frame of scene '");
        if (!at) continue;
        std::string scene(at + 22, std::strchr(at + 22, '\'') ? std::strchr(at + 22, '\'') : at + 22);
        if (!wanted.empty() && scene != wanted) continue;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.scene = scene;
        break;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.rssMB = peakRssMB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(err);
    return run;
}

void BM_ExecToFirstFrame(benchmark::State& state) {
    const char* env = std::getenv("CHALKDOTS_BENCH_SCENE");
    std::string scene = env ? env : "";
    Run run;
    for (auto _ : state) {
        run = runOnce(scene);
        if (run.seconds < 0) return state.SkipWithError(("no first frame from " + binaryPath()).c_str());
        double delay = run.scene == "menu" ? 0.2 : 0.0;
        state.SetIterationTime(run.seconds - delay);
    }
    state.SetLabel("scene " + run.scene);
    state.counters["peak_rss_MB"] = run.rssMB;
}
BENCHMARK(BM_ExecToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
