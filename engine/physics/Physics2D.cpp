#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/WorldPointer.h"
#include "engine/render/Camera2D.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

static_assert(kMaxPieceVertices == b2_maxPolygonVertices);
static_assert(kPieceWeld == 0.5f * b2_linearSlop);

Physics2D* g_Physics = nullptr;

constexpr int32 kVelocityIterations = 8;
// More than Box2D's usual 3, so a node that code pushes into a wall is put
// back out within a step or two instead of sinking in.
constexpr int32 kPositionIterations = 8;
constexpr float kSolidDensity = 1.0f;
// Box2D aborts on polygons of about no area; pieces under this (world units
// squared) are left out, a little above its limit.
constexpr float kMinPieceArea = 1e-6f;

ColliderState& StateOf(b2Fixture* f) { return *reinterpret_cast<ColliderState*>(f->GetUserData().pointer); }

/// Where a node's body goes and how node-local shapes map into its frame.
struct Pose {
    Vec2 position;
    float radians;
    Affine toBody;  // linear part only
};

Pose PoseOf(const Node& node) {
    const Affine world = node.WorldMatrix();
    const float radians = node.WorldRotation() * kDegToRad;
    // The body turns with the node; what is left of the world matrix after
    // undoing that turn (scale, mirroring) goes into the shapes.
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Affine toBody{cs * world.a + sn * world.b, -sn * world.a + cs * world.b,
                        cs * world.c + sn * world.d, -sn * world.c + cs * world.d, 0, 0};
    return {{world.tx, world.ty}, radians, toBody};
}

bool Finite(const Pose& p) {
    for (float v : {p.position.x, p.position.y, p.radians, p.toBody.a, p.toBody.b, p.toBody.c, p.toBody.d})
        if (!std::isfinite(v)) return false;
    return true;
}

bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f * (1.0f + std::max(std::abs(a), std::abs(b))); }
bool Near(b2Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
bool SameLinear(const Affine& x, const Affine& y) {
    return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d);
}

int LayerOf(const Node& node) {
    const int layer = node.Layer();
    return layer >= 0 && layer < Layers::kMax ? layer : 0;
}

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The checks Box2D would otherwise assert on: enough distinct points, a real area.
bool UsablePolygon(const std::vector<Vec2>& p) {
    if (p.size() < 3 || p.size() > kMaxPieceVertices) return false;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (Vec2::Distance(p[i], p[j]) <= kPieceWeld) return false;
    return std::abs(SignedArea(p)) > kMinPieceArea;
}

}  // namespace

struct Physics2D::Impl : b2ContactListener, b2ContactFilter {
    b2World world{b2Vec2(0, 0)};
    std::vector<std::unique_ptr<BodySlot>> slots;  // creation order
    std::unordered_map<const Node*, BodySlot*> byNode;
    TriggerPairs pairs;
    WorldPointer pointer;
    std::array<uint32_t, Layers::kMax> collides;  // bit b of collides[a]: layers a and b meet
    uint64_t nextSerial = 1;
    // Bodies moved or fixtures refiltered outside the solver: their new
    // pairs are looked up before the next step, so they touch in it.
    bool proxiesMoved = false;

    Impl() {
        collides.fill(~0u);
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Sleeping bodies would miss triggers moved onto them by code.
        world.SetAllowSleeping(false);
    }
    ~Impl() override {
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }

