// Turns a list of points into a smooth Bézier curve of more points (de Casteljau).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tracing {

class SmoothCurve {
public:
    // The Bézier curve whose control points are the input, sampled at n·s evenly spaced
    // parameters from 0 to 1 inclusive, where s is `smoothness` raised to at least 1 and
    // rounded to the nearest whole number (halves to even). Work grows with m·n².
    static std::vector<engine::Vec3> MakeSmoothCurve(const std::vector<engine::Vec3>& arrayToCurve, float smoothness);
};

}  // namespace tracing
