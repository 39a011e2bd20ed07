#pragma once
// The floating joystick of the heads-up windows: its base jumps to where the
// finger lands, its knob follows the finger within a radius of 80 units of
// a 1920-high screen, and its direction is unit length or zero. A window
// holds it as a base, binds its four elements (JoystickElements) and wires
// the touch surface to the three handlers, adding its own guards. The arrow
// keys steer the same way on a desktop (SteerByKeys).
#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

class FloatingJoystick {
public:
    /// The knob's radius on a 1920-pixel-high screen.
    static constexpr float kWheelRadius = 80;

    engine::Node* DownBottomPinObj = nullptr;  // the joystick area
    engine::Node* imgTouch = nullptr;          // the touch surface
    engine::Node* imgDirBg = nullptr;          // the base
    engine::Node* imgDirPoint = nullptr;       // the knob

    float pointDis = 0;  // the knob's radius, screen pixels
    engine::Vec2 startPos{};
    engine::Vec2 defaultPos{};
    engine::Vec2 currentDir{};

    /// Binds the four elements by name on window kind W.
    template <class W>
    static engine::ComponentDef<W>& JoystickElements(engine::ComponentDef<W>&& def) {
        using Member = engine::Node* W::*;
        return def.Element("DownBottomPinObj", static_cast<Member>(&FloatingJoystick::DownBottomPinObj))
            .Element("imgTouch", static_cast<Member>(&FloatingJoystick::imgTouch))
            .Element("imgDirBg", static_cast<Member>(&FloatingJoystick::imgDirBg))
            .Element("imgDirPoint", static_cast<Member>(&FloatingJoystick::imgDirPoint));
    }

protected:
    /// Measures the radius for this screen and the base's resting place,
    /// hides the knob and zeroes the direction.
    void ResetJoystick();
    /// The finger lands at `position` (screen pixels): the base goes there, the knob shows.
    void JoystickDown(engine::Vec2 position);
    /// The finger is at `position`: places the knob, returns the new direction.
    engine::Vec2 JoystickDrag(engine::Vec2 position);
    /// The finger lifts: the base goes home, the knob hides and centres, the direction is zero.
    void JoystickUp();

    /// The direction to send this frame from the arrow keys: theirs while one
    /// is held, zero once when the last is released, nothing otherwise.
    std::optional<engine::Vec2> SteerByKeys();
    /// True while an arrow key steers.
    bool KeysSteering() const { return m_KeysSteering; }

private:
    bool m_KeysSteering = false;
};
