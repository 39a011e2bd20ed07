#pragma once
// Splits polygon outlines into the convex pieces a physics shape can hold.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Signed area of an outline (world units squared): positive when counter-clockwise.
float SignedArea(const std::vector<Vec2>& outline);

/// Convex pieces (counter-clockwise, 3..`maxVertices` points) covering a
/// simple outline of either winding. Points closer than `weld` (world units)
/// merge and straight-line points drop. Empty when the outline has no area
/// or crosses itself.
std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline, size_t maxVertices, float weld);

}  // namespace engine
