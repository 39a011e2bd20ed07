#pragma once
// Pointer events of the UI. Any component may implement PointerHandler; the
// UI system finds, for each kind of event, the nearest node (the node hit or
// an ancestor) with a handler that takes that kind, so events bubble up past
// nodes that do not want them. Positions are screen pixels, y up.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    /// Pointer position now, screen pixels.
    Vec2 position;
    /// Movement since the previous event of this press, screen pixels.
    Vec2 delta;
    /// Where the pointer went down, screen pixels.
    Vec2 pressPosition;
    /// True once the press has moved past the drag threshold.
    bool dragging = false;
    /// Wheel steps of a scroll event (x right, y up); zero otherwise.
    Vec2 scrollDelta;
};

/// Kinds of pointer events, as bits for PointerHandler::HandledEvents.
enum PointerEventKind : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kBeginDrag = 1u << 3,
    kDrag = 1u << 4,
    kEndDrag = 1u << 5,
    kScroll = 1u << 6,
    kAllPointerEvents = (1u << 7) - 1,
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The kinds (PointerEventKind bits) this handler takes; the other kinds
    /// go on to an ancestor.
    virtual uint32_t HandledEvents() const = 0;

    /// The pointer went down on the element.
    virtual void OnPointerDown(const PointerEvent&) {}
    /// The pointer was released after going down on the element (wherever it is now).
    virtual void OnPointerUp(const PointerEvent&) {}
    /// Down and up on the element without moving past the drag threshold.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// The press moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEvent&) {}
    /// Every movement of a dragging press, wherever the pointer is.
    virtual void OnDrag(const PointerEvent&) {}
    /// The dragging press was released.
    virtual void OnEndDrag(const PointerEvent&) {}
    /// A wheel turned over the element.
    virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace engine
