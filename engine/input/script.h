// Timed input scripts for scripted play: the parser, its limits, and the one-line form
// of an action (recordings write it back).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

// Times beyond this (about 11.5 days of play) are refused: such a run could not end.
constexpr double kMaxScriptSeconds = 1e6;
// Coordinates beyond this are refused: far outside any window, and kept exact as floats.
constexpr double kMaxScriptCoordinate = 1e6;
// Text typed by one action, in bytes of UTF-8: far more than any field takes.
constexpr std::size_t kMaxScriptTextBytes = 1000;

struct ScriptAction {
    enum class Kind { Down, Move, DownPx, MovePx, Up, Tap, Text, Key, Snapshot, Quit };
    double time = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    std::string name;  // tap: the object; text: what is typed; key: backspace, enter or escape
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
//   text "WORDS"               typed on a keyboard (UTF-8; \" and \\ inside the quotes)
//   key backspace|enter|escape an editing key pressed
//   snapshot                   the scene's state into the event log
//   quit
ScriptParseResult parseScript(std::string_view text);
std::string formatScriptAction(const ScriptAction& action);  // one line, parseable again
const char* scriptActionName(ScriptAction::Kind kind);
const char* textKeyName(TextKey key);                         // "backspace", "enter", "escape"
std::optional<TextKey> textKeyNamed(std::string_view name);  // the same back

}  // namespace engine
