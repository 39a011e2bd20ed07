#pragma once
// The scene graph at run time: the loaded scene, the roots kept across scene
// loads, the component schedule (awake, start, update, physics step,
// destroy), routines and the deferred destroy queue. One per app; main
// thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Clock;

class World {
public:
    explicit World(const Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of the running app (the most recently created one).
    static World* Current();

    /// Container of the loaded scene's top-level nodes.
    Node& SceneRoot() { return *m_SceneRoot; }
    /// Container of the nodes kept across scene loads.
    Node& PersistentRoot() { return *m_PersistentRoot; }

    /// A new empty node under `parent`, or top-level in the scene.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    /// Places a detached tree under `parent` (or top-level in the scene) and
    /// wakes its active components, in tree order.
    Node& Adopt(std::unique_ptr<Node> tree, Node* parent = nullptr);
    /// Keeps a top-level node (and everything under it) across scene loads.
    void KeepAcrossLoads(Node& node);
    /// Replaces the loaded scene: the old top-level nodes go at the end of
    /// the frame, the new ones are live at once.
    void ReplaceScene(std::vector<std::unique_ptr<Node>> topLevel, std::string name);
    const std::string& SceneName() const { return m_SceneName; }

    /// First active node with this tag (kept roots first, then the scene).
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    /// Node by path from a top-level name ("GameRoot/Canvas/LoginWnd"),
    /// inactive nodes included; "Name[i]" picks the i-th same-named sibling.
    Node* FindPath(std::string_view path) const;

    /// Destroys the node and its subtree at the end of this frame, or once
    /// `delaySec` seconds of game time have passed.
    void Destroy(Node* node, double delaySec = 0);

    // ----- the frame, driven by the app -----
    /// Runs Start of every component queued since the last frame.
    void FlushStarts();
    void Update(float dt);
    void FixedUpdate(float dt);
    /// Resumes the routines that are due.
    void RunRoutines();
    /// Tears down the nodes whose destroy is due.
    void ProcessDestroys();
    /// Application end: OnApplicationQuit everywhere, then the scene, then the kept roots.
    void Quit();

    // ----- routines (used by Component) -----
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(uint64_t id);
    bool RoutineRunning(uint64_t id) const;
    void StopRoutinesOf(const Component& owner);

    /// Number of live components (for tests and benchmarks).
    size_t ComponentCount() const;

private:
    friend class Node;
    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool stopped;
    };
    struct DelayedDestroy {
        NodeRef node;
        double due;
    };

    void Register(Component& c);
    void Wake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void TearDown(Node& node);
    void Compact();
    bool RoutineDue(const RoutineEntry& e) const;
    void Resume(uint64_t id, Routine::Handle h, Component& owner);

    const Clock& m_Clock;
    std::unique_ptr<Node> m_SceneRoot;
    std::unique_ptr<Node> m_PersistentRoot;
    std::string m_SceneName;
    std::vector<Component*> m_Components;  // creation order; null = gone
    size_t m_Holes = 0;
    uint64_t m_NextSerial = 1;
    std::vector<Component*> m_StartQueue;
    std::vector<NodeRef> m_DestroyQueue;
    std::vector<DelayedDestroy> m_Delayed;
    std::vector<RoutineEntry> m_Routines;
    uint64_t m_NextRoutineId = 1;
    uint64_t m_Running = 0;  // id of the routine being resumed
    bool m_Quitting = false;
};

}  // namespace engine
