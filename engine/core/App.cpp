/*
 * Owns the engine's parts and drives them one frame at a time. Frame advances the clock, runs
 * tasks posted from other threads, handles input and scene loads, updates the world at frame rate
 * and then in fixed physics steps, and finally renders. Render gathers draw items from both world
 * roots into one sorted list. Run repeats this until a quit request or a frame limit.
 */
#include "engine/core/App.h"

#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

App* g_App = nullptr;

// Frames longer than this (a debugger pause, a slow disk) are cut, so the
// physics never has to catch up seconds of steps at once.
constexpr double kMaxFrameDt = 0.25;

// An inactive node hides its whole subtree. A component that returns true from CollectDraw takes
// over the node's children, so they are not visited here.
void Collect(Node& node, DrawList& list) {
    if (!node.ActiveInHierarchy()) return;
    bool ownsChildren = false;
    // The |= does not short-circuit, so the remaining components still add their items after one
    // has claimed the children.
    for (const auto& c : node.Components())
        if (c->Awoken()) ownsChildren |= c->CollectDraw(list);
    if (ownsChildren) return;
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), list);
}

}  // namespace

// A startEpochMs of 0 selects the machine's time. The clock reads m_Config, which must therefore
// be declared before it.
App::App(std::unique_ptr<Backend> backend, AppConfig config)
    : m_Backend(std::move(backend)),
      m_Config(std::move(config)),
      m_Clock(m_Config.startEpochMs != 0 ? m_Config.startEpochMs : Clock::SystemUtcNowMs()) {
    g_App = this;
    m_Resources = std::make_unique<Resources>(m_Config.contentRoots.empty() ? Resources::DefaultRoots()
                                                                            : m_Config.contentRoots);
    Resources::SetCurrent(m_Resources.get());
    m_Physics = std::make_unique<Physics2D>();
    m_Ui = std::make_unique<UiSystem>();
    m_World = std::make_unique<World>(m_Clock);
    // Created last and released first, since it holds references to the world and the resources.
    m_Scenes = std::make_unique<SceneLoader>(*m_World, *m_Resources);
}

App::~App() {
    // The world goes first: destroy hooks still reach physics, UI and audio.
    m_Scenes.reset();
    m_World.reset();
    m_Ui.reset();
    m_Physics.reset();
    Resources::SetCurrent(nullptr);
    m_Resources.reset();
    m_Backend.reset();
    // A newer App may have taken the pointer since.
    if (g_App == this) g_App = nullptr;
}

App& App::Get() { return *g_App; }
bool App::HasCurrent() { return g_App != nullptr; }

void App::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(m_PostedMutex);
    m_Posted.push_back(std::move(fn));
}

// The list is swapped out so that tasks run without the lock; one that posts another does not
// deadlock, and the new task waits for the next frame.
void App::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(m_PostedMutex);
        work.swap(m_Posted);
    }
    for (auto& fn : work) GuardedCall("main-thread task", fn);
}

void App::Frame() {
    double dt = std::min(m_Backend->NextFrameDt(), kMaxFrameDt);
    m_Clock.Advance(dt);
    RunPosted();

    m_Backend->PollEvents(m_Input);
    m_Input.BeginFrame();
    if (m_Input.QuitRequested()) RequestQuit();

    m_World->FlushStarts();
    m_Ui->ProcessInput(m_Input, *m_Backend);
    m_Physics->ProcessPointer(m_Input, Camera2D::Main());
    m_Scenes->Tick();
    // Repeated because input handling and a finished scene load can bring in new nodes before
    // Update.
    m_World->FlushStarts();

    m_World->Update(static_cast<float>(dt));
    m_World->RunRoutines();

    m_Accumulator += dt;
    const float step = Clock::FixedDt();
    // With 0.05 s in hand, two steps of 0.02 run and 0.01 carries over. The 1e-9 lets a sum that
    // rounding left just under a full step still count.
    while (m_Accumulator + 1e-9 >= Clock::kFixedDt) {
        m_World->FixedUpdate(step);
        m_Physics->Step(step);
        m_Accumulator -= Clock::kFixedDt;
    }

    // Runs before Render, so nodes destroyed this frame are not collected for drawing.
    m_World->ProcessDestroys();
    m_Backend->Audio().Tick(dt);
    Render();
    m_Backend->Present();
}

void App::Render() {
    Renderer2D& renderer = m_Backend->Renderer();
    Vec2i screen = renderer.OutputSize();
    Camera2D* camera = Camera2D::Main();
    renderer.SetClip(std::nullopt);
    renderer.Clear(camera ? camera->Background : Color::Black());

    DrawList list;
    Collect(m_World->PersistentRoot(), list);
    Collect(m_World->SceneRoot(), list);
    list.Sort();

    Affine worldToScreen = camera ? camera->WorldToScreen(screen) : Affine{};
    RenderContext context(renderer, worldToScreen, screen);
    for (const DrawItem& item : list.Items()) {
        if (item.space == DrawSpace::World && !camera) continue;
        GuardedCall("draw", [&] { item.component->Draw(context); });
        // A clip set by one item must not cut off the next.
        renderer.SetClip(std::nullopt);
    }
}

// A negative maxFrames means no limit. World::Quit runs once per App, even if Run is called again.
int64_t App::Run(int64_t maxFrames) {
    int64_t frames = 0;
    while (!m_QuitRequested && (maxFrames < 0 || frames < maxFrames)) {
        Frame();
        ++frames;
    }
    if (!m_ShutDown) {
        m_ShutDown = true;
        m_World->Quit();
    }
    return frames;
}

// The world takes ownership; the returned pointer is only borrowed.
Node* App::Instantiate(const TemplateAsset& asset, Node* parent) {
    std::unique_ptr<Node> tree = asset.Instantiate();
    if (!tree) return nullptr;
    return &m_World->Adopt(std::move(tree), parent);
}

}  // namespace engine