    // ----- Box2D callbacks: count only, never call game code here -----
    void BeginContact(b2Contact* contact) override { Touch(contact, true); }
    void EndContact(b2Contact* contact) override { Touch(contact, false); }
    void Touch(b2Contact* contact, bool began) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        if (began) pairs.Began(StateOf(fa), StateOf(fb));
        else pairs.Ended(StateOf(fa), StateOf(fb));
    }
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const ColliderState& a = StateOf(fa);
        const ColliderState& b = StateOf(fb);
        if (a.owner && a.owner == b.owner) return false;
        return (collides[a.layer] >> b.layer) & 1u;
    }

    // ----- bodies -----
    BodySlot& SlotFor(Node& node) {
        if (auto it = byNode.find(&node); it != byNode.end()) return *it->second;
        auto slot = std::make_unique<BodySlot>();
        slot->node = &node;
        slot->ref = node.Ref();
        const Pose pose = PoseOf(node);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.radians;
        def.fixedRotation = true;
        def.gravityScale = 0;
        slot->body = world.CreateBody(&def);
        BodySlot& ref = *slot;
        byNode[&node] = &ref;
        slots.push_back(std::move(slot));
        return ref;
    }

    void ReleaseIfUnused(BodySlot& slot) {
        if (slot.rigid || !slot.colliders.empty()) return;
        world.DestroyBody(slot.body);
        byNode.erase(slot.node);
        std::erase_if(slots, [&](const std::unique_ptr<BodySlot>& s) { return s.get() == &slot; });
    }

    /// Node of the RigidBody2D that `node`'s colliders belong to, or null.
    const Node* OwnerOf(const Node& node) const {
        for (const Node* n = &node; n; n = n->Parent())
            if (auto it = byNode.find(n); it != byNode.end() && it->second->rigid) return n;
        return nullptr;
    }

    // ----- fixtures -----
    void DestroyFixtures(ColliderState& state) {
        for (b2Fixture* f : state.fixtures) state.slot->body->DestroyFixture(f);
        state.fixtures.clear();
    }

    void BuildFixtures(ColliderState& state, const Affine& toBody) {
        DestroyFixtures(state);
        const Collider2D& collider = *state.collider;
        std::vector<ShapePiece> pieces;
        collider.BuildPieces(toBody, pieces);
        size_t skipped = 0;
        for (const ShapePiece& piece : pieces)
            if (!AddFixture(state, piece)) ++skipped;
        if (pieces.empty() || skipped > 0)
            Log::Warn("collider on " + collider.node().Path() + ": " +
                      (pieces.empty() ? std::string("no usable shape") :
                                        std::to_string(skipped) + " piece(s) too small, left out"));
        state.builtToBody = toBody;
        state.builtVersion = collider.m_ShapeVersion;
        state.builtTrigger = collider.IsTrigger();
    }

    bool AddFixture(ColliderState& state, const ShapePiece& piece) {
        b2FixtureDef def;
        def.isSensor = state.collider->IsTrigger();
        def.density = def.isSensor ? 0.0f : kSolidDensity;
        def.friction = 0;  // top-down: bodies slide along walls
        def.userData.pointer = reinterpret_cast<uintptr_t>(&state);
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (piece.circle) {
            if (!(piece.radius > kPieceWeld)) return false;
            circle.m_p.Set(piece.center.x, piece.center.y);
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            if (!UsablePolygon(piece.points)) return false;
            std::array<b2Vec2, kMaxPieceVertices> points;
            for (size_t i = 0; i < piece.points.size(); ++i) points[i].Set(piece.points[i].x, piece.points[i].y);
            polygon.Set(points.data(), static_cast<int32>(piece.points.size()));
            def.shape = &polygon;
        }
        state.fixtures.push_back(state.slot->body->CreateFixture(&def));
        return true;
    }

    void Refilter(ColliderState& state) {
        for (b2Fixture* f : state.fixtures) f->Refilter();
        proxiesMoved = true;
    }

    // ----- poses -----
    /// Brings every body and shape up to date with its node.
    void Sync() {
        for (const auto& slot : slots) SyncSlot(*slot);
    }

    void SyncSlot(BodySlot& slot) {
        const Pose pose = PoseOf(*slot.node);
        if (!Finite(pose)) {
            // A broken transform would poison the broad phase; the body waits where it was.
            if (!slot.warnedBadPose)
                Log::Warn("physics: " + slot.node->Path() + " has a position, rotation or scale that is not a number");
            slot.warnedBadPose = true;
            return;
        }
        slot.warnedBadPose = false;
        b2Body& body = *slot.body;
        if (!Near(body.GetPosition(), pose.position) || !Near(body.GetAngle(), pose.radians)) {
            // Box2D makes no contacts between two static bodies, so a
            // collider that code moves needs a dynamic body to meet them.
            if (!slot.rigid && body.GetType() == b2_staticBody) body.SetType(b2_dynamicBody);
            body.SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.radians);
            proxiesMoved = true;
        }
        // Implicit bodies go exactly where their nodes are, never where a push would take them.
        if (!slot.rigid && body.GetType() == b2_dynamicBody) body.SetLinearVelocity(b2Vec2(0, 0));
        const Node* owner = OwnerOf(*slot.node);
        const int layer = LayerOf(*slot.node);
        for (const auto& state : slot.colliders) {
            if (state->owner != owner || state->layer != layer) {
                state->owner = owner;
                state->layer = layer;
                Refilter(*state);
            }
            const Collider2D& c = *state->collider;
            if (state->builtVersion != c.m_ShapeVersion || state->builtTrigger != c.IsTrigger() ||
                !SameLinear(state->builtToBody, pose.toBody))
                BuildFixtures(*state, pose.toBody);
        }
    }

    /// Dynamic and kinematic RigidBody2D nodes take their bodies' positions.
    void WriteBack() {
        for (const auto& slot : slots) {
            if (!slot->rigid || slot->body->GetType() == b2_staticBody) continue;
            const b2Vec2 p = slot->body->GetPosition();
            Node& node = *slot->node;
            const Vec3 now = node.WorldPosition();
            if (!Near(p, now.xy())) node.SetWorldPosition({p.x, p.y, now.z});
        }
    }

    void FindNewContacts() {
        if (!proxiesMoved) return;
        proxiesMoved = false;
        // Box2D only looks for new pairs at its own moments; asking now lets
        // bodies placed by code touch in the coming step rather than the next.
        const_cast<b2ContactManager&>(world.GetContactManager()).FindNewContacts();
    }

    // ----- queries -----
    std::vector<ColliderState*> Query(Vec2 point, uint32_t layerMask) {
        struct Callback : b2QueryCallback {
            b2Vec2 p;
            uint32_t mask;
            std::vector<ColliderState*> hits;
            bool ReportFixture(b2Fixture* f) override {
                ColliderState& state = StateOf(f);
                if (((mask >> state.layer) & 1u) && f->TestPoint(p)) hits.push_back(&state);
                return true;
            }
        } cb;
        cb.p.Set(point.x, point.y);
        cb.mask = layerMask;
        b2AABB box;
        box.lowerBound.Set(point.x - kPieceWeld, point.y - kPieceWeld);
        box.upperBound.Set(point.x + kPieceWeld, point.y + kPieceWeld);
        world.QueryAABB(&cb, box);
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const ColliderState* a, const ColliderState* b) { return a->serial < b->serial; });
        cb.hits.erase(std::unique(cb.hits.begin(), cb.hits.end()), cb.hits.end());
        return cb.hits;
    }

    void SetType(BodySlot& slot, b2BodyType type) {
        slot.body->SetType(type);
        proxiesMoved = true;
    }
};

