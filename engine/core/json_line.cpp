/*
 * Encodes values as JSON text and appends them to body_, which holds the object's members without
 * the outer braces. Each field overload writes its key first and then one value; vectors and
 * colours become arrays and go through raw.
 */
#include "engine/core/json_line.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string JsonLine::quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes such as 0xC3 are negative and would pass the < 0x20
        // test; the unsigned copy keeps them unescaped.
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// Rounded to 5 decimals so that logs compare equal across runs and compilers.
std::string JsonLine::number(double value) {
    if (!std::isfinite(value)) return "null";
    double rounded = std::round(value * 1e5) / 1e5;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.5f", rounded);
    // 2.50000 becomes 2.5, and 3.00000 loses its zeros and then its point; the decimal point stops
    // the loop, so 100.00000 keeps its own zeros.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string JsonLine::array(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + values[i];
    return out + "]";
}

void JsonLine::key(std::string_view k) {
    // The comma depends on body_ alone, so a key must be followed by its value before the next key
    // is written.
    if (!body_.empty()) body_ += ",";
    body_ += quote(k) + ":";
}

JsonLine& JsonLine::field(std::string_view k, std::string_view text) {
    key(k);
    body_ += quote(text);
    return *this;
}
JsonLine& JsonLine::field(std::string_view k, double n) {
    key(k);
    body_ += number(n);
    return *this;
}
JsonLine& JsonLine::field(std::string_view k, std::int64_t n) {
    key(k);
    body_ += std::to_string(n);
    return *this;
}
JsonLine& JsonLine::field(std::string_view k, bool v) {
    key(k);
    body_ += v ? "true" : "false";
    return *this;
}
JsonLine& JsonLine::field(std::string_view k, Vec3 v) {
    return raw(k, array({number(v.x), number(v.y), number(v.z)}));
}
JsonLine& JsonLine::field(std::string_view k, Color c) {
    return raw(k, array({number(c.r), number(c.g), number(c.b), number(c.a)}));
}
JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
    key(k);
    // Appended as it is: text that is not valid JSON would spoil the whole line.
    body_ += json;
    return *this;
}

}  // namespace engine
