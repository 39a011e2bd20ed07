// What the prop-like kinds draw on: a picture 100 units across, seen from
// the front and a little above, standing on a ground line near its bottom,
// and the inked shapes, slabs and shadows they are built of.
#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Kinds.h"
#include "Params.h"
#include "Shapes.h"

namespace artgen {

struct Stage {
    Canvas& canvas;
    Rgba primary, secondary, accent, ink;
    float height;  // units
    float ground;
    uint32_t seed;
};

/// The shape painted over an ink rim of `rim` units.
void inked(Stage& s, Vec2 lo, Vec2 hi, const Sdf& shape, const Paint& paint, float rim = 0.7f);
/// An inked box from lo to hi, lit from the top.
void slab(Stage& s, Vec2 lo, Vec2 hi, Rgba colour, float radius = 0.6f);
/// A soft shadow on the ground line under the middle of the picture.
void shadowUnder(Stage& s, float halfWidth, float halfHeight);

/// One shape of a prop-like kind, with its default colours.
struct StageShape {
    const char* name;
    void (*draw)(Stage&);
    const char* primary;
    const char* secondary;
    const char* accent;
};

/// Reads `shape` (one of `shapes`, the first by default), `size`, the three
/// colours, `outline` and `seed`, and draws the shape on one picture.
std::vector<Picture> drawStaged(Params& params, const std::vector<StageShape>& shapes, Size fallbackSize);

}  // namespace artgen
