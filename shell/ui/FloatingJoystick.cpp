/*
 * Turns touch positions into a unit direction: a press fixes the origin, each drag measures from
 * it, a lift returns everything to rest. ResetJoystick has to run first, since the drag clamp uses
 * the radius and the lift uses the resting place that it measures. Key steering keeps its own flag
 * and leaves currentDir alone.
 */
#include "shell/ui/FloatingJoystick.h"

#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::Vec2;

namespace {

// Shorter drags leave the fighter or walker standing.
constexpr float kStillLength = 0.00001f;
constexpr float kReferenceHeight = 1920;

engine::RectTransform* RectOf(engine::Node* node) { return node ? node->Get<engine::RectTransform>() : nullptr; }

}  // namespace

void FloatingJoystick::ResetJoystick() {
    // A screen 960 pixels high gives 960 / 1920 * 80 = 40 pixels.
    pointDis = static_cast<float>(engine::Canvas::ScreenPixels().y) / kReferenceHeight * kWheelRadius;
    if (engine::RectTransform* base = RectOf(imgDirBg)) defaultPos = base->ScreenPosition();
    if (imgDirPoint) imgDirPoint->SetActive(false);
    currentDir = {};
}

void FloatingJoystick::JoystickDown(Vec2 position) {
    if (engine::RectTransform* base = RectOf(imgDirBg)) base->SetScreenPosition(position);
    startPos = position;
    if (imgDirPoint) imgDirPoint->SetActive(true);
}

Vec2 FloatingJoystick::JoystickDrag(Vec2 position) {
    const Vec2 offset = position - startPos;
    const float length = offset.Length();
    const Vec2 dir = length > kStillLength ? offset / length : Vec2{};
    // Past the radius the knob stays on the rim: with pointDis 40 and an offset of (60, 80),
    // length 100, it sits at startPos + (24, 32).
    if (engine::RectTransform* knob = RectOf(imgDirPoint))
        knob->SetScreenPosition(length > pointDis ? startPos + dir * pointDis : position);
    currentDir = dir;
    return dir;
}

void FloatingJoystick::JoystickUp() {
    if (engine::RectTransform* base = RectOf(imgDirBg)) base->SetScreenPosition(defaultPos);
    if (engine::RectTransform* knob = RectOf(imgDirPoint)) knob->AnchoredPosition = {};
    if (imgDirPoint) imgDirPoint->SetActive(false);
    currentDir = {};
}

std::optional<Vec2> FloatingJoystick::SteerByKeys() {
    const engine::Input& input = engine::App::Get().GetInput();
    using engine::Key;
    const Vec2 keys{static_cast<float>(input.KeyHeld(Key::Right)) - static_cast<float>(input.KeyHeld(Key::Left)),
                    static_cast<float>(input.KeyHeld(Key::Up)) - static_cast<float>(input.KeyHeld(Key::Down))};
    if (keys != Vec2{}) {
        m_KeysSteering = true;
        return keys.Normalized();
    }
    // Opposite keys cancel and count as released. The flag lets one zero through, then idle calls
    // give nothing.
    if (!m_KeysSteering) return std::nullopt;
    m_KeysSteering = false;
    return Vec2{};
}
