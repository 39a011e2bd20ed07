#pragma once
// Sizes the element to what it holds: a list container to its children
// (through its layout group), a text to its text. Typical use: the content
// of a scroll view grows as entries are appended.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    /// Sets the size delta of `rt` (on this node) inside `parentRect` so its
    /// fitted axes take the preferred size.
    void Fit(RectTransform& rt, const Rect& parentRect, float pixelScale);
};

}  // namespace engine
