/*
 * Builds a scene's nodes in memory and tests a fixed list of points against them. Each point must
 * lie within the bounds of some sprite at or below the map root's ground node, and outside every
 * collider of the scene. CheckWalkableScene finds the map root and its ground first, then takes
 * the points one by one and adds a problem for each failure. A scene with no map root adds none.
 */
#include "WalkableScenes.h"

#include <cstdio>

#include "engine/content/TemplateAsset.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "estate/scene/YangChengMgr.h"

namespace {

constexpr const char* kMapRootTag = "MapRoot";
constexpr const char* kGroundName = "Ground";

std::string PointText(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

const engine::Node* FindMapRoot(const engine::Node& node) {
    // Tag and component must both match. A node is tried before its children, and the first match
    // ends the search.
    if (node.Tag() == kMapRootTag && node.Get<YangChengMgr>()) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Node* found = FindMapRoot(*node.Child(i))) return found;
    return nullptr;
}

template <class T, class Visit>
void ForEachBelow(const engine::Node& node, const Visit& visit) {
    // The cast also accepts derived types, so asking for Collider2D visits every kind of collider.
    // The starting node's own components count too.
    for (const auto& component : node.Components())
        if (const auto* t = dynamic_cast<const T*>(component.get())) visit(*t);
    for (size_t i = 0; i < node.ChildCount(); ++i) ForEachBelow<T>(*node.Child(i), visit);
}

bool OnGround(const engine::Node& ground, engine::Vec2 p) {
    bool on = false;
    ForEachBelow<engine::SpriteRenderer>(
        ground, [&](const engine::SpriteRenderer& tile) { on = on || tile.Bounds().Contains(p); });
    return on;
}

bool InPiece(const engine::ShapePiece& piece, engine::Vec2 p) {
    if (piece.circle) return (p - piece.center).Length() <= piece.radius;
    for (size_t i = 0; i < piece.points.size(); ++i) {
        const engine::Vec2 edge = piece.points[(i + 1) % piece.points.size()] - piece.points[i];
        const engine::Vec2 to = p - piece.points[i];
        // Holds for convex pieces only. For the edge (0,0) to (2,0), point (1,1) gives 2 and
        // stays, (1,-1) gives -2 and is outside; a point on the edge gives 0 and counts as inside.
        if (edge.x * to.y - edge.y * to.x < 0) return false;  // counter-clockwise: inside is on the left
    }
    return true;
}

ContentProblem Problem(const std::string& file, const engine::Node& node, std::string field, std::string message) {
    ContentProblem p;
    p.file = file;
    p.where = node.Path();
    p.field = std::move(field);
    p.message = std::move(message);
    return p;
}

}  // namespace

bool ColliderContains(const engine::Collider2D& collider, engine::Vec2 p) {
    const engine::Affine world = collider.node().WorldMatrix();
    std::vector<engine::ShapePiece> pieces;
    collider.BuildPieces(world, pieces);
    // Only the translation is taken off, so the pieces must already carry rotation and scale. With
    // the node at (4,-4), point (4,-5) becomes (0,-1).
    const engine::Vec2 local = p - engine::Vec2{world.tx, world.ty};
    for (const engine::ShapePiece& piece : pieces)
        if (InPiece(piece, local)) return true;
    return false;
}

const std::vector<engine::Vec2>& ArrivalPoints() {
    static const std::vector<engine::Vec2> points = {{0, 0},   {0, -2.3f}, {-6, 8.5f}, {-0.5f, -7}, {0.5f, -5.5f},
                                                     {-4, -1}, {4, -4},    {0, -5},    {-0.5f, -4}};
    return points;
}

void CheckWalkableScene(const std::string& file, const engine::TemplateAsset& scene,
                        std::vector<ContentProblem>& problems) {
    // Owns the built nodes; root and ground point into it, so it must outlive the checks.
    engine::Node holder("");
    for (auto& node : scene.InstantiateScene()) holder.AddChild(std::move(node));
    const engine::Node* root = FindMapRoot(holder);
    if (!root) return;
    const engine::Node* ground = root->FindChild(kGroundName);
    if (!ground) {
        problems.push_back(Problem(file, *root, "", "a walkable scene needs a child \"Ground\" of tiles to walk on"));
        return;
    }
    for (const engine::Vec2 point : ArrivalPoints()) {
        if (!OnGround(*ground, point))
            problems.push_back(
                Problem(file, *ground, "", "arrival point " + PointText(point) + " lies off the ground"));
        // Starts at the holder, not the map root, so colliders beside the map count as well. Each
        // collider around a point adds its own problem.
        ForEachBelow<engine::Collider2D>(holder, [&](const engine::Collider2D& collider) {
            if (!ColliderContains(collider, point)) return;
            problems.push_back(Problem(file, collider.node(), std::string(collider.TypeName()),
                                       "arrival point " + PointText(point) + " lies inside this " +
                                           (collider.IsTrigger() ? "trigger" : "solid collider")));
        });
    }
}
