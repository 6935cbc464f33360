/*
 * Turns tagged text into coloured runs in three passes: tokenize cuts the source into literal text
 * and well-formed tags, matchTags pairs the tags, and parseRichText walks the tokens with a stack
 * of colours. Pairing is finished before a run is built, because only then is it known whether an
 * opening tag colours what follows or shows as text. Tokens are views into the source, which must
 * outlive them; the runs own copies.
 */
#include "engine/ui/rich_text.h"

#include <cstddef>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// The usual rich-text colour names.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"clear", 0x00000000},   {"cyan", 0x00ffffff},
    {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"gray", 0x808080ff},
    {"green", 0x008000ff},     {"grey", 0x808080ff},    {"lightblue", 0xadd8e6ff},
    {"lime", 0x00ff00ff},      {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},
    {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},      {"white", 0xffffffff},   {"yellow", 0xffff00ff},
};

// Picks the byte that starts at bit shift and scales it to 0..1: 0xffa500ff with shift 16 gives
// 0xa5, so 165 / 255, about 0.647.
float channel(std::uint32_t rgba, int shift) {
    return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f;
}

Color fromRgba(std::uint32_t rgba) {
    return {channel(rgba, 24), channel(rgba, 16), channel(rgba, 8), channel(rgba, 0)};
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> parseHex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::uint32_t rgba = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        // Each digit pushes the earlier ones up four bits, so the first ends highest and eight
        // digits fill the 32 bits exactly.
        rgba = (rgba << 4) | static_cast<std::uint32_t>(d);
    }
    // Six digits leave out the alpha, so it is filled in as opaque: ff8000 becomes 0xff8000ff.
    if (digits.size() == 6) rgba = (rgba << 8) | 0xffu;
    return fromRgba(rgba);
}

// A piece of the source: literal text, or a well-formed tag that may still turn out to be
// unmatched (and then shows as its own text).
struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string_view source;
    Color color{};
    bool matched = false;
};

// Reads a tag starting at text[pos] == '<'; returns its length, or 0 if it is not one.
std::size_t readTag(std::string_view text, std::size_t pos, Token& out) {
    const std::string_view rest = text.substr(pos);
    // substr stops at the end of the text, so a remainder shorter than the tag compares unequal
    // instead of reading past it.
    if (rest.substr(0, kClose.size()) == kClose) {
        out = {Token::Close, rest.substr(0, kClose.size())};
        return kClose.size();
    }
    if (rest.substr(0, kOpenPrefix.size()) != kOpenPrefix) return 0;
    const std::size_t end = rest.find('>', kOpenPrefix.size());
    if (end == std::string_view::npos) return 0;
    const std::optional<Color> color =
        parseColorValue(rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size()));
    if (!color) return 0;
    out = {Token::Open, rest.substr(0, end + 1), *color};
    return end + 1;
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        Token tag{Token::Text, {}};
        const std::size_t length = readTag(text, pos, tag);
        // Steps over this '<' alone and leaves textStart where it was, so the character joins the
        // literal text and a real tag right behind it, as in "<<color=red>", is still found.
        if (length == 0) { ++pos; continue; }
        if (pos > textStart) tokens.push_back({Token::Text, text.substr(textStart, pos - textStart)});
        tokens.push_back(tag);
        pos += length;
        textStart = pos;
    }
    if (textStart < text.size()) tokens.push_back({Token::Text, text.substr(textStart)});
    return tokens;
}

// Pairs each close with the latest open still waiting; whatever is left stays literal.
void matchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) open.push_back(i);
        if (tokens[i].kind != Token::Close || open.empty()) continue;
        // In "<color=red>a<color=blue>b</color>" the close pairs with blue, the latest open; red
        // stays waiting and shows as text before the a.
        tokens[open.back()].matched = true;
        tokens[i].matched = true;
        open.pop_back();
    }
}

void append(std::vector<RichTextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    // Joining equal neighbours keeps the rule that adjacent runs differ in colour, and lets an
    // unmatched tag merge with the text around it.
    if (!runs.empty() && runs.back().color == color) runs.back().text.append(text);
    else runs.push_back({std::string(text), color});
}

}  // namespace

std::optional<Color> colorByName(std::string_view name) {
    for (const NamedColor& n : kNames)
        if (n.name == name) return fromRgba(n.rgba);
    return std::nullopt;
}

std::optional<Color> parseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') return parseHex(value.substr(1));
    return colorByName(value);
}

std::vector<RichTextRun> parseRichText(std::string_view text, Color base) {
    std::vector<Token> tokens = tokenize(text);
    matchTags(tokens);
    std::vector<RichTextRun> runs;
    // The base colour lies at the bottom. Each matched close follows its own matched open, so a
    // pop never removes the base and back() always has a colour to give.
    std::vector<Color> colors{base};
    for (const Token& t : tokens) {
        if (t.matched && t.kind == Token::Open) colors.push_back(t.color);
        else if (t.matched && t.kind == Token::Close) colors.pop_back();
        else append(runs, t.source, colors.back());
    }
    return runs;
}

std::string plainText(const std::vector<RichTextRun>& runs) {
    std::string out;
    for (const RichTextRun& r : runs) out += r.text;
    return out;
}

}  // namespace engine
