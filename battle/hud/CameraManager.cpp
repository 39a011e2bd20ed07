#include "battle/hud/CameraManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Node.h"

using engine::Vec2;
using engine::Vec3;

void CameraManager::Awake() { Instance = this; }

void CameraManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraManager::Update(float) {
    engine::Camera2D* camera = engine::Camera2D::Main();
    const engine::Input& input = engine::App::Get().GetInput();
    if (!camera) return;
    engine::Node& eye = camera->node();
    Vec3 position = eye.WorldPosition();
    // The press itself is no motion: the pointer may have jumped to where it lands.
    if (input.PointerHeld() && !input.PointerDown()) {
        // The finger's motion in world units, so the view follows it on any screen.
        const Vec2 motion = input.PointerDelta() * camera->UnitsPerPixel();
        position = position - Vec3{(eye.Right() * motion.x + eye.Up() * motion.y) * kDragFactor};
    }
    eye.SetWorldPosition(Clamped(position));
}

Vec3 CameraManager::Clamped(Vec3 position) {
    if (position.x < -kBounds.x || position.x > kBounds.x)
        position.x = std::clamp(position.x, -kBounds.x, kBounds.x);
    else
        position.y = std::clamp(position.y, -kBounds.y, kBounds.y);
    return position;
}
