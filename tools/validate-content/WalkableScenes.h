#pragma once
// The checks of a walkable scene (one whose MapRoot has a YangChengMgr):
// every point the estate puts the walker at lies on the scene's ground and
// in no collider, so it neither arrives in the void nor at once sets off a
// door or a teleport circle.
#include <string>
#include <vector>

#include "ContentValidator.h"
#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class TemplateAsset;
}  // namespace engine

/// The points (world units) the estate's system can put the walker at, in
/// any walkable scene: the run's start points and those of the stay-scene
/// changes (DataSvc::GetPlayerScenePos, and the store's first saved ones).
const std::vector<engine::Vec2>& ArrivalPoints();

/// Whether the world point `p` lies inside `collider`'s shape.
bool ColliderContains(const engine::Collider2D& collider, engine::Vec2 p);

/// Adds a problem of the scene file `file` for each arrival point outside
/// every sprite of its MapRoot's "Ground" or inside any collider; nothing
/// for a scene that is not walkable.
void CheckWalkableScene(const std::string& file, const engine::TemplateAsset& scene,
                        std::vector<ContentProblem>& problems);
