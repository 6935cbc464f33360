#include "engine/input/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

struct KindName { ScriptAction::Kind kind; const char* name; int numbers; };
constexpr KindName kKinds[] = {
    {ScriptAction::Kind::Down, "down", 2},   {ScriptAction::Kind::Move, "move", 2},
    {ScriptAction::Kind::DownPx, "down-px", 2}, {ScriptAction::Kind::MovePx, "move-px", 2},
    {ScriptAction::Kind::Up, "up", 0},       {ScriptAction::Kind::Tap, "tap", -1},
    {ScriptAction::Kind::Snapshot, "snapshot", 0}, {ScriptAction::Kind::Quit, "quit", 0},
};

// Strict number parsing: the whole word must be a finite number.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

std::vector<std::string> words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

const char* scriptActionName(ScriptAction::Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        auto failAt = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            result.actions.clear();
            return result;
        };
        ScriptAction action;
        action.line = lineNumber;
        if (!parseNumber(w[0], action.time) || action.time < 0)
            return failAt("expected a time in seconds, found '" + w[0] + "'");
        if (w.size() < 2) return failAt("expected an action after the time");
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds)
            if (w[1] == k.name) kind = &k;
        if (!kind) return failAt("unknown action '" + w[1] + "'");
        action.kind = kind->kind;
        if (kind->numbers < 0) {  // tap NAME: the rest of the line, spaces kept
            if (w.size() < 3) return failAt("tap needs the name of an object");
            std::string_view rest = line.substr(line.find(w[1]) + w[1].size());
            std::size_t first = rest.find_first_not_of(" \t\r");
            std::size_t last = rest.find_last_not_of(" \t\r");
            action.name = std::string(rest.substr(first, last - first + 1));
        } else {
            if (static_cast<int>(w.size()) - 2 != kind->numbers)
                return failAt(std::string(kind->name) + " takes " + std::to_string(kind->numbers) + " numbers");
            double a = 0, b = 0;
            if (kind->numbers == 2) {
                if (!parseNumber(w[2], a) || !parseNumber(w[3], b))
                    return failAt(std::string(kind->name) + " needs two numbers, found '" + w[2] + " " + w[3] + "'");
                action.x = static_cast<float>(a);
                action.y = static_cast<float>(b);
            }
        }
        result.actions.push_back(std::move(action));
    }
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const ScriptAction& p, const ScriptAction& q) { return p.time < q.time; });
    return result;
}

std::string formatScriptAction(const ScriptAction& a) {
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", a.time);
    std::string out = std::string(time) + " " + scriptActionName(a.kind);
    switch (a.kind) {
        case ScriptAction::Kind::Down:
        case ScriptAction::Kind::Move:
        case ScriptAction::Kind::DownPx:
        case ScriptAction::Kind::MovePx: {
            char xy[64];
            std::snprintf(xy, sizeof xy, " %.4f %.4f", static_cast<double>(a.x), static_cast<double>(a.y));
            out += xy;
            break;
        }
        case ScriptAction::Kind::Tap: out += " " + a.name; break;
        default: break;
    }
    return out;
}

}  // namespace engine
