// Timed input scripts for scripted play: the parser, its limits, and the one-line form
// of an action (recordings write it back).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Times beyond this (about 11.5 days of play) are refused: such a run could not end.
constexpr double kMaxScriptSeconds = 1e6;
// Coordinates beyond this are refused: far outside any window, and kept exact as floats.
constexpr double kMaxScriptCoordinate = 1e6;

struct ScriptAction {
    enum class Kind { Down, Move, DownPx, MovePx, Up, Tap, Snapshot, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    std::string name;  // tap
    int line = 0;      // where it was written
};

struct ScriptParseResult {
    std::vector<ScriptAction> actions;  // in time order (stable for equal times)
    std::string error;                  // "line N: ..." when the script is malformed
    bool ok() const { return error.empty(); }
};

// One action a line, `TIME ACTION ARGS`, TIME in seconds of game time since launch (the
// action happens in the first frame at or after it); `#` starts a comment. Actions:
//   down X Y | move X Y        the pointer at a world point (first touch or primary button)
//   down-px X Y | move-px X Y  the same in window pixels (y down, as windows count)
//   up                         the pointer lifted
//   tap NAME                   down, and one frame later up, at the active object NAME
//   snapshot                   the scene's state into the event log
//   quit
ScriptParseResult parseScript(std::string_view text);
std::string formatScriptAction(const ScriptAction& action);  // one line, parseable again
const char* scriptActionName(ScriptAction::Kind kind);

}  // namespace engine