Physics2D::Physics2D() : m_Impl(std::make_unique<Impl>()) { g_Physics = this; }

Physics2D::~Physics2D() {
    // Components that outlive the physics (a world torn down later) must
    // not reach into the Box2D world that goes with it.
    for (const auto& slot : m_Impl->slots) {
        if (slot->rigid) {
            const b2Vec2 v = slot->body->GetLinearVelocity();
            slot->rigid->m_Velocity = {v.x, v.y};
            slot->rigid->m_Slot = nullptr;
        }
        for (const auto& state : slot->colliders) state->collider->m_State = nullptr;
    }
    m_Impl->pairs.Clear();
    if (g_Physics == this) g_Physics = nullptr;
}

Physics2D* Physics2D::Current() { return g_Physics; }

void Physics2D::Step(float dt) {
    Impl& m = *m_Impl;
    m.Sync();
    m.FindNewContacts();
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    m.WriteBack();
    m.pairs.Deliver(dt);
}

void Physics2D::ProcessPointer(const Input& input, const Camera2D* camera) {
    Impl& m = *m_Impl;
    WorldPointer::ToWorld toWorld;
    if (camera) toWorld = [camera](Vec2 px) { return camera->ScreenToWorld(px).xy(); };
    bool synced = false;  // only frames that test points pay for bringing bodies up to date
    m.pointer.Process(input, toWorld, [&m, &synced](Vec2 world) {
        if (!synced) m.Sync();
        synced = true;
        std::vector<NodeRef> nodes;
        for (ColliderState* state : m.Query(world, ~0u))
            if (std::find(nodes.begin(), nodes.end(), state->slot->ref) == nodes.end())
                nodes.push_back(state->slot->ref);
        return nodes;
    });
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= Layers::kMax || b >= Layers::kMax) {
        Log::Warn("SetLayerCollision: layers must be 0.." + std::to_string(Layers::kMax - 1) + ", got " +
                  std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    Impl& m = *m_Impl;
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        m.collides[a] |= bitB;
        m.collides[b] |= bitA;
    } else {
        m.collides[a] &= ~bitB;
        m.collides[b] &= ~bitA;
    }
    for (const auto& slot : m.slots)
        for (const auto& state : slot->colliders)
            if (state->layer == a || state->layer == b) m.Refilter(*state);
}

