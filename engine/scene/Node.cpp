/*
 * Implements the scene tree: each node owns its children and components and points back to its
 * parent. Changes to the tree go through AddChild, SetParent and SetActive, which end in
 * RefreshActive; that carries the active state down the subtree and has the World wake, enable or
 * disable components. A node must have its World before it can become active, so AttachTo comes
 * before RefreshActive. Only local transforms are stored, and world values are worked out through
 * the parent chain on each call.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/World.h"

namespace engine {
namespace {

// Splits "Name[2]" into ("Name", 2); a plain name has index 0.
std::pair<std::string_view, int> ParseStep(std::string_view step) {
    // The shortest indexed step has four characters, like "a[1]". Anything that does not parse
    // completely, such as "a[x]" or "[1]", is taken as a plain name.
    if (step.size() > 3 && step.back() == ']') {
        size_t open = step.rfind('[');
        if (open != std::string_view::npos && open > 0) {
            int index = 0;
            auto digits = step.substr(open + 1, step.size() - open - 2);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec == std::errc{} && end == digits.data() + digits.size() && index >= 0)
                return {step.substr(0, open), index};
        }
    }
    return {step, 0};
}

// The first node called `name` under `node` once `skip` of them have gone by.
Node* NthDescendant(const Node& node, std::string_view name, int& skip) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* c = node.Child(i);
        // `skip` is shared through the whole recursion and drops only on a name match, so matches
        // are counted in depth-first order, a parent before its children.
        if (c->Name() == name && skip-- == 0) return c;
        if (Node* n = NthDescendant(*c, name, skip)) return n;
    }
    return nullptr;
}

}  // namespace

Node::Node(std::string name) : m_Name(std::move(name)), m_Ref(NodeSlots::Acquire(this)) {}

Node::~Node() {
    // Children first, so each subtree is gone before its parent's components.
    m_Children.clear();
    m_Components.clear();
    // Released last, so the slot is still held while children and components are being destroyed.
    NodeSlots::Release(m_Ref);
}

void Node::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    RefreshActive(true);
}

void Node::RefreshActive(bool notify) {
    // Relies on the parent's state being up to date, which is why the refresh runs from the top
    // down.
    bool now = m_ActiveSelf && m_World != nullptr && (!m_Parent || m_Parent->m_ActiveInHierarchy);
    if (now != m_ActiveInHierarchy) {
        m_ActiveInHierarchy = now;
        if (notify && m_World) {
            // Indexed rather than iterated, since a hook may add components and reallocate the
            // vector; the component itself stays where it is on the heap.
            for (size_t i = 0; i < m_Components.size(); ++i) {
                Component& c = *m_Components[i];
                if (now) {
                    // The first activation goes through Wake, later ones through Enable.
                    if (!c.m_Awoken) m_World->Wake(c);
                    else m_World->Enable(c);
                } else {
                    m_World->Disable(c);
                }
                // A hook may have deactivated us again; the later components
                // then see the newer state in their own refresh.
                if (m_ActiveInHierarchy != now) return;
            }
        }
    }
    for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->RefreshActive(notify);
}

// Registers the whole subtree without activating it, so every component in it is registered before
// the first one wakes.
void Node::AttachTo(World* world) {
    m_World = world;
    if (world)
        for (auto& c : m_Components) world->Register(*c);
    for (auto& child : m_Children) child->AttachTo(world);
}

// Hands ownership to the caller, who must keep the result or the node dies. The world pointer and
// active state are left as they were.
std::unique_ptr<Node> Node::Detach() {
    if (!m_Parent) return nullptr;
    auto& siblings = m_Parent->m_Children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<Node> self = std::move(*it);
            siblings.erase(it);
            m_Parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    // No parent: top-level in the loaded scene.
    if (!parent && m_World) parent = &m_World->SceneRoot();
    // IsAncestorOf counts the node itself, so this refuses both a node as its own parent and a
    // move under its own descendant.
    if (parent == m_Parent || parent == nullptr || IsAncestorOf(parent)) return;
    // Read before Detach, while the old parent still contributes to them. Scale is not preserved:
    // the local scale simply applies under the new parent.
    Vec3 worldPos = WorldPosition();
    float worldRot = WorldRotation();
    std::unique_ptr<Node> self = Detach();
    if (!self) return;
    Node* me = self.get();
    parent->m_Children.push_back(std::move(self));
    me->m_Parent = parent;
    if (keepWorld) {
        me->SetWorldPosition(worldPos);
        me->SetWorldRotation(worldRot);
    }
    if (me->m_World != parent->m_World) {
        // Moving between a detached tree and the world is Adopt's job.
        if (parent->m_World) me->AttachTo(parent->m_World);
    }
    me->RefreshActive(true);
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node* c = child.get();
    c->m_Parent = this;
    m_Children.push_back(std::move(child));
    if (m_World) {
        c->AttachTo(m_World);
        c->RefreshActive(true);
    }
    return *c;
}

int Node::SiblingIndex() const {
    if (!m_Parent) return 0;
    for (size_t i = 0; i < m_Parent->m_Children.size(); ++i)
        if (m_Parent->m_Children[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& siblings = m_Parent->m_Children;
    int from = SiblingIndex();
    // The index is the final position, after removal: moving A to 2 in A, B, C first leaves B, C
    // and then gives B, C, A.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : m_Children)
        if (c->m_Name == name) return c.get();
    return nullptr;
}

// "Panel/Item[1]" gives the second child named "Item" of the first child named "Panel". Empty
// steps are skipped, and an empty path returns this node.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        auto [name, index] = ParseStep(step);
        const Node* next = nullptr;
        int seen = 0;
        for (const auto& c : node->m_Children) {
            if (c->m_Name == name && seen++ == index) {
                next = c.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<Node*>(node);
}

Node* Node::FindDescendant(std::string_view name) const {
    auto [plain, skip] = ParseStep(name);
    return NthDescendant(*this, plain, skip);
}

std::string Node::Path() const {
    // An unnamed parent ends the path, so its name and a leading slash are left out.
    if (!m_Parent || m_Parent->m_Name.empty()) return m_Name;
    return m_Parent->Path() + "/" + m_Name;
}

bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other; n; n = n->m_Parent)
        if (n == this) return true;
    return false;
}

// Destroying a node takes its subtree along, so a mark on any ancestor counts.
bool Node::DestroyPending() const {
    for (const Node* n = this; n; n = n->m_Parent)
        if (n->m_DestroyPending) return true;
    return false;
}

Affine Node::LocalMatrix() const {
    return Affine::TRS(m_LocalPosition.xy(), m_LocalRotation, {m_LocalScale.x, m_LocalScale.y});
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each parent multiplies from the left, so the node's own transform applies first and the
    // topmost one last.
    for (const Node* p = m_Parent; p; p = p->m_Parent) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::WorldPosition() const {
    // The node's own rotation and scale do not move its origin, so only the parent's matrix is
    // applied. Depth is a plain sum, untouched by scale.
    Vec2 xy = m_Parent ? m_Parent->WorldMatrix().Apply(m_LocalPosition.xy()) : m_LocalPosition.xy();
    float z = m_LocalPosition.z;
    for (const Node* p = m_Parent; p; p = p->m_Parent) z += p->m_LocalPosition.z;
    return {xy, z};
}

void Node::SetWorldPosition(Vec3 p) {
    if (!m_Parent) {
        m_LocalPosition = p;
        return;
    }
    Vec2 local = m_Parent->WorldMatrix().Inverse().Apply(p.xy());
    m_LocalPosition = {local, p.z - m_Parent->WorldPosition().z};
}

float Node::WorldRotation() const {
    float r = m_LocalRotation;
    // Angles are summed without wrapping, so 350 under 20 gives 370.
    for (const Node* p = m_Parent; p; p = p->m_Parent) r += p->m_LocalRotation;
    return r;
}

void Node::SetWorldRotation(float degrees) {
    m_LocalRotation = degrees - (m_Parent ? m_Parent->WorldRotation() : 0.0f);
}

Vec2 Node::Right() const {
    float r = WorldRotation() * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Node::Up() const {
    float r = WorldRotation() * kDegToRad;
    return {-std::sin(r), std::cos(r)};
}

void Node::Translate(Vec2 delta, bool selfSpace) {
    // Self space follows the node's rotation but not its scale: at 90 degrees, a delta of (1, 0)
    // moves it one world unit up.
    Vec2 worldDelta = selfSpace ? Right() * delta.x + Up() * delta.y : delta;
    Vec3 p = WorldPosition();
    SetWorldPosition({p.xy() + worldDelta, p.z});
}

void Node::RotateAround(Vec2 center, float degrees) {
    Vec3 p = WorldPosition();
    Vec2 offset = p.xy() - center;
    float r = degrees * kDegToRad;
    // Turning the offset (1, 0) by 90 degrees gives (0, 1). The node's own rotation then grows by
    // the same angle, so it keeps the same side towards the centre.
    Vec2 turned{offset.x * std::cos(r) - offset.y * std::sin(r), offset.x * std::sin(r) + offset.y * std::cos(r)};
    SetWorldPosition({center + turned, p.z});
    SetWorldRotation(WorldRotation() + degrees);
}

void Node::FaceTowards(Vec2 target, float offsetDegrees) {
    Vec2 dir = target - WorldPosition().xy();
    // With no offset the node's Right points at the target; an offset of -90 makes Up point there
    // instead.
    SetWorldRotation(Vec2::SignedAngle({1, 0}, dir) + offsetDegrees);
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must be set before Wake, since hooks may call node(). On an inactive node the component
    // waits for RefreshActive to wake it.
    c.m_Node = this;
    m_Components.push_back(std::move(component));
    if (m_World) {
        m_World->Register(c);
        if (m_ActiveInHierarchy) m_World->Wake(c);
    }
    return c;
}

}  // namespace engine
