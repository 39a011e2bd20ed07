// Shading helpers shared by the picture kinds, so every picture has the same
// light (from the top left), bevels and ornaments.
#pragma once

#include <string_view>
#include <vector>

#include "Canvas.h"
#include "Kinds.h"
#include "Params.h"

namespace artgen {

/// Fills only the pixels of the box from lo to hi (design units, grown by
/// the blur): a small shape on a big picture costs its own area only.
void fillWithin(Canvas& canvas, Vec2 lo, Vec2 hi, const Sdf& shape, const Paint& paint, float blur = 0.0f);

/// The one-picture result most kinds return.
std::vector<Picture> onePicture(Canvas canvas);

/// Darkens (or tints) the inside of a shape towards its edge: full colour at
/// the edge, fading over depth units inwards.
void shadeEdge(Canvas& canvas, const Sdf& inside, Rgba colour, float depth);
/// The paint of shadeEdge, for shading only a part of the shape.
Paint edgeShade(const Sdf& inside, Rgba colour, float depth);

/// A soft drop shadow of the shape, moved by offset and blurred by blur units.
void dropShadow(Canvas& canvas, const Sdf& shape, Vec2 offset, float blur, float opacity);

/// A glossy band over the top part of a shape: white fading from opacity at
/// its top to nothing at fraction of its height (top and bottom in units).
void gloss(Canvas& canvas, const Sdf& shape, float top, float bottom, float fraction, float opacity);

/// A ball lit from the top left: base colour, a darker rim, a highlight.
Paint ballShade(Vec2 centre, float radius, Rgba base);

/// Metal lit from above: bright at top, base in the middle, dark at bottom.
Paint metalShade(float top, float bottom, Rgba base);

/// Four L-shaped corner brackets with a diamond, inside the box (units).
void cornerBrackets(Canvas& canvas, Vec2 topLeft, Vec2 bottomRight, float arm, float halfWidth, Rgba colour);

/// A small diamond (rotated square) of the given half diagonal.
Sdf diamond(Vec2 centre, float halfDiagonal);

/// The strokes of a "check" mark or a "cross", drawn in the square of the
/// given side around centre, of the given half width (units).
Sdf strokeGlyph(std::string_view shape, Vec2 centre, float side, float halfWidth);

}  // namespace artgen
