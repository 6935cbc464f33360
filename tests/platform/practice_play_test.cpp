// Practice steps through scripted play, as a grown-up's tool would check them: a headless
// run of the real game with PRACTICE_STEPS=1 whose script draws letters as a child would
// (right, or with a stroke the wrong way), and the "step" and "verdict" lines of its log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/characters.h"
#include "engine/core/asset_index.h"
#include "engine/core/failure.h"
#include "engine/systems/frame_systems.h"
#include "main/play.h"
#include "modules/game.h"
#include "platform_fixture.h"
#include "scenekit/content.h"

namespace {

// A script written as it goes: the time moves on with each gesture.
class ChildScript {
public:
    void wait(double seconds) { t_ += seconds; }
    void snapshot() { line("snapshot"); }
    void tap(const std::string& name) {
        line("tap " + name);
        wait(0.5);
    }
    // One stroke from its first point to its last (or backwards), a move every 1/30 s.
    void stroke(const Stroke& s, bool backwards = false, float step = 0.12f) {
        std::vector<engine::Vec3> points(s.begin(), s.end());
        if (backwards) std::reverse(points.begin(), points.end());
        line("down " + xy(points.front()));
        for (std::size_t i = 1; i < points.size(); ++i) {
            const engine::Vec3 a = points[i - 1], b = points[i];
            const int n = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / step));
            for (int k = 1; k <= n; ++k) {
                wait(1.0 / 30);
                const float f = static_cast<float>(k) / static_cast<float>(n);
                line("move " + xy({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0}));
            }
        }
        wait(1.0 / 30);
        line("up");
        wait(0.3);
    }
    // The whole letter; `backwards` turns one stroke (from 1) round.
    void letter(const LetterStrokes& strokes, int backwards = 0) {
        for (std::size_t k = 0; k < strokes.size(); ++k) stroke(strokes[k], static_cast<int>(k) + 1 == backwards);
    }
    // Along the dots, as step 2 asks (dots close enough for the controller's reach).
    void trace(const LetterStrokes& strokes) {
        for (const Stroke& s : strokes) stroke(s, false, 0.2f);
    }
    std::string text() const { return out_.str() + std::to_string(t_ + quitAfter) + " quit\n"; }
    double quitAfter = 2;  // seconds after the last gesture

private:
    void line(const std::string& action) { out_ << t_ << ' ' << action << '\n'; }
    static std::string xy(engine::Vec3 p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y));
        return buf;
    }
    double t_ = 0;
    std::ostringstream out_;
};

// What a practice line says, compactly: "step 3", "verdict 3/1 ok", "verdict 4 no direction:2".
std::vector<std::string> practiceLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    auto value = [](const std::string& line, const std::string& key) {
        const std::size_t at = line.find("\"" + key + "\":");
        if (at == std::string::npos) return std::string();
        std::size_t from = at + key.size() + 3, to = from;
        while (to < line.size() && line[to] != ',' && line[to] != '}') ++to;
        std::string v = line.substr(from, to - from);
        if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
        return v;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.find(R"("event":"step")") != std::string::npos) {
            out.push_back("step " + value(line, "char") + " " + value(line, "step"));
        } else if (line.find(R"("event":"verdict")") != std::string::npos) {
            std::string s = "verdict " + value(line, "step");
            if (const std::string stroke = value(line, "stroke"); !stroke.empty() && line.find("\"step\":3") != std::string::npos)
                s += "/" + stroke;
            s += value(line, "ok") == "true" ? " ok" : " no";
            // the faults, kind:stroke
            for (std::size_t at = line.find("\"kind\":\""); at != std::string::npos; at = line.find("\"kind\":\"", at + 1)) {
                const std::size_t end = line.find('"', at + 8);
                s += " " + line.substr(at + 8, end - at - 8);
                const std::size_t close = line.find('}', at);
                const std::size_t stroke = line.find("\"stroke\":", at);
                if (stroke != std::string::npos && stroke < close) s += ":" + line.substr(stroke + 9, close - stroke - 9);
            }
            out.push_back(s);
        }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

class PracticePlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(engine::loadAssetIndex(CHALKDOTS_ASSET_DIR));
        scenekit::setAssetDirectory(CHALKDOTS_ASSET_DIR);
    }
    PracticePlayTest() : dir(platform_test::scratchDir("practice")) {
        engine::throwOnFailure();
        settings("PRACTICE_STEPS=1\n");
    }
    ~PracticePlayTest() override {
        engine::setFailureHandler(nullptr);
        std::filesystem::remove_all(dir);
    }
    void settings(const std::string& text) { std::ofstream(dir / "settings.txt") << text; }

    // The log of a headless run of the script.
    std::string run(const ChildScript& script) {
        engine::Engine engine;
        engine::FrameSystems systems(engine);
        modules::registerGameScenes(engine);
        chalkdots::PlaySetup setup;
        setup.assetDir = CHALKDOTS_ASSET_DIR;
        setup.seed = 5;
        setup.options.headless = true;
        setup.options.windowWidth = 1280;
        setup.options.windowHeight = 720;
        setup.options.settingsFile = (dir / "settings.txt").string();
        setup.options.eventsFile = (dir / "events.jsonl").string();
        const engine::ScriptParseResult parsed = engine::parseScript(script.text());
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        setup.script = parsed.actions;
        EXPECT_EQ(chalkdots::play(engine, setup), 0);
        std::ifstream in(dir / "events.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir;
};

struct Character {
    const char* button;
    Category category;
    const char* name;  // as the log names it
    const char* next;
};

class EveryStep : public PracticePlayTest, public ::testing::WithParamInterface<Character> {};

// From a fresh start through all four steps of a capital, a small letter and a number:
// the watch skipped with the tick, the dots traced, a stroke faded in backwards and then
// right, the letter written with its last stroke backwards (back to step 3), then right.
TEST_P(EveryStep, ScriptedPlayReachesEveryStepAndReadsEachVerdict) {
    const Character c = GetParam();
    const LetterStrokes strokes = letterStrokes(c.category, 0);
    const int n = static_cast<int>(strokes.size());
    ChildScript s;
    s.wait(1);
    s.tap(c.button);
    s.wait(2.5);
    s.tap("Btn_Done");  // skips the watch
    s.wait(0.5);
    s.trace(strokes);
    s.wait(5);  // the reveal, the letter again, its faint outline
    s.stroke(strokes[0], true);
    s.wait(0.5);
    for (const Stroke& k : strokes) s.stroke(k);
    s.wait(1.5);
    s.letter(strokes, n);
    s.wait(7);  // judged after 1.5 s; the wrong stroke drawn again; back to step 3
    for (const Stroke& k : strokes) s.stroke(k);
    s.wait(1.5);
    s.letter(strokes);
    s.wait(1);
    s.tap("Btn_Done");  // judged at once, not 1.5 s later
    s.wait(5);

    std::vector<std::string> want{std::string("step ") + c.name + " 1", std::string("step ") + c.name + " 2",
                                  std::string("step ") + c.name + " 3", "verdict 3/1 no direction:1"};
    for (int k = 1; k <= n; ++k) want.push_back("verdict 3/" + std::to_string(k) + " ok");
    want.push_back(std::string("step ") + c.name + " 4");
    want.push_back("verdict 4 no direction:" + std::to_string(n));
    want.push_back(std::string("step ") + c.name + " 3");
    for (int k = 1; k <= n; ++k) want.push_back("verdict 3/" + std::to_string(k) + " ok");
    want.push_back(std::string("step ") + c.name + " 4");
    want.push_back("verdict 4 ok");
    want.push_back(std::string("step ") + c.next + " 1");
    EXPECT_EQ(joined(practiceLines(run(s))), joined(want));

    // The progress stays: the next time the character starts at step 4 (all passed);
    // restart begins that step again, and the next character starts where it stands.
    ChildScript again;
    again.wait(1);
    again.tap(c.button);
    again.wait(3);
    again.tap("Restart");
    again.wait(3);
    again.tap("Next");
    again.wait(3);
    EXPECT_EQ(joined(practiceLines(run(again))), std::string("step ") + c.name + " 4\nstep " + c.name +
                                                     " 4\nstep " + c.next + " 1\n");
}

INSTANTIATE_TEST_SUITE_P(CapitalSmallNumber, EveryStep,
                         ::testing::Values(Character{"Btn_Upper", Category::UPPER, "A", "B"},
                                           Character{"Btn_Lower", Category::LOWER, "a", "b"},
                                           Character{"Btn_Numbers", Category::NUMBERS, "1", "2"}),
                         [](const ::testing::TestParamInfo<Character>& p) { return std::string(categoryName(p.param.category)); });

// Three written tries in a row that do not pass send the child back to tracing (step 2);
// a stroke left out is named `missing` with `count`.
TEST_F(PracticePlayTest, ThreeTriesThatDoNotPassGoBackToTracing) {
    std::ofstream(dir / "progress.json")
        << R"({"format":"chalkdots-progress","version":1,"current":0,"next":1,"children":[{"name":"","characters":[)"
        << R"({"category":"UPPER","char":"A","passed":3,"tries":[1,1,1,0],"last":[]}]}]})";
    const LetterStrokes strokes = letterStrokes(Category::UPPER, 0);
    ChildScript s;
    s.wait(1);
    s.tap("Btn_Upper");
    s.wait(2.5);
    for (int round = 0; round < 3; ++round) {
        s.stroke(strokes[0]);
        s.stroke(strokes[1]);  // the crossbar left out
        s.wait(6);
        if (round < 2) {  // step 3 again in between
            for (const Stroke& k : strokes) s.stroke(k);
            s.wait(1.5);
        }
    }
    const std::vector<std::string> lines = practiceLines(run(s));
    std::vector<std::string> want{"step A 4"};
    for (int round = 0; round < 3; ++round) {
        want.push_back("verdict 4 no count missing:3");
        if (round == 2) break;
        want.insert(want.end(), {"step A 3", "verdict 3/1 ok", "verdict 3/2 ok", "verdict 3/3 ok", "step A 4"});
    }
    want.push_back("step A 2");
    EXPECT_EQ(joined(lines), joined(want));
}

// A child who never stops drawing is judged all the same: the 41st stroke of a try starts
// no more ink but the judgement, well before any 1.5 s of stillness.
TEST_F(PracticePlayTest, AnEndlessScribbleIsJudgedAtItsFortyFirstStroke) {
    std::ofstream(dir / "progress.json")
        << R"({"format":"chalkdots-progress","version":1,"current":0,"next":1,"children":[{"name":"","characters":[)"
        << R"({"category":"UPPER","char":"A","passed":4,"tries":[1,1,1,1],"last":[]}]}]})";
    ChildScript s;
    s.wait(1);
    s.tap("Btn_Upper");
    s.wait(2.5);
    const StrokePoint dab[] = {{0.5f, 1.0f, 10}, {0.9f, 1.3f, 10}};
    for (int k = 0; k < 41; ++k) s.stroke(Stroke(dab), false, 0.2f);
    s.quitAfter = 0.2;  // no 1.5 s of stillness after any stroke
    const std::vector<std::string> lines = practiceLines(run(s));
    ASSERT_EQ(lines.size(), 2u) << joined(lines);
    EXPECT_EQ(lines[0], "step A 4");
    EXPECT_EQ(lines[1].rfind("verdict 4 no", 0), 0u) << lines[1];
}

// Off (the default), the tracing scenes write no practice line and show no tick button.
TEST_F(PracticePlayTest, OffByDefault) {
    settings("");
    ChildScript s;
    s.wait(1);
    s.tap("Btn_Upper");
    s.wait(3);
    s.snapshot();
    const std::string log = run(s);
    EXPECT_TRUE(practiceLines(log).empty()) << log;
    EXPECT_EQ(log.find("Btn_Done"), std::string::npos);
    EXPECT_NE(log.find("\"Previous\""), std::string::npos) << "the snapshot lists the buttons";
    EXPECT_FALSE(std::filesystem::exists(dir / "progress.json"));
}

}  // namespace
