#pragma once
// Fits a full-screen background picture to cover the canvas once, at start:
// by scaling it, or by resizing its rectangle, keeping the picture's aspect.
#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

class BackgroundScaler : public engine::Component {
public:
    /// The canvas to cover; when unset, the canvas of the object tagged "GameRoot".
    engine::Canvas* BackgroundCanvas = nullptr;
    /// Fit by scaling (true) rather than by resizing (false).
    bool isUseScale = false;

    void Start() override;

private:
    engine::RectTransform* backgroundImage = nullptr;
};
