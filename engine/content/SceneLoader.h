#pragma once
// Loads scenes by name from "Scenes/<name>" and swaps them into the world,
// at once or in the background with progress. Only one background load runs:
// a newer request supersedes an older one, which then never completes.
// A scene file {"sameAs": "Other"} is another name of "Other": loading it
// loads that scene, which the world then calls by its own name.
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace engine {

class World;
class Resources;
class TemplateAsset;

/// Progress of a background scene load, read every frame by its caller.
class AsyncOperation {
public:
    /// 0 at the start, 1 once the scene is live.
    float Progress() const { return m_Progress.load(); }
    bool Done() const { return m_Done.load(); }
    /// True when the scene could not be read (Done is then true too).
    bool Failed() const { return m_Failed.load(); }

private:
    friend class SceneLoader;
    std::atomic<float> m_Progress{0};
    std::atomic<bool> m_Done{false};
    std::atomic<bool> m_Failed{false};
};

class SceneLoader {
public:
    SceneLoader(World& world, const Resources& resources);
    ~SceneLoader();

    /// Replaces the scene now; false (logged, the old scene kept) when the
    /// scene is missing or broken.
    bool Load(const std::string& name);
    /// Starts a background load; `done` runs on the main thread when the
    /// scene is live (or has failed).
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, std::function<void(bool ok)> done = nullptr);
    /// Finishes a background load whose file has been read; called every frame.
    void Tick();
    bool Loading() const { return m_Pending != nullptr; }

private:
    struct Pending;
    bool Swap(const std::shared_ptr<const TemplateAsset>& asset, const std::string& name);

    World& m_World;
    const Resources& m_Resources;
    std::unique_ptr<Pending> m_Pending;
};

}  // namespace engine
