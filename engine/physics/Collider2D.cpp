/*
 * Keeps colliders registered with the current Physics2D and turns their shapes into convex pieces
 * in the body's frame. Enable switches take effect at once through Refresh. Shape setters only
 * raise a version number; the physics compares it when it next syncs bodies and then calls
 * BuildPieces again, so the old fixtures stay until that sync.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Physics2D.h"

namespace engine {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Counter-clockwise whatever the mirroring of `toBody` or the signs of the size.
void MakeCounterClockwise(std::vector<Vec2>& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}

}  // namespace

Collider2D::~Collider2D() {
    // Only reached without OnDisable when the node never left the world
    // properly; nobody may hear of a collider that is being freed.
    if (m_State)
        if (Physics2D* physics = Physics2D::Current()) physics->RemoveCollider(*this, false);
}

void Collider2D::SetOffset(Vec2 local) {
    m_Offset = local;
    ShapeChanged();
}

// Needs no ShapeChanged: the physics compares the trigger flag itself with the one the fixtures
// were built with.
void Collider2D::SetTrigger(bool trigger) { m_IsTrigger = trigger; }

void Collider2D::SetEnabled(bool enabled) {
    m_Enabled = enabled;
    Refresh();
}

void Collider2D::OnEnable() {
    m_NodeEnabled = true;
    Refresh();
}

void Collider2D::OnDisable() {
    m_NodeEnabled = false;
    Refresh();
}

// Compares the wanted state with m_State, so repeated calls neither add nor remove a collider
// twice. Removal delivers trigger exits before it returns, so game handlers may already have run,
// and even re-enabled this collider, when the caller continues.
void Collider2D::Refresh() {
    Physics2D* physics = Physics2D::Current();
    if (!physics) return;
    const bool live = m_NodeEnabled && m_Enabled;
    if (live && !m_State) physics->AddCollider(*this);
    else if (!live && m_State) physics->RemoveCollider(*this, true);
}

void BoxCollider2D::SetSize(Vec2 local) {
    m_Size = local;
    ShapeChanged();
}

void BoxCollider2D::BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const {
    const Vec2 h = m_Size * 0.5f;
    ShapePiece piece;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        piece.points.push_back(toBody.ApplyVector(Offset() + corner));
    // A size of (-2, 1) or a mirrored node lists the corners clockwise, hence the check after the
    // transform.
    MakeCounterClockwise(piece.points);
    out.push_back(std::move(piece));
}

void CircleCollider2D::SetRadius(float local) {
    m_Radius = local;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const {
    // Lengths of the transformed x and y axes, so mirroring has no effect: scale (-2, 3) with
    // radius 0.5 gives 1.5.
    const float scale = std::max(Length(toBody.a, toBody.b), Length(toBody.c, toBody.d));
    out.push_back({.circle = true, .center = toBody.ApplyVector(Offset()), .radius = m_Radius * scale, .points = {}});
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> local) {
    m_Points = std::move(local);
    ShapeChanged();
}

void PolygonCollider2D::BuildPieces(const Affine& toBody, std::vector<ShapePiece>& out) const {
    std::vector<Vec2> outline;
    outline.reserve(m_Points.size());
    // Transformed before splitting because the weld distance is in world units. ConvexPieces
    // settles the winding, so none is fixed here.
    for (Vec2 p : m_Points) outline.push_back(toBody.ApplyVector(Offset() + p));
    for (std::vector<Vec2>& piece : ConvexPieces(std::move(outline), kMaxPieceVertices, kPieceWeld))
        out.push_back({.circle = false, .center = {}, .radius = 0, .points = std::move(piece)});
}

}  // namespace engine
