// Stroke geometry types. The points are constant data living for the whole process, so a
// stroke and a letter's strokes are views: copying one shares the same points.
#pragma once

#include <span>

#include "engine/core/math.h"

using StrokePoint = engine::Vec3;                // world units of the tracing scene, z = 10
using Stroke = std::span<const StrokePoint>;     // traced from point 0, at least 2 points
using LetterStrokes = std::span<const Stroke>;   // 1 to 4 strokes, in tracing order
