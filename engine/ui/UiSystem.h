#pragma once
// Routes this frame's pointer and text input to the UI: top-most hit
// testing over every screen and world canvas, press/drag/click capture, and
// the focused input field.
//
// Hits: screen canvases first (higher sorting order on top, then later in
// the hierarchy on top), then world canvases (by sorting layer and order);
// within a canvas later siblings lie on top of earlier ones. Only active
// elements whose graphic is a raycast target are hit, so a full-screen
// transparent image blocks everything below it.
//
// Events: each kind goes to the nearest node, from the one hit up through
// its ancestors, with a PointerHandler taking that kind. Up, drag and end of
// drag go to the handlers found at the press, even after the pointer left
// them. A click is a press and release on the same element that never moved
// 10 reference pixels away; past that the press becomes a drag and no click
// follows.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Input;
class TextInputHost;
class Node;
class Canvas;
class InputField;

class UiSystem {
public:
    /// Press movement, in reference pixels, that turns a press into a drag.
    static constexpr float kDragThresholdReference = 10;

    /// A UI whose input fields type through `textInput` (the backend's keyboard / IME).
    explicit UiSystem(TextInputHost& textInput);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Delivers this frame's input events to the UI elements.
    void ProcessInput(const Input& input);
    /// True when the pointer is over an element that takes pointer hits.
    bool IsPointerOverUi() const;
    /// The top-most element the last press began on, hidden since or not, even
    /// after its release; null when it began over none (or the element is gone).
    Node* PressedTop() const;
    /// The top-most element that takes pointer hits at a screen pixel, or null.
    Node* RaycastTop(Vec2 screenPx) const;
    /// Turns the wheel by `steps` (y > 0 away from the player) over a screen pixel.
    void Scroll(Vec2 screenPx, Vec2 steps);
    /// Press movement in screen pixels that turns a press into a drag.
    float DragThresholdPx() const;

    /// The input field being edited, or null.
    InputField* FocusedField() const;
    /// Moves the edit focus to `field` (ending any other edit) and opens the text input.
    void Focus(InputField& field);
    /// Ends the current edit and closes the text input.
    void ClearFocus();

    /// Canvases announce themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Root canvases in hit order, top-most first.
    std::vector<Canvas*> CanvasesTopFirst() const;

    /// The UI of the running app.
    static UiSystem* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

}  // namespace engine
