#pragma once
// The service that owns the client's game tables and loads engine resources:
// the 43 tables (its ConfigTables, loaded once by InitSvc, then looked up
// by every subsystem), templates and audio clips with optional caches, and the
// asynchronous scene load behind the loading window. A component on the
// root object; later code reaches it through Instance.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "tables/ConfigTables.h"

namespace engine {
class AsyncOperation;
class AudioClip;
class Node;
class TemplateAsset;
}  // namespace engine

class ResSvc : public engine::Component, public ConfigTables {
public:
    static inline ResSvc* Instance = nullptr;

    /// Progress step of the scene load under way; empty otherwise.
    std::function<void()> prgCB;
    /// Clips loaded with the cache on, by path (a missing clip is kept as null).
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> adDic;
    /// Templates loaded with the cache on, by path (a missing one is kept as null).
    std::unordered_map<std::string, std::shared_ptr<const engine::TemplateAsset>> goDic;

    /// Where a scene load shows itself (the loading window), handed down at
    /// start: the windows sit above the tables. Either part may be empty.
    struct LoadingView {
        std::function<void(bool shown)> SetShown;
        std::function<void(float progress)> SetProgress;
    };

    /// Sets Instance, loads every table from the app's resources, then logs
    /// "Init ResSvc...". False when a table stopped the load.
    bool InitSvc();
    void SetLoadingView(LoadingView view) { m_LoadingView = std::move(view); }
    /// A fresh instance of the template at `path`, the last child of `parent`
    /// (top-level in the scene without one), or null when it does not exist.
    engine::Node* LoadTemplate(const std::string& path, bool cache, engine::Node* parent = nullptr);
    /// The clip at `path`, or null when it does not exist.
    std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& path, bool cache);
    /// Shows the loading window and loads `sceneName` in the background in
    /// place of the current scene; `loaded` runs once the scene is live, then
    /// the window hides. A later call supersedes this one (its `loaded` never runs).
    void AsyncLoadScene(const std::string& sceneName, std::function<void()> loaded);

    void Update(float dt) override;
    void OnDestroy() override;

private:
    /// The progress step of the load numbered `serial`.
    void StepSceneLoad(uint64_t serial, const std::function<void()>& loaded);
    void EndSceneLoad();

    void ShowLoading(bool shown) const;

    LoadingView m_LoadingView;
    std::shared_ptr<engine::AsyncOperation> m_SceneLoad;
    uint64_t m_SceneLoadSerial = 0;
};
