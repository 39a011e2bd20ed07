#pragma once
// Orthographic 2-D camera: the node's position is the centre of the view and
// `OrthoHalfHeight` world units fit between the centre and the top edge.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera2D : public Component {
public:
    float OrthoHalfHeight = 5.0f;
    Color Background = Color::Hex(0x101818);

    /// The camera that renders the frame: the first active one tagged
    /// "MainCamera", else the first active camera; null when there is none.
    static Camera2D* Main();

    /// World units to screen pixels (y up) for a screen of `screen` pixels.
    Affine WorldToScreen(Vec2i screen) const;
    /// World position under a screen pixel, at `depth` in front of the camera.
    Vec3 ScreenToWorld(Vec2 screenPx, float depth = 0) const;
    /// Screen pixel of a world position.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    /// World units per screen pixel.
    float UnitsPerPixel() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
