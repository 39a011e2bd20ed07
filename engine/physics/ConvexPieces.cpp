/*
 * Cleans an outline, then cuts it into convex counter-clockwise pieces. ConvexPieces welds close
 * points, drops straight ones and fixes the winding, in that order, because the later tests read a
 * positive Cross as a left turn. A convex outline is fanned into pieces of up to maxVertices
 * points; any other is ear-clipped into triangles. An empty result means no usable shape.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive when it runs counter-clockwise, zero when
// the points are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

void WeldNeighbours(std::vector<Vec2>& p, float weld) {
    std::vector<Vec2> kept;
    // Measures from the last kept point, not the last one seen, so a run of tiny steps can't
    // vanish whole: with weld 0.0025, x values 0, 0.002, 0.004 keep 0 and 0.004.
    for (Vec2 v : p)
        if (kept.empty() || Vec2::Distance(kept.back(), v) > weld) kept.push_back(v);
    while (kept.size() > 1 && Vec2::Distance(kept.front(), kept.back()) <= weld) kept.pop_back();
    p.swap(kept);
}

// Drops points on the straight line between their neighbours; the tolerance
// is relative to the edge lengths, so it means the same at every size.
void DropStraightPoints(std::vector<Vec2>& p) {
    bool dropped = true;
    while (dropped && p.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vec2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
            const float scale = Vec2::Distance(prev, p[i]) * Vec2::Distance(p[i], next);
            // Cross divided by both edge lengths is the sine of the turn, so this drops turns of
            // about a millionth of a radian.
            if (std::abs(Cross(prev, p[i], next)) <= 1e-6f * scale) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                // Removing a point gives its neighbours new edges, so the scan starts over.
                break;
            }
        }
    }
}

// Demands a strict left turn at every point; a leftover straight point would send a convex outline
// to Triangles.
bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

// Fans a convex counter-clockwise polygon into pieces that share its first point.
std::vector<std::vector<Vec2>> Fan(const std::vector<Vec2>& p, size_t maxVertices) {
    std::vector<std::vector<Vec2>> pieces;
    // Each piece starts at the last point of the one before, so no gap opens between them. Ten
    // points with a limit of 8 give 0..7, then 0, 7, 8, 9. The step is zero for a limit of 2,
    // which ConvexPieces rules out.
    for (size_t start = 1; start + 1 < p.size(); start += maxVertices - 2) {
        std::vector<Vec2> piece{p[0]};
        for (size_t i = start; i < p.size() && piece.size() < maxVertices; ++i) piece.push_back(p[i]);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

bool InsideOrOn(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles; empty
// when no ear is left (the outline crosses itself).
std::vector<std::vector<Vec2>> Triangles(const std::vector<Vec2>& p) {
    std::vector<size_t> ring(p.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::vector<std::vector<Vec2>> pieces;
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t k = 0; k < ring.size() && !clipped; ++k) {
            const size_t ia = ring[(k + ring.size() - 1) % ring.size()], ib = ring[k],
                         ic = ring[(k + 1) % ring.size()];
            if (Cross(p[ia], p[ib], p[ic]) <= 0) continue;
            const bool blocked = std::any_of(ring.begin(), ring.end(), [&](size_t j) {
                // Points on the triangle's border block it too, and the ear's own corners are
                // skipped since they would always count as on it.
                return j != ia && j != ib && j != ic && InsideOrOn(p[j], p[ia], p[ib], p[ic]);
            });
            if (blocked) continue;
            pieces.push_back({p[ia], p[ib], p[ic]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // Drops the triangles cut so far, so a caller gets the whole shape or nothing.
        if (!clipped) return {};
    }
    if (Cross(p[ring[0]], p[ring[1]], p[ring[2]]) <= 0) return {};
    pieces.push_back({p[ring[0]], p[ring[1]], p[ring[2]]});
    return pieces;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& outline) {
    float twice = 0;
    // Shoelace sum over the edges, including last to first: the counter-clockwise unit square adds
    // up to 2 and returns 1.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<std::vector<Vec2>> ConvexPieces(std::vector<Vec2> outline, size_t maxVertices, float weld) {
    WeldNeighbours(outline, weld);
    DropStraightPoints(outline);
    if (outline.size() < 3 || maxVertices < 3) return {};
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (IsConvex(outline)) return Fan(outline, maxVertices);
    return Triangles(outline);
}

}  // namespace engine
