#pragma once
// The application: owns the backend and every engine service, and runs the
// frame. One per process at a time, on the main thread.
//
// A frame: clock, posted main-thread work, input, starts, UI and world
// pointer dispatch, scene loading, Update, routines, fixed physics steps
// (0.02 s, accumulated), deferred destroys, audio, render.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/Reachability.h"

namespace engine {

class World;
class Resources;
class SceneLoader;
class Physics2D;
class UiSystem;
class Node;
class TemplateAsset;
class DeviceSettings;
class SecretStore;

/// Who the application is: from the build settings and the command line.
struct AppIdentity {
    std::string packageId = "com.ozy.lumt";
    std::string version = LUMT_VERSION;
    std::string productName = LUMT_PRODUCT_NAME;
};

struct AppConfig {
    AppIdentity identity;
    /// Content folders searched in order; empty = the build's defaults.
    std::vector<std::string> contentRoots;
    /// Start of simulated time (UTC ms); 0 = the machine's clock at start.
    int64_t startEpochMs = 0;
    uint64_t seed = 1;
    /// Root of the per-user folders (settings, credentials, logs); empty =
    /// the user's own folders. Headless runs without one get a fresh
    /// temporary folder, removed at exit, so tests never share state.
    std::string dataDir;
};

class App {
public:
    App(std::unique_ptr<Backend> backend, AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running app; only valid while one exists.
    static App& Get();
    static bool HasCurrent();

    /// Runs one frame.
    void Frame();
    /// Runs frames until quit is requested, or `maxFrames` frames (< 0: no limit),
    /// then shuts down. Returns the number of frames run.
    int64_t Run(int64_t maxFrames = -1);
    /// Ends the run: OnApplicationQuit everywhere, once. For callers that
    /// drive Frame themselves; Run does it when its loop ends.
    void Shutdown();
    /// Ends the loop after the current frame.
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    /// Runs `fn` on the main thread at the start of the next frame; any thread.
    void PostToMainThread(std::function<void()> fn);

    Clock& GetClock() { return m_Clock; }
    World& GetWorld() { return *m_World; }
    Resources& GetResources() { return *m_Resources; }
    SceneLoader& Scenes() { return *m_Scenes; }
    Input& GetInput() { return m_Input; }
    Physics2D& Physics() { return *m_Physics; }
    UiSystem& Ui() { return *m_Ui; }
    Backend& GetBackend() { return *m_Backend; }
    AudioDevice& Audio() { return m_Backend->Audio(); }
    Renderer2D& Renderer() { return m_Backend->Renderer(); }
    Vec2i ScreenSize() const { return m_Backend->ScreenSize(); }
    const AppIdentity& Identity() const { return m_Config.identity; }
    uint64_t Seed() const { return m_Config.seed; }
    /// The seeded random numbers of the game.
    Random& GetRandom() { return m_Random; }
    /// Device key-value settings, saved in the user's config folder.
    DeviceSettings& Settings() { return *m_Settings; }
    /// Protected credential storage.
    SecretStore& Secrets() { return *m_Secrets; }
    /// The device's network reachability now (read once a second at most).
    NetworkReachability Reachability();
    /// The settable reachability of a headless run, or null in a window.
    SettableReachability* HeadlessReachability() { return m_SettableReachability; }
    /// Folder of the log file and other per-user data.
    const std::string& DataFolder() const { return m_DataFolder; }

    /// Builds a template's tree under `parent` (top-level in the scene when
    /// null); null when the template is missing or broken.
    Node* Instantiate(const TemplateAsset& asset, Node* parent = nullptr);
    /// Draws the current state into the backend's surface (no present).
    void Render();

private:
    void RunPosted();
    void OpenUserStorage();

    std::unique_ptr<Backend> m_Backend;
    AppConfig m_Config;
    Clock m_Clock;
    Random m_Random;
    Input m_Input;
    std::string m_DataFolder;
    std::string m_TempFolder;  // removed at exit
    std::unique_ptr<DeviceSettings> m_Settings;
    std::unique_ptr<SecretStore> m_Secrets;
    std::unique_ptr<ReachabilityProvider> m_Reachability;
    SettableReachability* m_SettableReachability = nullptr;
    std::unique_ptr<Resources> m_Resources;
    std::unique_ptr<Physics2D> m_Physics;
    std::unique_ptr<UiSystem> m_Ui;
    std::unique_ptr<World> m_World;
    std::unique_ptr<SceneLoader> m_Scenes;
    double m_Accumulator = 0;
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    std::mutex m_PostedMutex;
    std::vector<std::function<void()>> m_Posted;
};

}  // namespace engine
