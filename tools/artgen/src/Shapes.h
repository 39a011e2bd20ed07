// Shapes as signed distance functions: negative inside, positive outside, in
// the units of the drawing. Edges are anti-aliased from the distance, so every
// shape drawn this way is smooth at any size.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "Geometry.h"

namespace artgen {

using Sdf = std::function<float(Vec2)>;

Sdf circle(Vec2 centre, float radius);
/// Close to the true distance for ellipses that are not very flat.
Sdf ellipse(Vec2 centre, Vec2 radii);
Sdf roundedBox(Vec2 centre, Vec2 halfSize, float cornerRadius);
/// A segment from a to b, thickened by radius.
Sdf capsule(Vec2 a, Vec2 b, float radius);
/// A capsule whose radius changes from ra at a to rb at b.
Sdf taperedCapsule(Vec2 a, Vec2 b, float ra, float rb);
/// A closed polygon (any winding, may be concave).
Sdf polygon(std::vector<Vec2> points);
/// A pointed leaf shape from tip to tip, of the given full width.
Sdf vesica(Vec2 a, Vec2 b, float width);
/// A ring arc around centre: from angle start to end (radians, clockwise), of
/// the given half thickness.
Sdf arc(Vec2 centre, float radius, float startAngle, float endAngle, float halfThickness);
/// The half plane y < limit (above a horizontal line on screen).
Sdf above(float limit);
/// The half plane x < limit (left of a vertical line).
Sdf leftOf(float limit);
/// A four-pointed sparkle star.
Sdf sparkle(Vec2 centre, float radius, float thickness);

Sdf unite(std::initializer_list<Sdf> parts);
Sdf unite(std::vector<Sdf> parts);
Sdf subtract(Sdf shape, Sdf hole);
Sdf intersect(Sdf a, Sdf b);
/// Union that blends the two shapes within distance k of each other.
Sdf smoothUnite(Sdf a, Sdf b, float k);
/// Grows the shape outwards by amount (shrinks it when negative).
Sdf grow(Sdf shape, float amount);
/// The band of the given half width around the shape's edge.
Sdf outline(Sdf shape, float halfWidth);
/// The shape moved by offset.
Sdf translate(Sdf shape, Vec2 offset);
/// The shape rotated by angle radians around pivot.
Sdf rotateAround(Sdf shape, Vec2 pivot, float angle);

}  // namespace artgen
