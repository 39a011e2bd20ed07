#pragma once
// Routes this frame's pointer and text input to the UI: top-most hit
// testing over every screen and world canvas, press/drag/click capture, and
// the focused input field.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Input;
class Backend;
class Node;

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Delivers this frame's input events to the UI elements.
    void ProcessInput(const Input& input, Backend& backend);
    /// True when the pointer is over an element that takes pointer hits.
    bool IsPointerOverUi() const;
    /// The top-most element that takes pointer hits at a screen pixel, or null.
    Node* RaycastTop(Vec2 screenPx) const;

    /// The UI of the running app.
    static UiSystem* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
