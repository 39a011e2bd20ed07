/*
 * Replays the events queued since the last frame, in order, into state that then stays put until
 * the next call. Down and up flags last one frame, while held flags, the pointer position and the
 * quit request carry over. Key names come from a table that must keep the order of the enum.
 */
#include "engine/input/Input.h"

namespace engine {
namespace {

// In the order of the enum, from A on.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count) - 1> kKeyNames = {
    "A",    "B",     "C",  "D",    "E",     "F",      "G",      "H",         "I",      "J",   "K",    "L",
    "M",    "N",     "O",  "P",    "Q",     "R",      "S",      "T",         "U",      "V",   "W",    "X",
    "Y",    "Z",     "Num0", "Num1", "Num2", "Num3", "Num4",  "Num5",      "Num6",   "Num7", "Num8", "Num9",
    "Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Backspace", "Delete", "Tab", "Home", "End",
};

}  // namespace

// Unknown is 0 and has no entry, so names sit one below their key: Key::A is 1 and reads entry 0.
std::string_view KeyName(Key key) {
    const size_t i = static_cast<size_t>(key);
    return i >= 1 && i <= kKeyNames.size() ? kKeyNames[i - 1] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i + 1);
    return std::nullopt;
}

void Input::BeginFrame() {
    m_PointerDown = m_PointerUp = false;
    m_KeyDown.fill(false);
    m_KeyUp.fill(false);
    // Saved before the replay, so PointerDelta covers all the pointer movement of this frame's
    // events together.
    m_PointerPosLastFrame = m_PointerPos;
    m_FrameEvents.clear();
    // Swapping leaves the queue empty, so events pushed from now on wait for the next call.
    m_FrameEvents.swap(m_Queue);
    for (const InputEvent& e : m_FrameEvents) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                m_PointerDown = m_PointerHeld = true;
                m_PointerPos = e.pos;
                break;
            case InputEvent::Type::PointerMove: m_PointerPos = e.pos; break;
            case InputEvent::Type::PointerUp:
                m_PointerUp = true;
                m_PointerHeld = false;
                m_PointerPos = e.pos;
                break;
            case InputEvent::Type::KeyDown:
                // A repeated KeyDown for a held key gives no new press. Down and up within one
                // frame leave both flags set and the key not held.
                if (!m_KeyHeld[Index(e.key)]) m_KeyDown[Index(e.key)] = true;
                m_KeyHeld[Index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                m_KeyHeld[Index(e.key)] = false;
                m_KeyUp[Index(e.key)] = true;
                break;
            case InputEvent::Type::Quit: m_Quit = true; break;
            case InputEvent::Type::Wheel:
            case InputEvent::Type::Text:
            case InputEvent::Type::Composition: break;
        }
    }
}

float Input::Axis(std::string_view name) const {
    // Opposite arrows held together cancel: 1 - 1 gives 0.
    if (name == "Horizontal") return (KeyHeld(Key::Right) ? 1.0f : 0.0f) - (KeyHeld(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical") return (KeyHeld(Key::Up) ? 1.0f : 0.0f) - (KeyHeld(Key::Down) ? 1.0f : 0.0f);
    return 0;
}

}  // namespace engine
