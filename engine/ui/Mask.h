#pragma once
// Clips the element's descendants to its rectangle (the viewport of a scroll
// view, a panel that hides what sticks out). Masks nest: inside another mask
// the clip is the overlap of both.
#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
public:
    /// False keeps the mask's own graphic from drawing (it still takes hits).
    bool ShowMaskGraphic = true;
};

}  // namespace engine
