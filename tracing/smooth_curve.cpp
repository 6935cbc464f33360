/*
 * Computes each curve sample on its own, blending neighbouring points in a scratch copy until one
 * is left.
 */
#include "tracing/smooth_curve.h"

#include <algorithm>
#include <cmath>

namespace tracing {

std::vector<engine::Vec3> SmoothCurve::MakeSmoothCurve(const std::vector<engine::Vec3>& points, float smoothness) {
    const std::size_t n = points.size();
    const auto s = static_cast<std::size_t>(std::nearbyint(std::max(smoothness, 1.0f)));  // ties to even
    const std::size_t m = n * s;
    std::vector<engine::Vec3> curve;
    curve.reserve(m);
    std::vector<engine::Vec3> work;
    // With no points m is 0, so n - 1 below never wraps.
    for (std::size_t i = 0; i < m; ++i) {
        // A lone sample would otherwise divide 0 by 0.
        float t = m == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(m - 1);
        work = points;
        // Rising q reads work[q + 1] before this pass overwrites it.
        for (std::size_t j = n - 1; j >= 1; --j)
            for (std::size_t q = 0; q < j; ++q) work[q] = work[q] * (1 - t) + work[q + 1] * t;
        curve.push_back(work[0]);
    }
    return curve;
}

}  // namespace tracing
