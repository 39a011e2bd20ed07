/*
 * Replays queued events, in order, into the state the getters report. Down and up flags last one
 * frame; held keys, pointer position and the quit flag carry over. Push changes none of these, so
 * BeginFrame has to run before a frame's input is read.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    m_PointerDown = m_PointerUp = false;
    m_KeyDown.fill(false);
    m_KeyUp.fill(false);
    // Saved before the loop moves the pointer, so moves from x 10 to 14 to 20 in one frame give a
    // delta of 10.
    m_PointerPosLastFrame = m_PointerPos;
    m_FrameEvents.clear();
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
                // Tested before the held flag is set, so a repeated KeyDown of a held key gives no
                // second press.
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

// Opposite keys held together cancel to 0, and an unknown name also gives 0.
float Input::Axis(std::string_view name) const {
    if (name == "Horizontal") return (KeyHeld(Key::Right) ? 1.0f : 0.0f) - (KeyHeld(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical") return (KeyHeld(Key::Up) ? 1.0f : 0.0f) - (KeyHeld(Key::Down) ? 1.0f : 0.0f);
    return 0;
}

}  // namespace engine
