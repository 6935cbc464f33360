// CPU per frame of a busy frame through SdlRenderer: 300 textured quads, 20 thick lines
// (as triangles, the way the engine's line drawing hands them over) and 8 text items.
// PresentBusyFrame changes the view a little every frame, so each is drawn whole;
// MoveOneQuad moves only the last of the quads, under the lines and texts (a guide hand
// below the buttons): only its tiles are painted again (GL), or the items from it up
// over a kept copy of the ones below (software).
// CPU time is the whole process's, so GL's driver threads (llvmpipe) count too.
//   software: SDL_VIDEODRIVER=dummy build/release/bench/bench_sdl_present
//   GL:       xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/bench_sdl_present
// The peak_rss_MB counter is the process's peak resident memory after the run.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/desktop/desktop_platform.h"
#include "engine/platform/sdl/sdl_renderer.h"

namespace {

using namespace engine;

void quad(DrawItem& item, Vec2 c, float h, float degrees, Color color) {
    float a = degrees * kDegToRad, cs = std::cos(a) * h, sn = std::sin(a) * h;
    DrawVertex tl{{c.x - cs - sn, c.y - sn + cs}, color, {0, 0}}, tr{{c.x + cs - sn, c.y + sn + cs}, color, {1, 0}},
        br{{c.x + cs + sn, c.y + sn - cs}, color, {1, 1}}, bl{{c.x - cs + sn, c.y - sn - cs}, color, {0, 1}};
    item.vertices.insert(item.vertices.end(), {tl, tr, br, tl, br, bl});
}

DrawList busyFrame(const Sprite& sprite) {
    DrawList list;
    list.view = {{0, 0}, 5, 1280, 720, {0.2f, 0.3f, 0.5f, 1}};
    for (int i = 0; i < 300; ++i) {
        DrawItem item;
        item.sprite = &sprite;
        quad(item, {static_cast<float>(i % 20) * 0.85f - 8, static_cast<float>(i / 20) * 0.6f - 4.5f}, 0.35f,
             static_cast<float>(i * 7), {1, 1, 1, 0.9f});
        list.items.push_back(std::move(item));
    }
    for (int l = 0; l < 20; ++l) {  // 40 segments, each a quad, with a 12-triangle round join
        DrawItem line;
        for (int s = 0; s < 40; ++s) {
            float x = static_cast<float>(s) * 0.4f - 8, y = std::sin(static_cast<float>(s + l) * 0.3f) + static_cast<float>(l) * 0.4f - 4;
            Color c = Color::lerp({1, 0.4f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, static_cast<float>(s) / 40);
            quad(line, {x, y}, 0.08f, 0, c);
            for (int k = 0; k < 12; ++k) {
                float a0 = static_cast<float>(k) * kPi / 6, a1 = static_cast<float>(k + 1) * kPi / 6;
                line.vertices.push_back({{x, y}, c, {}});
                line.vertices.push_back({{x + 0.08f * std::cos(a0), y + 0.08f * std::sin(a0)}, c, {}});
                line.vertices.push_back({{x + 0.08f * std::cos(a1), y + 0.08f * std::sin(a1)}, c, {}});
            }
        }
        list.items.push_back(std::move(line));
    }
    for (int t = 0; t < 8; ++t) {
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.space = DrawSpace::Screen;
        text.runs = {{"LEVEL : ", Color::white()}, {std::to_string(t + 1), {1, 0.2f, 0.2f, 1}}};
        text.boxMin = {static_cast<float>(t) * 150, 650};
        text.boxMax = {static_cast<float>(t) * 150 + 150, 710};
        text.fontSize = 28;
        list.items.push_back(std::move(text));
    }
    return list;
}

enum class Change { Everything, OneQuad };

void presentBusyFrame(benchmark::State& state, const char* driver, Change change = Change::Everything) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return state.SkipWithError("no video");
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;  // no vsync: CPU, not waiting
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || std::string(info.name) != driver) {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError((std::string(driver) + " renderer not available here").c_str());
    }
    auto dir = std::filesystem::temp_directory_path() / "chalkdots_bench_present";
    std::filesystem::create_directories(dir / "pictures");
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 240, 200, 60, 255));
    IMG_SavePNG(pic, (dir / "pictures/card.png").string().c_str());
    SDL_FreeSurface(pic);
    Sprite sprite;
    sprite.name = sprite.key = "card";
    sprite.file = "pictures/card.png";
    {
        SdlRenderer renderer(sdl, dir.string(), findFont(""));
        DrawList frame = busyFrame(sprite);
        renderer.present(frame);
        DrawItem& top = frame.items[299];
        const std::vector<DrawVertex> rest = top.vertices;
        int step = 0;
        for (auto _ : state) {
            const float shift = static_cast<float>(++step % 20) * 0.02f;
            if (change == Change::Everything) {
                frame.view.center.x = shift;
            } else {
                for (std::size_t i = 0; i < rest.size(); ++i) top.vertices[i].position.x = rest[i].position.x + shift;
            }
            renderer.present(frame);
        }
        SDL_Delay(0);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::filesystem::remove_all(dir);
}

void BM_PresentBusyFrame_Software(benchmark::State& state) { presentBusyFrame(state, "software"); }
void BM_PresentBusyFrame_OpenGL(benchmark::State& state) { presentBusyFrame(state, "opengl"); }
void BM_MoveOneQuad_Software(benchmark::State& state) { presentBusyFrame(state, "software", Change::OneQuad); }
void BM_MoveOneQuad_OpenGL(benchmark::State& state) { presentBusyFrame(state, "opengl", Change::OneQuad); }
BENCHMARK(BM_PresentBusyFrame_Software)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentBusyFrame_OpenGL)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveOneQuad_Software)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveOneQuad_OpenGL)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
