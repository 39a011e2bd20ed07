#pragma once
// Base of everything that gives a node behaviour. The engine calls these
// hooks on the main thread, in component creation order, and catches what
// they throw (a failing hook is logged and ends only itself).
//
// Lifecycle: Awake once, when the node is first active in the hierarchy;
// Start once, at the start of the first frame after that; then Update every
// frame and FixedUpdate every physics step while active; OnDestroy when the
// node goes, only if Awake ran.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Routine.h"

namespace engine {

class Node;
class World;
struct Contact;
class DrawList;
class RenderContext;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The node this component is on.
    Node& node() const { return *m_Node; }
    /// The registered class name ("Image", "GameRoot", ...), or "" if unregistered.
    std::string_view TypeName() const;

    virtual void Awake() {}
    virtual void Start() {}
    /// Every frame; `dt` is the frame time in seconds.
    virtual void Update(float /*dt*/) {}
    /// Every physics step; `dt` is the step time in seconds.
    virtual void FixedUpdate(float /*dt*/) {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    /// Engine components react to activation changes here (colliders, audio).
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    /// 2-D trigger contacts; `dt` of Stay is the step time in seconds.
    virtual void OnTriggerEnter(const Contact&) {}
    virtual void OnTriggerStay(const Contact&, float /*dt*/) {}
    virtual void OnTriggerExit(const Contact&) {}

    /// The pointer over this node's world collider: entered, left, released on it.
    virtual void OnPointerEnterWorld() {}
    virtual void OnPointerExitWorld() {}
    virtual void OnPointerUpAsButtonWorld() {}

    /// Adds what this component draws; return true to keep the traversal out
    /// of the node's children (a canvas draws its own subtree).
    virtual bool CollectDraw(DrawList&) { return false; }
    /// Draws one item collected by CollectDraw.
    virtual void Draw(RenderContext&) const {}

    /// Starts a routine owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    /// Runs `fn` once after `delaySec` seconds of game time, unless the
    /// component goes first.
    RoutineHandle After(double delaySec, std::function<void()> fn);
    /// Stops every routine of this component.
    void StopAllRoutines();

    bool Awoken() const { return m_Awoken; }
    bool Started() const { return m_Started; }

protected:
    Component() = default;

private:
    friend class Node;
    friend class World;
    Node* m_Node = nullptr;
    uint64_t m_Serial = 0;  // creation order
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_Enabled = false;  // OnEnable delivered and not yet OnDisable
    bool m_StartQueued = false;
};

}  // namespace engine
