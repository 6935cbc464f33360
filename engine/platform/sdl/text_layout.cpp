#include "engine/platform/sdl/text_layout.h"

namespace engine {
namespace {

struct Token {
    std::string text;
    Color color;
    Color outline;
    enum Kind { Word, Space, Break } kind;
};

std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            char c = run.text[i];
            if (c == '\n') {
                tokens.push_back({"", run.color, run.outline, Token::Break});
                ++i;
                continue;
            }
            bool space = c == ' ';
            std::size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            tokens.push_back({run.text.substr(i, j - i), run.color, run.outline, space ? Token::Space : Token::Word});
            i = j;
        }
    }
    return tokens;
}

struct Line {
    std::vector<const Token*> tokens;
};

// Greedy wrap. A word is measured with its neighbours on the line so that the break
// decision sees the same widths the pieces will have.
std::vector<Line> wrap(const std::vector<Token>& tokens, float width, const MeasureText& measure) {
    std::vector<Line> lines(1);
    std::string current;  // the text of the current line so far
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Break) {
            lines.emplace_back();
            current.clear();
            continue;
        }
        if (t.kind == Token::Word && !current.empty() && measure(current + t.text) > width) {
            while (!lines.back().tokens.empty() && lines.back().tokens.back()->kind == Token::Space)
                lines.back().tokens.pop_back();  // trailing spaces do not count for alignment
            lines.emplace_back();
            current.clear();
        }
        if (t.kind == Token::Space && current.empty() && lines.size() > 1 && i > 0 &&
            tokens[i - 1].kind != Token::Break)
            continue;  // a wrapped line starts with its first word
        lines.back().tokens.push_back(&t);
        current += t.text;
    }
    return lines;
}

}  // namespace

std::vector<PlacedText> layoutText(const DrawItem& item, float lineHeight, const MeasureText& measure) {
    float boxW = item.boxMax.x - item.boxMin.x, boxH = item.boxMax.y - item.boxMin.y;
    std::vector<Token> tokens = tokenize(item.runs);  // the lines point into it
    std::vector<Line> lines = wrap(tokens, boxW, measure);
    float blockH = lineHeight * static_cast<float>(lines.size());
    float top = 0;
    if (item.valign == DrawItem::VAlign::Middle) top = (boxH - blockH) / 2;
    if (item.valign == DrawItem::VAlign::Bottom) top = boxH - blockH;

    std::vector<PlacedText> placed;
    for (const Line& line : lines) {
        std::string whole;
        for (const Token* t : line.tokens) whole += t->text;
        float lineW = measure(whole);
        float x = 0;
        if (item.align == DrawItem::Align::Center) x = (boxW - lineW) / 2;
        if (item.align == DrawItem::Align::Right) x = boxW - lineW;
        // One piece per colour and outline; each starts where the line's text before it ends.
        std::string before;
        for (std::size_t i = 0; i < line.tokens.size();) {
            std::size_t j = i;
            std::string piece;
            while (j < line.tokens.size() && line.tokens[j]->color == line.tokens[i]->color &&
                   line.tokens[j]->outline == line.tokens[i]->outline)
                piece += line.tokens[j++]->text;
            placed.push_back({piece, line.tokens[i]->color, line.tokens[i]->outline,
                              x + (before.empty() ? 0 : measure(before)), top});
            before += piece;
            i = j;
        }
        top += lineHeight;
    }
    return placed;
}

}  // namespace engine
