#pragma once
// Where a walker stands on each piece of the forge scene, and one step of
// walking toward a spot as the movement wheel would: the forge's tests walk
// the character there frame by frame through the estate's system.
#include <cmath>

#include "engine/core/Math.h"
#include "estate/scene/BuildingSys.h"

namespace forge_walk {

inline const engine::Vec2 kFire[] = {{-4, 2.4f}, {0, 3.4f}, {4, 2.4f}};
inline const engine::Vec2 kAnvil{0, 0.3f};
inline const engine::Vec2 kBelowAnvil{0, -1.5f};
inline const engine::Vec2 kBench{-5, -2.6f};

/// Points the walker at `to` (stops it there); true once it stands within a tenth of a unit.
inline bool SteerToward(engine::Vec2 to) {
    const engine::Vec2 left = to - BuildingSys::Instance->GetPlayerPos();
    const float distance = std::sqrt(left.x * left.x + left.y * left.y);
    const bool arrived = distance < 0.1f;
    BuildingSys::Instance->SetMoveDir(arrived ? engine::Vec2{} : engine::Vec2{left.x / distance, left.y / distance});
    return arrived;
}

}  // namespace forge_walk
