/*
 * Turns the frame's pointer events into enter, exit and click callbacks on nodes. Each event is
 * hit-tested at its own position and passes through Hover, which compares the hits with the
 * previous set; a press then records its hits and a release checks them against that record.
 */
#include "engine/physics/WorldPointer.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsState.h"

namespace engine {
namespace {

bool Contains(const std::vector<NodeRef>& refs, const NodeRef& ref) {
    return std::find(refs.begin(), refs.end(), ref) != refs.end();
}

template <class F>
void NotifyNode(const NodeRef& ref, const char* hook, F&& fn) {
    // The reference is resolved right before each call, since an earlier handler may have
    // destroyed the node.
    if (Node* node = ref.Get(); node && !node->DestroyPending()) NotifyComponents(*node, hook, fn);
}

}  // namespace

void WorldPointer::Process(const Input& input, const ToWorld& toWorld, const HitTest& hit) {
    // Without a camera nothing is hit, so nodes still hovered get their exit.
    auto hitsAt = [&](Vec2 screenPx) { return toWorld ? hit(toWorld(screenPx)) : std::vector<NodeRef>{}; };
    bool sawPointerEvent = false;
    for (const InputEvent& e : input.FrameEvents()) {
        using Type = InputEvent::Type;
        if (e.type != Type::PointerDown && e.type != Type::PointerMove && e.type != Type::PointerUp) continue;
        sawPointerEvent = m_Seen = true;
        const std::vector<NodeRef> hits = hitsAt(e.pos);
        // Runs before the press or release is handled, so a node hears the enter before a click
        // from the same event.
        Hover(hits);
        if (e.type == Type::PointerDown) m_Pressed = hits;
        if (e.type == Type::PointerUp) Release(hits);
    }
    if (!sawPointerEvent && m_Seen) Hover(hitsAt(input.PointerPosition()));
}

void WorldPointer::Hover(const std::vector<NodeRef>& hits) {
    // The sets are swapped before the handlers run: a handler may move the
    // pointer's targets but never sees a half-updated set.
    std::vector<NodeRef> left;
    for (const NodeRef& ref : m_Hovered)
        if (!Contains(hits, ref)) left.push_back(ref);
    std::vector<NodeRef> entered;
    for (const NodeRef& ref : hits)
        if (!Contains(m_Hovered, ref)) entered.push_back(ref);
    m_Hovered = hits;
    for (const NodeRef& ref : left)
        NotifyNode(ref, "OnPointerExitWorld", [](Component& c) { c.OnPointerExitWorld(); });
    for (const NodeRef& ref : entered)
        NotifyNode(ref, "OnPointerEnterWorld", [](Component& c) { c.OnPointerEnterWorld(); });
}

void WorldPointer::Release(const std::vector<NodeRef>& hits) {
    std::vector<NodeRef> pressed;
    // Emptied before the handlers run, so one press gives a node at most one click. Pressed over A
    // and B and released over B and C, only B is told.
    pressed.swap(m_Pressed);
    for (const NodeRef& ref : pressed)
        if (Contains(hits, ref))
            NotifyNode(ref, "OnPointerUpAsButtonWorld", [](Component& c) { c.OnPointerUpAsButtonWorld(); });
}

}  // namespace engine
