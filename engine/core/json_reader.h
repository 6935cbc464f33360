// Reads JSON text from outside the program (files the game kept, files a grown-up brings)
// into a small tree. Strict: one value, standard syntax only, UTF-8 passed through, nesting
// limited so that a hostile file cannot exhaust the stack. The event log writes JSON with
// json_line.h; this is the way back in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;                                       // a string's value
    std::vector<JsonValue> items;                           // an array's values
    std::vector<JsonMember> members;                        // an object's, in file order

    bool isObject() const { return type == Type::Object; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }
    bool isNumber() const { return type == Type::Number; }
    const JsonValue* find(std::string_view key) const;  // the first member of that name, or null
    // A whole number in [lo, hi], or nullopt (missing, not a number, a fraction, out of range).
    std::optional<long long> integer(long long lo, long long hi) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// The value of `text`, or nullopt with the reason and byte offset in `error`.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error = nullptr, int maxDepth = 32);

}  // namespace engine
