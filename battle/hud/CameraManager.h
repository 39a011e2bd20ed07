#pragma once
// Drag-to-pan for scenes larger than the screen: while the pointer is held
// the main camera moves against the finger's motion, at half its speed; a
// camera outside the scene's bounds is pulled back one axis per frame.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class CameraManager : public engine::Component {
public:
    static inline CameraManager* Instance = nullptr;

    /// How far the camera moves per world unit the finger moves.
    static constexpr float kDragFactor = 0.5f;
    /// The camera's centre stays within ±kBounds (world units).
    static constexpr engine::Vec2 kBounds{178, 188};

    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    /// Pulls one axis back within the bounds (x first): one per frame.
    static engine::Vec3 Clamped(engine::Vec3 position);
};
