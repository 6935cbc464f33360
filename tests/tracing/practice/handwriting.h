// A child's hand for tests: writes a letter's model strokes as touch samples (every
// 1/60 s, about 0.08 units apart) along a smooth path through the model's points, with a
// slow wobble across the stroke, a little noise, and the whole letter shifted and scaled.
// Faulty tries are made from correct ones (a stroke reversed, two swapped, one left out,
// a scribble added, another letter written).
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "catalogue/characters.h"
#include "tracing/practice/checker.h"

namespace handwriting {

using tracing::practice::Ink;
using tracing::practice::InkPoint;
using tracing::practice::InkStroke;

struct Hand {
    double wobble = 0.10;  // the largest distance off the model, x the letter's height
    double shift = 0.04;   // the largest shift of the whole letter, x its height
    double scale = 0.10;   // written up to this much larger or smaller
};

struct Box {
    double minX, maxX, minY, maxY;
    double height() const { return maxY - minY; }
    double midX() const { return (minX + maxX) / 2; }
    double midY() const { return (minY + maxY) / 2; }
};

inline Box boxOf(LetterStrokes letter) {
    Box b{1e9, -1e9, 1e9, -1e9};
    for (const Stroke& s : letter)
        for (const StrokePoint& p : s) {
            b.minX = std::min(b.minX, double(p.x));
            b.maxX = std::max(b.maxX, double(p.x));
            b.minY = std::min(b.minY, double(p.y));
            b.maxY = std::max(b.maxY, double(p.y));
        }
    return b;
}

// Catmull-Rom through the points (the pictures are smooth curves through the dots).
inline std::vector<std::pair<double, double>> smoothPath(Stroke s, double step) {
    std::vector<std::pair<double, double>> out;
    const int n = static_cast<int>(s.size());
    auto at = [&](int i) {
        const auto k = static_cast<std::size_t>(std::clamp(i, 0, n - 1));
        return std::pair<double, double>{s[k].x, s[k].y};
    };
    for (int i = 0; i + 1 < n; ++i) {
        auto [x0, y0] = at(i - 1);
        auto [x1, y1] = at(i);
        auto [x2, y2] = at(i + 1);
        auto [x3, y3] = at(i + 2);
        const double len = std::hypot(x2 - x1, y2 - y1);
        const int pieces = std::max(1, static_cast<int>(std::ceil(len / step)));
        for (int k = 0; k < pieces; ++k) {
            const double t = double(k) / pieces, t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cr(x0, x1, x2, x3), cr(y0, y1, y2, y3)});
        }
    }
    out.push_back(at(n - 1));
    return out;
}

inline bool isDot(Stroke s) {
    return s.size() == 2 && s[0].x == s[1].x && s[0].y == s[1].y;
}

// The letter written by a child's hand, every stroke in order and direction.
inline Ink write(LetterStrokes letter, const Hand& hand, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0), zeroOne(0.0, 1.0);
    const Box box = boxOf(letter);
    const double h = std::max(box.height(), 1.0);
    const double scale = 1 + hand.scale * unit(rng);
    const double dx = hand.shift * h * unit(rng), dy = hand.shift * h * unit(rng);
    auto place = [&](double x, double y) {
        return InkPoint{float(box.midX() + (x - box.midX()) * scale + dx), float(box.midY() + (y - box.midY()) * scale + dy), 0};
    };
    Ink ink;
    float t = 0;
    for (Stroke s : letter) {
        InkStroke stroke;
        if (isDot(s)) {  // a tap, or a short dab
            const int points = 1 + static_cast<int>(zeroOne(rng) * 4);
            const double angle = zeroOne(rng) * 6.283, reach = zeroOne(rng) * 0.04 * h;
            for (int k = 0; k < points; ++k) {
                const double f = points > 1 ? double(k) / (points - 1) : 0;
                stroke.push_back(place(s[0].x + f * reach * std::cos(angle), s[0].y + f * reach * std::sin(angle)));
            }
        } else {
            const auto path = smoothPath(s, 0.08);
            const double amplitude = hand.wobble * h * zeroOne(rng);
            const double wave = 1.5 + 2.5 * zeroOne(rng), phase = zeroOne(rng) * 6.283;
            double along = 0;
            for (std::size_t k = 0; k < path.size(); ++k) {
                const auto& a = path[k == 0 ? 0 : k - 1];
                const auto& b = path[std::min(k + 1, path.size() - 1)];
                if (k > 0) along += std::hypot(path[k].first - path[k - 1].first, path[k].second - path[k - 1].second);
                double nx = -(b.second - a.second), ny = b.first - a.first;
                const double nl = std::hypot(nx, ny);
                if (nl > 0) nx /= nl, ny /= nl;
                const double off = amplitude * std::sin(6.283 * along / wave + phase) + 0.005 * h * unit(rng);
                stroke.push_back(place(path[k].first + nx * off, path[k].second + ny * off));
            }
        }
        for (InkPoint& p : stroke) {
            p.t = t;
            t += 1.0f / 60;
        }
        t += 0.4f;
        ink.push_back(stroke);
    }
    return ink;
}

inline void reverse(Ink& ink, std::size_t stroke) { std::reverse(ink[stroke].begin(), ink[stroke].end()); }
inline void swap(Ink& ink, std::size_t a, std::size_t b) { std::swap(ink[a], ink[b]); }
inline void leaveOut(Ink& ink, std::size_t stroke) { ink.erase(ink.begin() + static_cast<std::ptrdiff_t>(stroke)); }

// A zigzag about a third of the letter's height, somewhere over the letter.
inline void scribble(Ink& ink, LetterStrokes letter, std::mt19937& rng) {
    std::uniform_real_distribution<double> zeroOne(0.0, 1.0);
    const Box box = boxOf(letter);
    const double h = box.height(), size = h / 3;
    const double x0 = box.minX + zeroOne(rng) * (box.maxX - box.minX), y0 = box.minY + zeroOne(rng) * (h - size);
    InkStroke z;
    for (int k = 0; k <= 48; ++k) {
        const double f = k / 48.0;
        z.push_back({float(x0 + size * f), float(y0 + size * (k / 6 % 2 ? 1 - (k % 6) / 6.0 : (k % 6) / 6.0)), float(10 + f)});
    }
    ink.push_back(z);
}

}  // namespace handwriting
