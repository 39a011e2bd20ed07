/*
 * Builds the engine services around a backend, drives them one frame at a time and takes them down
 * in a fixed order. The constructor publishes the app, clock, renderer, audio and resources as
 * current objects, and the destructor withdraws them. Frame fixes the order in which input,
 * scripts, physics and drawing see each other's changes. Other threads hand work over through a
 * locked queue that is emptied near the start of a frame.
 */
#include "engine/app/App.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "engine/platform/UserDirs.h"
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

// Gathers drawables depth first and skips inactive subtrees whole. When CollectDraw returns true
// for a component, the walk stops at that node; the `|=` still lets its other awoken components
// collect.
void Collect(Node& node, DrawList& list) {
    if (!node.ActiveInHierarchy()) return;
    bool ownsChildren = false;
    for (const auto& c : node.Components())
        if (c->Awoken()) ownsChildren |= c->CollectDraw(list);
    if (ownsChildren) return;
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), list);
}

}  // namespace

// Members are initialized in declaration order, so m_Clock and m_Random can read m_Config, which
// already holds the moved `config`.
App::App(std::unique_ptr<Backend> backend, AppConfig config)
    : m_Backend(std::move(backend)),
      m_Config(std::move(config)),
      m_Clock(m_Config.startEpochMs != 0 ? m_Config.startEpochMs : Clock::SystemUtcNowMs()),
      m_Random(m_Config.seed) {
    g_App = this;
    Clock::SetCurrent(&m_Clock);
    Renderer2D::SetCurrent(&m_Backend->Renderer());
    AudioDevice::SetCurrent(&m_Backend->Audio());
    OpenUserStorage();
    m_Resources = std::make_unique<Resources>(m_Config.contentRoots.empty() ? Resources::DefaultRoots()
                                                                            : m_Config.contentRoots);
    Resources::SetCurrent(m_Resources.get());
    m_Physics = std::make_unique<Physics2D>();
    m_Ui = std::make_unique<UiSystem>(*m_Backend);
    m_World = std::make_unique<World>(m_Clock);
    // Built last because it takes references to the world and the resources; the destructor
    // therefore drops it first.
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
    AudioDevice::SetCurrent(nullptr);
    Renderer2D::SetCurrent(nullptr);
    m_Backend.reset();
    m_Secrets.reset();
    m_Settings.reset();
    if (!m_TempFolder.empty()) {
        // With an error code, a filesystem failure is reported in `ec` instead of being thrown out
        // of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_TempFolder, ec);
    }
    Clock::SetCurrent(nullptr);
    if (g_App == this) g_App = nullptr;
}

void App::OpenUserStorage() {
    namespace fs = std::filesystem;
    // A configured folder wins over a temporary one and is not stored in m_TempFolder, so the
    // destructor won't delete it.
    std::string root = m_Config.dataDir;
    if (root.empty() && m_Backend->Headless()) {
        std::string pattern = (fs::temp_directory_path() / "lumt-headless-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) root = m_TempFolder = made;
    }
    ErrorReporter report = [](std::string_view message) { Log::Error(message); };
    auto dirs = ResolveUserDirs(m_Config.identity.packageId, root, UserDirRoots::FromEnvironment(), report);
    if (!dirs) {
        // A package id that cannot name a folder: keep the run going on a scratch folder.
        std::string pattern = (fs::temp_directory_path() / "lumt-scratch-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) m_TempFolder = made;
        dirs = ResolveUserDirs("scratch", m_TempFolder, UserDirRoots::FromEnvironment(), report);
    }
    m_DataFolder = dirs->data.string();
    m_Settings = std::make_unique<DeviceSettings>(dirs->SettingsFile(), report);
    m_Secrets = std::make_unique<SecretStore>(dirs->SecretStoreFile(), dirs->SecretKeyFile(), report);
    if (m_Backend->Headless()) {
        auto settable = std::make_unique<SettableReachability>();
        settable->Set(NetworkReachability::ViaLocalAreaNetwork);
        // The raw pointer is taken before ownership moves to m_Reachability. It stays valid as
        // long as that member keeps the object.
        m_SettableReachability = settable.get();
        m_Reachability = std::move(settable);
    } else {
        m_Reachability = std::make_unique<InterfaceReachability>();
    }
}

NetworkReachability App::Reachability() { return m_Reachability->Current(m_Clock.Time()); }

// Dereferences without a check, so callers that may run outside an app's lifetime must ask
// HasCurrent first.
App& App::Get() { return *g_App; }
bool App::HasCurrent() { return g_App != nullptr; }

void App::PostToMainThread(std::function<void()> fn) {
    std::lock_guard lock(m_PostedMutex);
    m_Posted.push_back(std::move(fn));
}

void App::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(m_PostedMutex);
        // Taking the whole queue and running it unlocked lets a task post again without
        // deadlocking; the new task waits for the next frame.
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
    m_Ui->ProcessInput(m_Input);
    m_Physics->ProcessPointer(m_Input, Camera2D::Main());
    m_Scenes->Tick();
    // The second flush covers what input handlers and scene loading have added since the first, so
    // it is started before Update.
    m_World->FlushStarts();

    m_World->Update(static_cast<float>(dt));
    m_World->RunRoutines();

    m_Accumulator += dt;
    const float step = Clock::FixedDt();
    // With a 0.02 s step, a 0.05 s frame runs two steps and carries 0.01 s over. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (m_Accumulator + 1e-9 >= Clock::kFixedDt) {
        m_World->FixedUpdate(step);
        m_Physics->Step(step);
        m_Accumulator -= Clock::kFixedDt;
    }

    // Runs after scripts and physics but before Render, so nodes destroyed in this frame are not
    // drawn.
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
        // Without a camera there is no world transform, so world items are skipped while the other
        // items still draw.
        if (item.space == DrawSpace::World && !camera) continue;
        GuardedCall("draw", [&] { item.component->Draw(context); });
        // A clip left set by one component would otherwise cut off the next one.
        renderer.SetClip(std::nullopt);
    }
}

// A limit of 0, or a quit requested beforehand, runs no frame but still shuts down.
int64_t App::Run(int64_t maxFrames) {
    int64_t frames = 0;
    while (!m_QuitRequested && (maxFrames < 0 || frames < maxFrames)) {
        Frame();
        ++frames;
    }
    Shutdown();
    return frames;
}

void App::Shutdown() {
    if (m_ShutDown) return;
    // Set before Quit, so a quit hook that calls Shutdown again returns at once.
    m_ShutDown = true;
    m_World->Quit();
}

Node* App::Instantiate(const TemplateAsset& asset, Node* parent) {
    std::unique_ptr<Node> tree = asset.Instantiate();
    if (!tree) return nullptr;
    // The world takes ownership of the tree; the returned pointer only refers to it.
    return &m_World->Adopt(std::move(tree), parent);
}

}  // namespace engine
