#include "engine/content/SceneLoader.h"

#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Reads and parses a scene file; safe off the main thread (touches no node).
std::shared_ptr<const TemplateAsset> ReadScene(const Resources& resources, const std::string& name) {
    std::string path = "Scenes/" + name;
    auto text = resources.LoadText(path);
    if (!text) {
        Log::Error("scene " + name + " not found");
        return nullptr;
    }
    try {
        auto asset = TemplateAsset::Parse(path, *text);
        if (!asset->IsScene()) {
            Log::Error("scene " + name + ": not a scene file (no \"nodes\")");
            return nullptr;
        }
        if (!asset->Error().empty()) {
            Log::Error("scene " + asset->Error());
            return nullptr;
        }
        return asset;
    } catch (const std::exception& e) {
        Log::Error(std::string("scene ") + e.what());
        return nullptr;
    }
}

}  // namespace

struct SceneLoader::Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::function<void(bool)> done;
    std::future<std::shared_ptr<const TemplateAsset>> file;
};

SceneLoader::SceneLoader(World& world, const Resources& resources) : m_World(world), m_Resources(resources) {}

SceneLoader::~SceneLoader() {
    if (m_Pending && m_Pending->file.valid()) m_Pending->file.wait();
}

bool SceneLoader::Swap(const std::shared_ptr<const TemplateAsset>& asset, const std::string& name) {
    if (!asset) return false;
    auto nodes = asset->InstantiateScene();
    if (nodes.empty() && asset->NodeCount() > 0) return false;
    m_World.ReplaceScene(std::move(nodes), name);
    Log::Info("scene " + name + " loaded");
    return true;
}

bool SceneLoader::Load(const std::string& name) { return Swap(ReadScene(m_Resources, name), name); }

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name, std::function<void(bool)> done) {
    if (m_Pending && m_Pending->file.valid()) m_Pending->file.wait();
    auto pending = std::make_unique<Pending>();
    pending->name = name;
    pending->operation = std::make_shared<AsyncOperation>();
    pending->done = std::move(done);
    pending->operation->m_Progress = 0.1f;
    const Resources& resources = m_Resources;
    pending->file = std::async(std::launch::async, [&resources, name] { return ReadScene(resources, name); });
    m_Pending = std::move(pending);
    return m_Pending->operation;
}

void SceneLoader::Tick() {
    if (!m_Pending) return;
    if (m_Pending->file.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    std::unique_ptr<Pending> pending = std::move(m_Pending);
    auto asset = pending->file.get();
    pending->operation->m_Progress = 0.9f;
    bool ok = Swap(asset, pending->name);
    pending->operation->m_Failed = !ok;
    pending->operation->m_Progress = ok ? 1.0f : pending->operation->Progress();
    pending->operation->m_Done = true;
    if (pending->done) GuardedCall("scene load callback", [&] { pending->done(ok); });
}

}  // namespace engine
