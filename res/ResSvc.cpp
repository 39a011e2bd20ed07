#include "res/ResSvc.h"

#include "engine/app/App.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"

namespace {

/// The cached value of `path`, or `load(path)`, kept when `cache` (a null result too).
template <class T, class Load>
T CachedLoad(std::unordered_map<std::string, T>& cache, const std::string& path, bool useCache, Load&& load) {
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    T loaded = load(path);
    if (useCache) cache.emplace(path, loaded);
    return loaded;
}

}  // namespace

bool ResSvc::InitSvc() {
    Instance = this;
    const engine::Resources& resources = engine::App::Get().GetResources();
    // A failed table has its own error line; the service is up either way,
    // with the tables read before it.
    const bool ok = !Load([&](std::string_view path) { return resources.LoadText(path); });
    engine::Log::Info("Init ResSvc...");
    return ok;
}

engine::Node* ResSvc::LoadTemplate(const std::string& path, bool cache, engine::Node* parent) {
    engine::App& app = engine::App::Get();
    auto asset = CachedLoad(goDic, path, cache, [&](const std::string& p) { return app.GetResources().LoadTemplate(p); });
    return asset ? app.Instantiate(*asset, parent) : nullptr;
}

std::shared_ptr<engine::AudioClip> ResSvc::LoadAudio(const std::string& path, bool cache) {
    engine::App& app = engine::App::Get();
    return CachedLoad(adDic, path, cache, [&](const std::string& p) { return app.Audio().LoadClip(p); });
}

void ResSvc::AsyncLoadScene(const std::string& sceneName, std::function<void()> loaded) {
    ShowLoading(true);
    m_SceneLoad = engine::App::Get().Scenes().LoadAsync(sceneName);
    const uint64_t serial = ++m_SceneLoadSerial;
    prgCB = [this, serial, loaded = std::move(loaded)] { StepSceneLoad(serial, loaded); };
}

void ResSvc::StepSceneLoad(uint64_t serial, const std::function<void()>& loaded) {
    const float progress = m_SceneLoad->Progress();
    if (m_LoadingView.SetProgress) m_LoadingView.SetProgress(progress);
    if (m_SceneLoad->Failed()) {
        // The engine has logged why; a scene that is not there never loads.
        EndSceneLoad();
        return;
    }
    if (progress < 1.0f) return;
    if (loaded) engine::GuardedCall("AsyncLoadScene loaded", loaded);
    // A `loaded` that starts the next load keeps that one's state and window.
    if (serial == m_SceneLoadSerial) EndSceneLoad();
}

void ResSvc::EndSceneLoad() {
    prgCB = nullptr;
    m_SceneLoad.reset();
    ShowLoading(false);
}

void ResSvc::ShowLoading(bool shown) const {
    if (m_LoadingView.SetShown) m_LoadingView.SetShown(shown);
}

void ResSvc::Update(float) {
    // A copy: the step may replace or clear prgCB while it runs.
    if (auto step = prgCB) step();
}

void ResSvc::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
