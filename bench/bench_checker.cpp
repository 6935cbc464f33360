// The handwriting checker: judging one letter written from memory (goal: under 1 ms), for
// a typical try (every stroke once, wobbling) and a messy one (the strokes and a dozen
// scribbles), and one stroke of the faded guide.
#include <benchmark/benchmark.h>

#include <cmath>

#include "catalogue/characters.h"
#include "tracing/practice/checker.h"

namespace {

using namespace tracing::practice;

// The model strokes as a hand draws them: a sample every 0.08 units, wobbling across.
Ink handwritten(LetterStrokes letter) {
    Ink ink;
    float t = 0;
    for (const Stroke& s : letter) {
        InkStroke stroke;
        for (std::size_t i = 0; i + 1 < s.size() || (i == 0 && s.size() == 1); ++i) {
            const StrokePoint a = s[i], b = s[std::min(i + 1, s.size() - 1)];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            const int steps = std::max(1, static_cast<int>(len / 0.08f));
            for (int k = 0; k < steps; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(steps);
                const float wobble = 0.2f * std::sin(t * 9.0f);
                stroke.push_back({a.x + f * (b.x - a.x) + wobble, a.y + f * (b.y - a.y) - wobble, t});
                t += 1.0f / 60;
            }
        }
        stroke.push_back({s.back().x, s.back().y, t});
        ink.push_back(stroke);
    }
    return ink;
}

void addScribbles(Ink& ink, int count) {
    for (int n = 0; n < count; ++n) {
        InkStroke z;
        for (int k = 0; k < 60; ++k) z.push_back({-2.0f + 0.07f * static_cast<float>(k), -1.0f + 0.3f * static_cast<float>(n % 5) + (k % 2 ? 0.5f : 0.0f), 0});
        ink.push_back(z);
    }
}

// Argument: the character, as an index over A..Z, a..z, 1..10.
LetterStrokes character(std::int64_t i) {
    if (i < 26) return letterStrokes(Category::UPPER, static_cast<int>(i));
    if (i < 52) return letterStrokes(Category::LOWER, static_cast<int>(i - 26));
    return letterStrokes(Category::NUMBERS, static_cast<int>(i - 52));
}

void BM_JudgeLetter(benchmark::State& state) {
    const LetterStrokes letter = character(state.range(0));
    const Ink ink = handwritten(letter);
    for (auto _ : state) benchmark::DoNotOptimize(judgeLetter(letter, ink));
}
// A (3 strokes), E and M (4), O (1 loop of 13 points), i (a dot), 10 (the widest)
BENCHMARK(BM_JudgeLetter)->Arg(0)->Arg(4)->Arg(12)->Arg(14)->Arg(34)->Arg(61)->Unit(benchmark::kMicrosecond);

void BM_JudgeLetterWithScribbles(benchmark::State& state) {
    const LetterStrokes letter = character(12);  // M: four strokes, the most work per ink stroke
    Ink ink = handwritten(letter);
    addScribbles(ink, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(judgeLetter(letter, ink));
}
BENCHMARK(BM_JudgeLetterWithScribbles)->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_JudgeStroke(benchmark::State& state) {
    const LetterStrokes letter = character(12);
    const Ink ink = handwritten(letter);
    for (auto _ : state) benchmark::DoNotOptimize(judgeStroke(letter, 1, ink[1]));
}
BENCHMARK(BM_JudgeStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