bool Physics2D::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::kMax || b >= Layers::kMax) return false;
    return (m_Impl->collides[a] >> b) & 1u;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 world, uint32_t layerMask) {
    m_Impl->Sync();
    std::vector<Collider2D*> out;
    for (ColliderState* state : m_Impl->Query(world, layerMask)) out.push_back(state->collider);
    return out;
}

size_t Physics2D::BodyCount() const { return m_Impl->slots.size(); }
size_t Physics2D::TriggerPairCount() const { return m_Impl->pairs.Count(); }

// ----- registration by the components -----

void Physics2D::AddCollider(Collider2D& collider) {
    Impl& m = *m_Impl;
    Node& node = collider.node();
    BodySlot& slot = m.SlotFor(node);
    auto state = std::make_unique<ColliderState>();
    state->collider = &collider;
    state->slot = &slot;
    state->serial = m.nextSerial++;
    state->owner = m.OwnerOf(node);
    state->layer = LayerOf(node);
    m.BuildFixtures(*state, PoseOf(node).toBody);
    collider.m_State = state.get();
    slot.colliders.push_back(std::move(state));
}

void Physics2D::RemoveCollider(Collider2D& collider, bool deliverExits) {
    Impl& m = *m_Impl;
    ColliderState* state = collider.m_State;
    if (!state) return;
    collider.m_State = nullptr;
    BodySlot& slot = *state->slot;
    m.DestroyFixtures(*state);
    auto it = std::find_if(slot.colliders.begin(), slot.colliders.end(),
                           [&](const std::unique_ptr<ColliderState>& s) { return s.get() == state; });
    std::unique_ptr<ColliderState> owned = std::move(*it);
    slot.colliders.erase(it);
    m.ReleaseIfUnused(slot);
    // Everything is settled before the handlers run: they may turn the
    // collider back on, or touch anything else.
    const std::vector<TriggerPairs::Exit> exits = m.pairs.Detach(*owned);
    owned.reset();
    if (deliverExits) TriggerPairs::DeliverExits(exits);
}

void Physics2D::AddBody(RigidBody2D& body) {
    Impl& m = *m_Impl;
    BodySlot& slot = m.SlotFor(body.node());
    if (slot.rigid) {
        Log::Warn("RigidBody2D on " + body.node().Path() + ": the node already has one; this one is ignored");
        return;
    }
    slot.rigid = &body;
    body.m_Slot = &slot;
    ApplyBodySettings(body);
    slot.body->SetLinearVelocity(b2Vec2(body.m_Velocity.x, body.m_Velocity.y));
}

void Physics2D::RemoveBody(RigidBody2D& body) {
    Impl& m = *m_Impl;
    BodySlot* slot = body.m_Slot;
    if (!slot) return;
    const b2Vec2 v = slot->body->GetLinearVelocity();
    body.m_Velocity = {v.x, v.y};
    body.m_Slot = nullptr;
    slot->rigid = nullptr;
    // Colliders left behind keep an implicit body: static if it never moved.
    if (!slot->colliders.empty() && slot->body->GetType() != b2_staticBody) {
        m.SetType(*slot, b2_dynamicBody);
        slot->body->SetLinearVelocity(b2Vec2(0, 0));
        slot->body->SetLinearDamping(0);
    }
    m.ReleaseIfUnused(*slot);
}

void Physics2D::ApplyBodySettings(RigidBody2D& body) {
    BodySlot& slot = *body.m_Slot;
    m_Impl->SetType(slot, ToBox2D(body.m_Type));
    slot.body->SetLinearDamping(std::max(0.0f, body.m_LinearDamping));
}

}  // namespace engine
