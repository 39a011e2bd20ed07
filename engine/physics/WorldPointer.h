#pragma once
// The pointer over world colliders: which nodes it is over, and the enter,
// exit and up-as-button callbacks to their components. The hovered set
// follows the pointer once it has been seen (mouse hover; on touch the
// press is the first sight of it).
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"

namespace engine {

class Input;

class WorldPointer {
public:
    /// Nodes of the colliders under a world point, in a fixed order.
    using HitTest = std::function<std::vector<NodeRef>(Vec2 world)>;
    /// Screen pixels to world units; null when there is no camera.
    using ToWorld = std::function<Vec2(Vec2 screenPx)>;

    /// Works through this frame's pointer events in order; without events
    /// the hovered set is refreshed at the pointer's position (the camera or
    /// the colliders may have moved).
    void Process(const Input& input, const ToWorld& toWorld, const HitTest& hit);

private:
    void Hover(const std::vector<NodeRef>& hits);
    void Release(const std::vector<NodeRef>& hits);

    bool m_Seen = false;
    std::vector<NodeRef> m_Hovered;
    std::vector<NodeRef> m_Pressed;
};

}  // namespace engine
