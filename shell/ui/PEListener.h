#pragma once
// Pointer relay for any UI element: game code sets the callbacks it wants
// (usually through the windows' and items' OnClick family). The element
// takes only the kinds of events it has a callback for, so a cell with a
// click callback still lets a drag through to the scroll list around it.
#include <any>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

class PEListener : public engine::Component, public engine::PointerHandler {
public:
    using ClickAction = std::function<void(const std::any& args)>;
    using PointerAction = std::function<void(const engine::PointerEvent&)>;

    /// A completed click (press and release on the element), with `args`.
    ClickAction onClick;
    PointerAction onClickDown;
    PointerAction onClickUp;
    /// Every drag movement over the element.
    PointerAction onDrag;
    /// The argument passed to onClick.
    std::any args;

    uint32_t HandledEvents() const override;
    void OnPointerClick(const engine::PointerEvent& e) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnDrag(const engine::PointerEvent& e) override;
};
