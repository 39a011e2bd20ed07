// Splitting collider outlines into convex pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/ConvexPieces.h"

namespace engine {
namespace {

// Splits sample outlines and checks the pieces by their properties rather than corner by corner:
// piece count, 3 to 8 corners, strict convexity and total area. Convexity is tested by the cross
// product at each three neighbouring corners, with indexes wrapping at the end; zero fails as
// well, so a straight-line or doubled corner left in a piece is caught. Degenerate outlines must
// give no pieces.
bool ConvexCounterClockwise(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) return false;
    }
    return true;
}

std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(i * 2 * kPi / n), r * std::sin(i * 2 * kPi / n)});
    return p;
}

TEST(ConvexPiecesTest, GivenOutlines_WhenSplit_ThenConvexCounterClockwisePiecesCoverTheArea) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
        size_t pieces;
        float area;
    };
    // The L has 6 corners and so 6 - 2 = 4 triangles, which is the count expected here although
    // two rectangles would cover it. Cutting the 14-gon repeats the two ends of the cut, and 14 +
    // 2 = 16 corners just fill two pieces of 8.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"straight-line point and doubled point", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, 1, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        {"convex 14-gon", Circle(14, 1), 2, SignedArea(Circle(14, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = ConvexPieces(c.outline, 8, 0.0025f);
        EXPECT_EQ(pieces.size(), c.pieces);
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(ConvexCounterClockwise(piece));
            // Counter-clockwise pieces have positive area, so a gap lowers the sum.
            area += SignedArea(piece);
        }
        EXPECT_NEAR(area, c.area, 1e-4);
    }
}

TEST(ConvexPiecesTest, GivenOutlinesWithoutArea_WhenSplit_ThenNoPieces) {
    const std::vector<std::vector<Vec2>> outlines{
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},               // a line
        {{0, 0}, {0.001f, 0}, {0, 0.001f}},     // under the weld distance
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},       // crosses itself
    };
    for (const auto& outline : outlines) EXPECT_TRUE(ConvexPieces(outline, 8, 0.0025f).empty());
}

}  // namespace
}  // namespace engine
