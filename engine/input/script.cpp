/*
 * Parses timed input scripts into a time-ordered list of actions and writes single actions back as
 * text. parseScript takes the text line by line: it strips the comment, splits the line into
 * words, checks the time, looks the action up in kKinds and reads the arguments that kind takes.
 * The first malformed line ends the parse with an error and no actions. Text actions take their
 * own path through parseText and quoted, because their words may hold blanks and '#'.
 */
#include "engine/input/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/text_file.h"
#include "engine/core/utf8.h"

namespace engine {
namespace {

// `numbers` is how many numeric arguments must follow the action; -1 marks a kind whose arguments
// parseScript reads by a rule of its own.
struct KindName { ScriptAction::Kind kind; const char* name; int numbers; };
constexpr KindName kKinds[] = {
    {ScriptAction::Kind::Down, "down", 2},   {ScriptAction::Kind::Move, "move", 2},
    {ScriptAction::Kind::DownPx, "down-px", 2}, {ScriptAction::Kind::MovePx, "move-px", 2},
    {ScriptAction::Kind::Up, "up", 0},       {ScriptAction::Kind::Tap, "tap", -1},
    {ScriptAction::Kind::Text, "text", -1},  {ScriptAction::Kind::Key, "key", -1},
    {ScriptAction::Kind::Snapshot, "snapshot", 0}, {ScriptAction::Kind::Quit, "quit", 0},
};

// Includes '\r', so lines ending in CR LF parse like the rest. '\n' is absent because parseScript
// has already split on it.
constexpr const char* kSpace = " \t\r\f\v";

// Strict number parsing: the whole word must be a decimal number (no hexadecimal, no
// infinity or NaN) within [-limit, limit].
bool parseNumber(const std::string& word, double limit, double& out) {
    // strtod would accept hexadecimal such as 0x10, so those letters are refused beforehand. The
    // checks after the call refuse the rest: "1.5s" stops short of the word's end, and "inf" or
    // "1e400" is not finite.
    if (word.empty() || word.find_first_of("xXpP") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out) && std::fabs(out) <= limit;
}

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    for (std::size_t pos = line.find_first_not_of(kSpace); pos != std::string_view::npos;) {
        const std::size_t end = line.find_first_of(kSpace, pos);
        out.emplace_back(line.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        pos = end == std::string_view::npos ? end : line.find_first_not_of(kSpace, end);
    }
    return out;
}

constexpr const char* kKeyNames[] = {"backspace", "enter", "escape"};  // in TextKey order

// `"WORDS"` at the start of `rest` (blanks before it skipped): the words with their
// escapes (backslash quote, backslash backslash) undone, and where the closing quote
// ends. `why` stays empty on success.
std::size_t quoted(std::string_view rest, std::string& out, std::string& why) {
    std::size_t i = rest.find_first_not_of(kSpace);
    // The comma expression stores the reason and then returns 0. Callers test `why`, not the
    // offset, to detect failure.
    if (i == std::string_view::npos || rest[i] != '"') return why = "text needs its words in double quotes", 0;
    for (++i; i < rest.size(); ++i) {
        if (rest[i] == '"') return i + 1;
        if (rest[i] == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\'))
                return why = "in text, a backslash comes only before \" or \\", 0;
            // Steps onto the escaped character so that the push below takes it literally and the
            // loop does not see it as a closing quote.
            ++i;
        }
        out.push_back(rest[i]);
    }
    return why = "text's closing quote is missing", 0;
}

// The rest of a `text` line: its words, then nothing but blanks or a comment.
std::string parseText(std::string_view rest, std::string& out) {
    std::string why;
    const std::size_t end = quoted(rest, out, why);
    if (!why.empty()) return why;
    const std::string_view after = rest.substr(end);
    const std::size_t more = after.find_first_not_of(kSpace);
    // `"hi" # note` passes, while `"hi" there` is refused.
    if (more != std::string_view::npos && after[more] != '#') return "text takes one quoted string";
    if (out.empty()) return "text needs something to type";
    // The cast matters where char is signed: bytes of multi-byte UTF-8 would be negative there and
    // would count as control characters. A tab, allowed between words, is refused inside the
    // quotes.
    for (char c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "text holds a control character";
    if (out.size() > kMaxScriptTextBytes) return "text is longer than " + std::to_string(kMaxScriptTextBytes) + " bytes";
    std::u32string decoded;
    // The decoded form is discarded; decoding serves purely as the validity check, and the action
    // keeps the UTF-8 bytes.
    if (!decodeUtf8(out, decoded)) return "text is not UTF-8";
    return "";
}

}  // namespace

const char* textKeyName(TextKey key) { return kKeyNames[static_cast<int>(key)]; }

std::optional<TextKey> textKeyNamed(std::string_view name) {
    // The bound and the cast both rely on kKeyNames having one entry per TextKey, in the same
    // order.
    for (int k = 0; k < 3; ++k)
        if (name == kKeyNames[k]) return static_cast<TextKey>(k);
    return std::nullopt;
}

const char* scriptActionName(ScriptAction::Kind kind) {
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return "?";
}

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNumber = 0;
    std::size_t pos = 0;
    // With `<=`, empty text or text after a final newline gives one more empty line, which is
    // skipped below. Setting pos to end + 1 then moves it past the size and ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // A text's words may hold a '#': its comment starts after the closing quote.
        const std::vector<std::string> raw = words(line);
        // Decided before comments are cut, since the cut would otherwise truncate `1 text "a#b"`.
        // A '#' in the first word means the line is already a comment, so it is treated as an
        // ordinary one.
        const bool textLine = raw.size() >= 2 && raw[1] == "text" && raw[0].find('#') == std::string::npos;
        std::string_view textRest;
        // The first "text" found is the action word whenever textRest gets used: by then the first
        // word has parsed as a number and cannot contain it.
        if (textLine) textRest = line.substr(line.find("text") + 4);
        else if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Clears the actions gathered so far, so a failed parse never hands back part of a script.
        auto failAt = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            result.actions.clear();
            return result;
        };
        // Runs after the comment is cut, so control characters in an ordinary line's comment do no
        // harm. The blanks in kSpace are exempt.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && std::string_view(kSpace).find(c) == std::string_view::npos) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                return failAt(std::string("control character ") + code + " in the line");
            }
        std::vector<std::string> w = words(line);
        // Blank and comment lines produce no action but have been counted, so line numbers in
        // errors match the script.
        if (w.empty()) continue;
        ScriptAction action;
        action.line = lineNumber;
        // parseNumber limits the size on both sides of zero, so negative times need their own
        // test.
        if (!parseNumber(w[0], kMaxScriptSeconds, action.time) || action.time < 0)
            return failAt("expected a time in seconds from 0 to " + std::to_string(static_cast<long>(kMaxScriptSeconds)) +
                          ", found '" + quotable(w[0], 40) + "'");
        if (w.size() < 2) return failAt("expected an action after the time");
        const KindName* kind = nullptr;
        for (const KindName& k : kKinds)
            if (w[1] == k.name) kind = &k;
        if (!kind) return failAt("unknown action '" + quotable(w[1], 40) + "'");
        action.kind = kind->kind;
        if (action.kind == ScriptAction::Kind::Text) {
            // Reads the untouched rest of the line rather than `w`, whose splitting would lose the
            // exact blanks between the quotes.
            if (const std::string why = parseText(textRest, action.name); !why.empty()) return failAt(why);
        } else if (action.kind == ScriptAction::Kind::Key) {
            if (w.size() != 3) return failAt("key takes one of backspace, enter, escape");
            if (!textKeyNamed(w[2]))
                return failAt("unknown key '" + quotable(w[2], 40) + "' (backspace, enter or escape)");
            action.name = w[2];
        } else if (kind->numbers < 0) {  // tap NAME: the rest of the line, spaces kept
            if (w.size() < 3) return failAt("tap needs the name of an object");
            // Taken from the line, not from the words, so runs of blanks inside a name survive: `2
            // tap Red  Card` keeps both spaces. The size check above guarantees that a non-blank
            // character follows.
            std::string_view rest = line.substr(line.find(w[1]) + w[1].size());
            std::size_t first = rest.find_first_not_of(kSpace);
            std::size_t last = rest.find_last_not_of(kSpace);
            action.name = std::string(rest.substr(first, last - first + 1));
        } else {
            // Two words are the time and the action. `1 down 3` leaves 3 - 2 = 1 where 2 are
            // needed, and `1 up 5` leaves 1 where none is allowed.
            if (static_cast<int>(w.size()) - 2 != kind->numbers)
                return failAt(std::string(kind->name) + " takes " + std::to_string(kind->numbers) + " numbers");
            double a = 0, b = 0;
            if (kind->numbers == 2) {
                if (!parseNumber(w[2], kMaxScriptCoordinate, a) || !parseNumber(w[3], kMaxScriptCoordinate, b))
                    return failAt(std::string(kind->name) + " needs two numbers from -" +
                                  std::to_string(static_cast<long>(kMaxScriptCoordinate)) + " to " +
                                  std::to_string(static_cast<long>(kMaxScriptCoordinate)) + ", found '" + quotable(w[2], 40) +
                                  " " + quotable(w[3], 40) + "'");
                action.x = static_cast<float>(a);
                action.y = static_cast<float>(b);
            }
        }
        result.actions.push_back(std::move(action));
    }
    // Lines may be written in any order of time. Stability keeps a `down` ahead of an `up` written
    // after it with the same time.
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const ScriptAction& p, const ScriptAction& q) { return p.time < q.time; });
    return result;
}

std::string formatScriptAction(const ScriptAction& a) {
    char time[32];
    // Times and coordinates are rounded to four decimals, so 1.23456 is written as 1.2346 and
    // reads back as that.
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
        case ScriptAction::Kind::Tap:
        case ScriptAction::Kind::Key: out += " " + a.name; break;
        case ScriptAction::Kind::Text: {
            out += " \"";
            // Reverses the unescaping in quoted: a"b is written as a\"b, so the inner quote does
            // not end the string when parsed again.
            for (char c : a.name) {
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            out += '"';
            break;
        }
        // Up, Snapshot and Quit take no arguments; the time and name are the whole line.
        default: break;
    }
    return out;
}

}  // namespace engine
