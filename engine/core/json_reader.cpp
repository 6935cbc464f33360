/*
 * Turns JSON text into a tree of values with a single-pass recursive-descent parser, and looks up
 * members and whole numbers in the finished tree. The parse functions share one cursor and one
 * problem text: each consumes what it recognises and returns false at the first fault, which its
 * callers pass straight up without trying to recover. The entry point then drops the partial tree
 * and reports the problem with the cursor's position.
 */
#include "engine/core/json_reader.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Serves one parse: the cursor is never rewound, so a second document needs a new Reader. It only
// views the text, while the resulting tree owns copies of its strings.
class Reader {
public:
    Reader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    std::optional<JsonValue> document(std::string* error) {
        JsonValue value;
        skipSpace();
        if (!parseValue(value, 0)) return fail(error);
        skipSpace();
        if (pos_ != text_.size()) {
            problem_ = "text after the value";
            return fail(error);
        }
        return value;
    }

private:
    // Writes the reason only when the caller asked for one; on success the caller's string is left
    // untouched. The offset is where the cursor stopped, which can be just past the offending
    // byte, as after a bad escape.
    std::optional<JsonValue> fail(std::string* error) const {
        if (error) *error = problem_ + " at byte " + std::to_string(pos_);
        return std::nullopt;
    }
    // Returns false so that a parse function can record the problem and give up in one statement.
    bool bad(const char* what) {
        problem_ = what;
        return false;
    }
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Matches a prefix only: in "truex" the word is accepted and the leftover x is rejected by
    // whoever reads on, as text after the value or a missing comma.
    bool word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return bad("unknown word");
        pos_ += w.size();
        return true;
    }

    // Expects the cursor on the value's first byte, with spaces already skipped. Only objects and
    // arrays add to the depth, so with a limit of 2, [[1]] passes and [[[1]]] fails.
    bool parseValue(JsonValue& out, int depth) {
        if (pos_ >= text_.size()) return bad("unexpected end");
        switch (text_[pos_]) {
            case '{': return parseObject(out, depth + 1);
            case '[': return parseArray(out, depth + 1);
            case '"': out.type = JsonValue::Type::String; return parseString(out.text);
            case 't': out.type = JsonValue::Type::Bool; out.boolean = true; return word("true");
            case 'f': out.type = JsonValue::Type::Bool; out.boolean = false; return word("false");
            case 'n': out.type = JsonValue::Type::Null; return word("null");
            default: out.type = JsonValue::Type::Number; return parseNumber(out.number);
        }
    }

    bool parseObject(JsonValue& out, int depth) {
        if (depth > maxDepth_) return bad("nested too deep");
        out.type = JsonValue::Type::Object;
        ++pos_;
        skipSpace();
        if (take('}')) return true;
        for (;;) {
            skipSpace();
            std::string key;
            if (pos_ >= text_.size() || text_[pos_] != '"') return bad("expected a key");
            if (!parseString(key)) return false;
            skipSpace();
            if (!take(':')) return bad("expected ':'");
            skipSpace();
            // The member is stored first and its value parsed in place, which avoids copying a
            // subtree. The reference stays good because nested parsing grows only the child's own
            // vectors. Repeated keys are all kept.
            out.members.push_back({std::move(key), JsonValue{}});
            if (!parseValue(out.members.back().value, depth)) return false;
            skipSpace();
            if (take('}')) return true;
            // After a comma the loop insists on another key, so {"a":1,} fails with "expected a
            // key".
            if (!take(',')) return bad("expected ',' or '}'");
        }
    }

    bool parseArray(JsonValue& out, int depth) {
        if (depth > maxDepth_) return bad("nested too deep");
        out.type = JsonValue::Type::Array;
        ++pos_;
        skipSpace();
        if (take(']')) return true;
        for (;;) {
            skipSpace();
            out.items.emplace_back();
            if (!parseValue(out.items.back(), depth)) return false;
            skipSpace();
            if (take(']')) return true;
            if (!take(',')) return bad("expected ',' or ']'");
        }
    }

    // Encodes a code point in one to four bytes: a lead byte marking the length, then six bits in
    // each following byte. For example 0xE9 gives 0xC3 0xA9.
    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool hex4(unsigned& code) {
        if (pos_ + 4 > text_.size()) return bad("short \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            code <<= 4;
            if (c >= '0' && c <= '9') code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') code |= static_cast<unsigned>(c - 'A' + 10);
            else return bad("bad \\u escape");
        }
        return true;
    }

    // Appends to `out` without clearing it, so callers pass an empty string.
    bool parseString(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= text_.size()) return bad("unterminated string");
            const char c = text_[pos_++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes of 0x80 and above would be negative
            // there, and UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return bad("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return bad("unterminated string");
            const char e = text_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = 0;
                    if (!hex4(code)) return false;
                    // A high half must be followed at once by an escaped low half; each carries
                    // ten bits. For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    if (code >= 0xD800 && code < 0xDC00) {  // a surrogate pair
                        unsigned low = 0;
                        if (!take('\\') || !take('u') || !hex4(low) || low < 0xDC00 || low >= 0xE000)
                            return bad("lone surrogate");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code < 0xE000) {
                        return bad("lone surrogate");
                    }
                    appendUtf8(out, code);
                    break;
                }
                default: return bad("bad escape");
            }
        }
    }

    bool digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        return pos_ > start;
    }

    // Walks the JSON grammar first, because strtod alone would also accept forms such as hex,
    // "inf" or a leading plus.
    bool parseNumber(double& out) {
        const std::size_t start = pos_;
        take('-');
        // A leading zero ends the integer part, so "01" stops after the 0 and the caller rejects
        // the 1.
        if (take('0')) {
            // no leading zeros
        } else if (!digits()) {
            return bad("expected a value");
        }
        if (take('.') && !digits()) return bad("bad number");
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!digits()) return bad("bad number");
        }
        // strtod needs a terminated string, which a view into the text does not provide.
        const std::string number(text_.substr(start, pos_ - start));
        out = std::strtod(number.c_str(), nullptr);
        // A value such as 1e999 overflows to infinity and is refused, so parsed numbers are always
        // finite.
        if (!std::isfinite(out)) return bad("number out of range");
        return true;
    }

    std::string_view text_;
    int maxDepth_;
    std::size_t pos_ = 0;
    std::string problem_;
};

}  // namespace

// A linear scan in file order. The pointer refers into this value's members, so it lasts only as
// long as they stay unchanged. Called on anything but an object, it finds an empty list and
// returns null.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const JsonMember& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

std::optional<long long> JsonValue::integer(long long lo, long long hi) const {
    // The type is tested first because `number` stays 0 in other kinds of value, and a string
    // would otherwise read as 0. The test is on the value, not the spelling: 3.0 and 3e0 pass as
    // 3, while 2.5 differs from its floor and fails.
    if (type != Type::Number || number != std::floor(number)) return std::nullopt;
    if (number < static_cast<double>(lo) || number > static_cast<double>(hi)) return std::nullopt;
    return static_cast<long long>(number);
}

std::optional<JsonValue> parseJson(std::string_view text, std::string* error, int maxDepth) {
    return Reader(text, maxDepth).document(error);
}

}  // namespace engine
