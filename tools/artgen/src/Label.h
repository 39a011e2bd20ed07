// Drawing a line of text onto a canvas: fill colours, an outline and a soft
// shadow, centred on its visible ink rather than on the font's line box.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Fonts.h"
#include "Params.h"

namespace artgen {

struct LabelStyle {
    std::string text;
    std::string font = "sansBold";
    int sizePx = 32;
    Rgba top{1.0f, 1.0f, 1.0f, 1.0f};     // fill at the top of the ink
    Rgba bottom{1.0f, 1.0f, 1.0f, 1.0f};  // fill at the bottom of the ink
    Rgba outline{0.0f, 0.0f, 0.0f, 0.0f};
    int outlinePx = 0;
    Rgba shadow{0.0f, 0.0f, 0.0f, 0.0f};  // drops below-right of the ink
};

/// Reads the label keys (label, labelFont, labelSize, labelColor, labelColorBottom,
/// labelOutline, labelOutlineWidth, labelShadow) with the given defaults; the
/// bottom colour follows labelColor unless the defaults hold a gradient.
LabelStyle readLabel(Params& params, const LabelStyle& defaults);

/// Draws the label with its ink centred on centre (pixels); nothing for empty text.
void drawLabel(Canvas& canvas, FontLibrary& fonts, const LabelStyle& style, Vec2 centre);

/// The characters of a UTF-8 text, each as its own UTF-8 text.
std::vector<std::string> splitCharacters(const std::string& text);

/// The ink box centre of a mask, in mask pixels.
Vec2 inkCentre(const Mask& mask);

}  // namespace artgen
