#pragma once
// What several map objects share: telling the player's fighter among the
// colliders that touch their trigger areas (by its tag), and moving at a
// steady speed toward a point.
#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Node.h"

inline constexpr const char* kPlayerTag = "Player";

/// True when the touching collider is the player's.
inline bool IsPlayer(const engine::Contact& contact) { return contact.otherTag == kPlayerTag; }

/// Moves `node` toward `goal` (world) by at most `step` world units, never
/// past it; the distance left.
inline float StepToward(engine::Node& node, engine::Vec2 goal, float step) {
    const engine::Vec3 at = node.WorldPosition();
    const engine::Vec2 gap = goal - at.xy();
    const engine::Vec2 next = gap.Length() <= step ? goal : at.xy() + gap.Normalized() * step;
    node.SetWorldPosition({next, at.z});
    return engine::Vec2::Distance(next, goal);
}
