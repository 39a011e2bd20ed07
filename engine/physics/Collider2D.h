#pragma once
// Collision shapes of a node: box, circle and polygon. A trigger (sensor)
// collider reports enter/stay/exit and blocks nothing; a solid one blocks
// dynamic bodies. The node's layer decides what it meets (see
// Physics2D::SetLayerCollision) and the node's world scale sizes the shape.
// A collider without a RigidBody2D on its node gets a body of its own that
// follows the node wherever code moves it.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct ColliderState;

/// Most points of one convex piece, and the distance (world units) under
/// which outline points merge; both are the physics engine's limits.
inline constexpr size_t kMaxPieceVertices = 8;
inline constexpr float kPieceWeld = 0.0025f;

/// One convex piece of a collider, in the frame of its body (world units):
/// a circle, or a convex polygon of 3 to 8 points counter-clockwise.
struct ShapePiece {
    bool circle = false;
    Vec2 center{};
    float radius = 0;
    std::vector<Vec2> points;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Centre of the shape in the node's local units.
    Vec2 Offset() const { return m_Offset; }
    void SetOffset(Vec2 local);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger);
    /// The collider's own switch; off = out of the simulation, and the
    /// colliders it touched get their exits at once.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    /// True while the collider is in the simulation (node active, enabled).
    bool Live() const { return m_State != nullptr; }

    /// The convex pieces of the shape, through `toBody` (node-local units to
    /// the body's frame; its translation is ignored).
    virtual void BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Tells the physics to rebuild the shape before the next step or query.
    void ShapeChanged() { ++m_ShapeVersion; }

private:
    friend class Physics2D;
    friend void RegisterPhysicsComponents();
    void Refresh();

    Vec2 m_Offset{};
    bool m_IsTrigger = false;
    bool m_Enabled = true;
    bool m_NodeEnabled = false;  // between OnEnable and OnDisable
    uint32_t m_ShapeVersion = 0;
    ColliderState* m_State = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the node's local units.
    Vec2 Size() const { return m_Size; }
    void SetSize(Vec2 local);
    void BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const override;

private:
    friend void RegisterPhysicsComponents();
    Vec2 m_Size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    /// Radius in the node's local units (the larger world scale axis applies).
    float Radius() const { return m_Radius; }
    void SetRadius(float local);
    void BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const override;

private:
    friend void RegisterPhysicsComponents();
    float m_Radius = 0.5f;
};

class PolygonCollider2D : public Collider2D {
public:
    /// Outline in the node's local units, either winding; concave outlines
    /// are split into convex pieces.
    const std::vector<Vec2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vec2> local);
    void BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const override;

private:
    friend void RegisterPhysicsComponents();
    std::vector<Vec2> m_Points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
