/*
 * Drives component hooks, delayed and queued destruction, and routines for the nodes under two
 * roots, one for the loaded scene and one for nodes kept across loads. Components enter through
 * Register, then Wake and Enable, which queues Start; FlushStarts must run before Update or
 * FixedUpdate reaches them. Destroy only marks and queues a node, and ProcessDestroys later tears
 * it down and frees it. Since hooks can change the lists being walked, the loops use indices, and
 * removed components leave null holes until Compact.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

World* g_Current = nullptr;

// Names a hook for the log; built only when the hook has failed.
auto HookName(const Component& c, const char* hook) {
    return [&c, hook] {
        std::string name(c.TypeName().empty() ? "component" : c.TypeName());
        return name + "." + hook + " on " + c.node().Path();
    };
}

Node* FindTagged(Node& root, std::string_view tag) {
    if (root.ActiveInHierarchy() && !root.DestroyPending() && root.Tag() == tag) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (Node* n = FindTagged(*root.Child(i), tag)) return n;
    return nullptr;
}

void CollectTagged(Node& root, std::string_view tag, std::vector<Node*>& out) {
    if (root.ActiveInHierarchy() && !root.DestroyPending() && root.Tag() == tag) out.push_back(&root);
    for (size_t i = 0; i < root.ChildCount(); ++i) CollectTagged(*root.Child(i), tag, out);
}

}  // namespace

World::World(const Clock& clock)
    : m_Clock(clock), m_SceneRoot(std::make_unique<Node>("")), m_PersistentRoot(std::make_unique<Node>("")) {
    // The roots have no parent and do not pass through AddChild, so their world and active state
    // are set by hand. Children read both in RefreshActive and would stay inactive without them.
    m_SceneRoot->m_World = this;
    m_PersistentRoot->m_World = this;
    m_SceneRoot->m_ActiveInHierarchy = true;
    m_PersistentRoot->m_ActiveInHierarchy = true;
    g_Current = this;
}

World::~World() {
    // Runs while the routine list and the current-world pointer are still in place, because
    // teardown hooks may use both.
    Quit();
    for (auto& r : m_Routines) r.handle.destroy();
    m_Routines.clear();
    // A world created later may have taken over the pointer, and it must keep it.
    if (g_Current == this) g_Current = nullptr;
}

World* World::Current() { return g_Current; }

Node& World::CreateNode(std::string name, Node* parent) {
    return Adopt(std::make_unique<Node>(std::move(name)), parent);
}

Node& World::Adopt(std::unique_ptr<Node> tree, Node* parent) {
    return (parent ? *parent : *m_SceneRoot).AddChild(std::move(tree));
}

void World::KeepAcrossLoads(Node& node) {
    Node* top = &node;
    // Climbs to the top-level ancestor, so the whole tree around the node moves. A detached tree
    // ends with a null parent and is left alone.
    while (top->Parent() && top->Parent() != m_SceneRoot.get() && top->Parent() != m_PersistentRoot.get())
        top = top->Parent();
    if (top->Parent() == m_SceneRoot.get()) top->SetParent(m_PersistentRoot.get());
}

void World::ReplaceScene(std::vector<std::unique_ptr<Node>> topLevel, std::string name) {
    // Destroy only queues, so the child count holds still during this loop. Old nodes remain in
    // the tree until ProcessDestroys, which is why the tag and path searches skip nodes with a
    // pending destroy.
    for (size_t i = 0; i < m_SceneRoot->ChildCount(); ++i) Destroy(m_SceneRoot->Child(i));
    for (auto& node : topLevel) Adopt(std::move(node));
    m_SceneName = std::move(name);
}

Node* World::FindWithTag(std::string_view tag) const {
    for (Node* root : {m_PersistentRoot.get(), m_SceneRoot.get()})
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (Node* n = FindTagged(*root->Child(i), tag)) return n;
    return nullptr;
}

std::vector<Node*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    for (Node* root : {m_PersistentRoot.get(), m_SceneRoot.get()})
        for (size_t i = 0; i < root->ChildCount(); ++i) CollectTagged(*root->Child(i), tag, out);
    return out;
}

Node* World::FindPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    if (Node* n = m_PersistentRoot->Find(path); n && !n->DestroyPending()) return n;
    if (Node* n = m_SceneRoot->Find(path); n && !n->DestroyPending()) return n;
    return nullptr;
}

void World::Destroy(Node* node, double delaySec) {
    if (!node || node == m_SceneRoot.get() || node == m_PersistentRoot.get()) return;
    if (delaySec > 0) {
        // Holds a weak handle, since the node may go before its time. It is not marked as pending
        // yet, so searches still find it: a delay of 2 asked at time 10 falls due at 12.
        m_Delayed.push_back({node->Ref(), m_Clock.Time() + delaySec});
        return;
    }
    // A second request for a queued node changes nothing.
    if (node->m_DestroyPending) return;
    node->m_DestroyPending = true;
    m_DestroyQueue.push_back(node->Ref());
}

void World::Register(Component& c) {
    // A nonzero serial means already registered, so attaching again neither duplicates the
    // component nor changes its place in the update order.
    if (c.m_Serial != 0) return;
    c.m_Serial = m_NextSerial++;
    m_Components.push_back(&c);
}

void World::Wake(Component& c) {
    if (c.m_Awoken) return;
    // Set before the hook, so reactivating the node from inside Awake cannot run Awake twice. An
    // Awake that throws is not tried again either.
    c.m_Awoken = true;
    GuardedCall(HookName(c, "Awake"), [&] { c.Awake(); });
    // Awake may have deactivated its own node, and then OnEnable waits for the next activation.
    if (c.node().ActiveInHierarchy()) Enable(c);
}

void World::Enable(Component& c) {
    if (c.m_Enabled) return;
    c.m_Enabled = true;
    GuardedCall(HookName(c, "OnEnable"), [&] { c.OnEnable(); });
    // A component disabled again before its Start stays queued. FlushStarts then clears the queued
    // flag without starting it, so the next Enable can queue it once more.
    if (!c.m_Started && !c.m_StartQueued) {
        c.m_StartQueued = true;
        m_StartQueue.push_back(&c);
    }
}

void World::Disable(Component& c) {
    if (!c.m_Enabled) return;
    c.m_Enabled = false;
    // Routines are stopped before OnDisable, so the hook already sees them as not running.
    StopRoutinesOf(c);
    GuardedCall(HookName(c, "OnDisable"), [&] { c.OnDisable(); });
}

void World::FlushStarts() {
    // Starts may queue more starts (a Start that activates a window): run
    // until the queue is empty, so every component starts before its first update.
    while (!m_StartQueue.empty()) {
        std::vector<Component*> batch;
        // Takes the current entries out, so a Start can push onto the queue without disturbing the
        // loop over the batch.
        batch.swap(m_StartQueue);
        for (Component* c : batch) {
            if (!c) continue;
            c->m_StartQueued = false;
            if (c->m_Started || !c->m_Enabled) continue;
            c->m_Started = true;
            GuardedCall(HookName(*c, "Start"), [&] { c->Start(); });
        }
    }
}

void World::Update(float dt) {
    // The count is fixed up front, so components added by an Update wait for the next call. The
    // pointer is read afresh by index because such an addition may reallocate the vector.
    size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_Components[i];
        if (c && c->m_Started && c->m_Enabled)
            GuardedCall(HookName(*c, "Update"), [&] { c->Update(dt); });
    }
}

void World::FixedUpdate(float dt) {
    size_t count = m_Components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_Components[i];
        if (c && c->m_Started && c->m_Enabled)
            GuardedCall(HookName(*c, "FixedUpdate"), [&] { c->FixedUpdate(dt); });
    }
}

void World::ProcessDestroys() {
    double now = m_Clock.Time();
    for (auto it = m_Delayed.begin(); it != m_Delayed.end();) {
        if (it->due <= now) {
            // Due nodes join the destroy queue and are torn down by the loop below in the same
            // call.
            if (Node* n = it->node.Get()) Destroy(n);
            it = m_Delayed.erase(it);
        } else {
            ++it;
        }
    }
    // Teardown hooks may destroy more nodes; the loop takes those too.
    while (!m_DestroyQueue.empty()) {
        NodeRef ref = m_DestroyQueue.front();
        m_DestroyQueue.erase(m_DestroyQueue.begin());
        Node* node = ref.Get();
        // The node may already have gone with its parent. If a parent and then its child are
        // queued, freeing the parent frees the child, and the child's handle resolves to null
        // here.
        if (!node) continue;
        TearDown(*node);
        // Taking ownership frees the node and its subtree at the end of this iteration, after the
        // teardown hooks have run.
        std::unique_ptr<Node> owned = node->Detach();
    }
    Compact();
}

void World::TearDown(Node& node) {
    // Marks descendants as well through the recursion, so destroying one of them from a hook does
    // not queue it again.
    node.m_DestroyPending = true;
    for (size_t i = 0; i < node.m_Components.size(); ++i) {
        Component& c = *node.m_Components[i];
        Disable(c);
        if (c.m_Awoken) GuardedCall(HookName(c, "OnDestroy"), [&] { c.OnDestroy(); });
        // Repeated after Disable, because OnDisable or OnDestroy may have started new routines
        // that would outlive their owner.
        StopRoutinesOf(c);
        c.m_Awoken = false;
        // Nulled rather than erased, so the positions of the other components do not shift under a
        // loop that is walking the list.
        for (Component*& slot : m_Components)
            if (slot == &c) { slot = nullptr; ++m_Holes; break; }
        for (Component*& queued : m_StartQueue)
            if (queued == &c) queued = nullptr;
    }
    node.m_ActiveInHierarchy = false;
    for (size_t i = 0; i < node.m_Children.size(); ++i) TearDown(*node.m_Children[i]);
    // Cleared after the hooks of this node and its subtree, so GetWorld still works inside them.
    node.m_World = nullptr;
}

void World::Compact() {
    if (m_Holes == 0) return;
    // Keeps the order of the remaining components, and with it the update order. It shifts
    // indices, so it must not run inside a loop over the list.
    std::erase(m_Components, nullptr);
    m_Holes = 0;
}

void World::Quit() {
    // Lets the destructor call Quit again without repeating the hooks.
    if (m_Quitting) return;
    m_Quitting = true;
    // All quit hooks run before the first teardown, so a component can still reach the others from
    // its own.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i];
        if (c && c->m_Awoken) GuardedCall(HookName(*c, "OnApplicationQuit"), [&] { c->OnApplicationQuit(); });
    }
    for (Node* root : {m_SceneRoot.get(), m_PersistentRoot.get()}) {
        // Always takes the first child until none is left, which also covers nodes that teardown
        // hooks add under this root.
        while (root->ChildCount() > 0) {
            Node* child = root->Child(0);
            TearDown(*child);
            child->Detach();
        }
    }
    m_DestroyQueue.clear();
    m_Delayed.clear();
    Compact();
}

size_t World::ComponentCount() const { return m_Components.size() - m_Holes; }

// ----- routines -----

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    // From here the world owns the coroutine frame and must destroy it. The entry is added before
    // the first Resume, so the routine can already be found by id while it runs.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = m_NextRoutineId++;
    m_Routines.push_back({id, &owner, h, false});
    // Runs to its first wait at once, as a routine started in a hook would.
    Resume(id, h, owner);
    return RoutineHandle(id);
}

void World::Resume(uint64_t id, Routine::Handle h, Component& owner) {
    // The promise lives in the coroutine frame, so this reference survives a reallocation of the
    // routine list when the routine starts others.
    Routine::promise_type& p = h.promise();
    // Drops the previous wait, including any predicate it held; co_await fills in the new one
    // during resume.
    p.wait = {};
    m_Running = id;
    h.resume();
    m_Running = 0;
    if (p.error) {
        // The promise stored the exception when the routine ended. Rethrowing it inside the
        // guarded call reports it like a failed hook.
        std::exception_ptr error = std::exchange(p.error, nullptr);
        GuardedCall([&owner] { return "routine on " + owner.node().Path(); }, [&] { std::rethrow_exception(error); });
    }
    p.wait.suspendFrame = m_Clock.FrameCount();
    // Turns the relative delay into a due time: WaitSeconds{0.5} suspended at time 10 wakes at
    // 10.5.
    if (p.wait.kind == Routine::WaitKind::Seconds) p.wait.wakeTime += m_Clock.Time();
}

bool World::RoutineDue(const RoutineEntry& e) const {
    const Routine::Wait& w = e.handle.promise().wait;
    // Every wait lasts at least until the next frame.
    if (m_Clock.FrameCount() <= w.suspendFrame) return false;
    switch (w.kind) {
        // A wait of 3 frames suspended in frame 10 is due in frame 13.
        case Routine::WaitKind::Frames: return m_Clock.FrameCount() >= w.suspendFrame + w.frames;
        case Routine::WaitKind::Until: {
            bool ready = false;
            // A predicate that throws leaves `ready` false, so the routine keeps waiting and is
            // asked again on the next pass.
            GuardedCall("routine condition", [&] { ready = w.until(); });
            return ready;
        }
        // The small margin keeps rounding in the added times from costing an extra frame.
        case Routine::WaitKind::Seconds: return m_Clock.Time() + 1e-9 >= w.wakeTime;
    }
    return true;
}

void World::RunRoutines() {
    size_t count = m_Routines.size();
    for (size_t i = 0; i < count && i < m_Routines.size(); ++i) {
        // Copied because Resume may start routines and reallocate the list. Those new entries lie
        // beyond `count` and wait for the next pass.
        RoutineEntry e = m_Routines[i];
        // The stopped flag is tested first. TearDown sets it for routines of a destroyed
        // component, so their owner pointer is not followed afterwards.
        if (e.stopped || e.handle.done() || !RoutineDue(e)) continue;
        Resume(e.id, e.handle, *e.owner);
    }
    std::erase_if(m_Routines, [this](RoutineEntry& e) {
        if (e.id == m_Running || (!e.stopped && !e.handle.done())) return false;
        // Destroying the frame also runs the destructors of the locals still alive in it.
        e.handle.destroy();
        return true;
    });
}

void World::StopRoutine(uint64_t id) {
    // The frame is freed by the next RunRoutines, never while it may be running.
    for (RoutineEntry& e : m_Routines)
        if (e.id == id) e.stopped = true;
}

bool World::RoutineRunning(uint64_t id) const {
    // Finished and stopped entries stay listed until RunRoutines sweeps them, so being found is
    // not enough.
    for (const RoutineEntry& e : m_Routines)
        if (e.id == id) return !e.stopped && !e.handle.done();
    return false;
}

void World::StopRoutinesOf(const Component& owner) {
    for (RoutineEntry& e : m_Routines)
        if (e.owner == &owner) e.stopped = true;
}

void RoutineHandle::Stop() const {
    // The handle holds only a number and looks up the world on each call, so with no current world
    // it does nothing.
    if (World* w = World::Current()) w->StopRoutine(m_Id);
}

bool RoutineHandle::Running() const {
    World* w = World::Current();
    return w && m_Id != 0 && w->RoutineRunning(m_Id);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    World* world = m_Node ? m_Node->GetWorld() : nullptr;
    // Without a node or a world the routine never runs; its frame is freed with the parameter, and
    // the caller gets an empty handle.
    if (!world) return {};
    return world->StartRoutine(*this, std::move(routine));
}

namespace {
// Both parameters are taken by value, so the coroutine frame keeps its own copies after the caller
// has returned.
Routine RunAfter(double delaySec, std::function<void()> fn) {
    // Even a delay of 0 lasts until the next frame. If the routine is stopped during the wait, the
    // frame is destroyed and `fn` is not called.
    co_await WaitSeconds{delaySec};
    fn();
}
}  // namespace

RoutineHandle Component::After(double delaySec, std::function<void()> fn) {
    return StartRoutine(RunAfter(delaySec, std::move(fn)));
}

void Component::StopAllRoutines() {
    if (World* world = m_Node ? m_Node->GetWorld() : nullptr) world->StopRoutinesOf(*this);
}

}  // namespace engine
