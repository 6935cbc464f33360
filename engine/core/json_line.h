// Builds one JSON object on one line, for the event log: {"t":..,"frame":..,"event":..}.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class JsonLine {
public:
    JsonLine& field(std::string_view key, std::string_view text);
    JsonLine& field(std::string_view key, const char* text) { return field(key, std::string_view(text)); }
    JsonLine& field(std::string_view key, double number);
    JsonLine& field(std::string_view key, std::int64_t number);
    JsonLine& field(std::string_view key, int number) { return field(key, static_cast<std::int64_t>(number)); }
    JsonLine& field(std::string_view key, std::uint64_t number) { return field(key, static_cast<std::int64_t>(number)); }
    JsonLine& field(std::string_view key, bool value);
    JsonLine& field(std::string_view key, Vec3 v);
    JsonLine& field(std::string_view key, Color c);
    JsonLine& raw(std::string_view key, std::string_view json);  // an already-encoded value
    std::string str() const { return body_.empty() ? "{}" : "{" + body_ + "}"; }

    static std::string quote(std::string_view text);  // a JSON string literal
    static std::string number(double value);          // shortest stable form, no NaN/inf
    static std::string array(const std::vector<std::string>& encodedValues);

private:
    void key(std::string_view k);
    std::string body_;
};

}  // namespace engine
