/*
 * Keeps a list of the enabled cameras, picks the one that renders, and converts between world
 * units and screen pixels. A camera joins the list in OnEnable and leaves it in OnDisable, so Main
 * sees them in the order they were enabled. Both point conversions go through the WorldToScreen
 * matrix at the current output size, one of them inverted.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer2D.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
std::vector<Camera2D*>& Enabled() {
    static std::vector<Camera2D*> cameras;
    return cameras;
}
}  // namespace

void Camera2D::OnEnable() { Enabled().push_back(this); }
void Camera2D::OnDisable() { std::erase(Enabled(), this); }

// A camera of a scene going away lives to the end of the frame that replaced
// the scene; it is nobody's main camera any more.
Camera2D* Camera2D::Main() {
    Camera2D* first = nullptr;
    for (Camera2D* c : Enabled()) {
        if (c->node().DestroyPending()) continue;
        if (c->node().Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera2D::UnitsPerPixel() const {
    Vec2i screen = Renderer2D::CurrentOutputSize();
    return screen.y > 0 ? OrthoHalfHeight * 2.0f / static_cast<float>(screen.y) : 1.0f;
}

// A half height of 5 on a 1920 pixel high screen gives 192 pixels per unit; the offsets put the
// camera's position at the screen's centre.
Affine Camera2D::WorldToScreen(Vec2i screen) const {
    float ppu = static_cast<float>(screen.y) / (OrthoHalfHeight * 2.0f);
    Vec2 cam = node().WorldPosition().xy();
    return {ppu, 0, 0, ppu, screen.x * 0.5f - cam.x * ppu, screen.y * 0.5f - cam.y * ppu};
}

Vec3 Camera2D::ScreenToWorld(Vec2 screenPx, float depth) const {
    Vec2 world = WorldToScreen(Renderer2D::CurrentOutputSize()).Inverse().Apply(screenPx);
    return {world, node().WorldPosition().z + depth};
}

Vec2 Camera2D::WorldToScreenPoint(Vec3 world) const {
    return WorldToScreen(Renderer2D::CurrentOutputSize()).Apply(world.xy());
}

}  // namespace engine
