#pragma once
// Player input of one frame: one primary pointer (mouse = touch), keys and
// typed text. Backends and automation push events; the app turns them into
// this frame's state at the start of the frame. Screen positions are pixels
// from the bottom-left corner, y up.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Space, Return, Escape, Backspace, Delete, Tab, Home, End,
    Count
};

/// The key's name as written in the enum ("A", "Num0", "Return"); "" for Unknown and Count.
std::string_view KeyName(Key key);
/// The key of a name from KeyName (exact spelling); none for any other name.
std::optional<Key> KeyFromName(std::string_view name);

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Composition, Quit };
    Type type;
    Vec2 pos{};        // pointer events
    Key key = Key::Unknown;
    std::string text;  // Text (committed) and Composition (IME preview)
    Vec2 wheel{};      // Wheel: steps turned, x right and y up

    static InputEvent PointerAt(Type type, Vec2 pos) { return {type, pos, Key::Unknown, {}, {}}; }
    static InputEvent KeyEvent(Type type, Key key) { return {type, {}, key, {}, {}}; }
    static InputEvent TextEvent(Type type, std::string text) { return {type, {}, Key::Unknown, std::move(text), {}}; }
    /// The wheel turned by `steps` with the pointer at `pos`.
    static InputEvent WheelAt(Vec2 pos, Vec2 steps) { return {Type::Wheel, pos, Key::Unknown, {}, steps}; }
    static InputEvent QuitEvent() { return {Type::Quit, {}, Key::Unknown, {}, {}}; }
};

class Input {
public:
    /// Queues an event for the next frame.
    void Push(InputEvent event) { m_Queue.push_back(std::move(event)); }
    /// Turns the queued events into this frame's state.
    void BeginFrame();

    /// The pointer went down during this frame.
    bool PointerDown() const { return m_PointerDown; }
    /// The pointer is held at the end of the events of this frame.
    bool PointerHeld() const { return m_PointerHeld; }
    /// The pointer went up during this frame.
    bool PointerUp() const { return m_PointerUp; }
    /// Pointer position in screen pixels.
    Vec2 PointerPosition() const { return m_PointerPos; }
    /// Pointer movement during this frame, in screen pixels.
    Vec2 PointerDelta() const { return m_PointerPos - m_PointerPosLastFrame; }

    bool KeyDown(Key k) const { return m_KeyDown[Index(k)]; }
    bool KeyHeld(Key k) const { return m_KeyHeld[Index(k)]; }
    bool KeyUp(Key k) const { return m_KeyUp[Index(k)]; }
    /// "Horizontal" (left/right arrows) or "Vertical" (down/up arrows): -1, 0 or 1.
    float Axis(std::string_view name) const;

    /// Pointer and text events of this frame, in order (for the UI toolkit).
    const std::vector<InputEvent>& FrameEvents() const { return m_FrameEvents; }
    bool QuitRequested() const { return m_Quit; }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);

    std::vector<InputEvent> m_Queue;
    std::vector<InputEvent> m_FrameEvents;
    bool m_PointerDown = false, m_PointerHeld = false, m_PointerUp = false, m_Quit = false;
    Vec2 m_PointerPos{}, m_PointerPosLastFrame{};
    std::array<bool, kKeys> m_KeyDown{}, m_KeyHeld{}, m_KeyUp{};
};

}  // namespace engine
