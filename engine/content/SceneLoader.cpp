/*
 * Reads scene files and puts their nodes into the World, at once or with the reading done on
 * another thread. Load runs ReadScene and Swap back to back. LoadAsync runs only ReadScene on a
 * worker and keeps its future in m_Pending; Tick has to be called until it finds the result ready,
 * and then swaps the scene on its own thread, completes the operation and runs the callback. There
 * is one pending load at a time.
 */
#include "engine/content/SceneLoader.h"

#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A scene's nodes and the name of the file that holds them.
struct SceneFile {
    // Null when reading failed; the reason has been logged by then.
    std::shared_ptr<const TemplateAsset> asset;
    std::string name;
};

// Scenes that name another by "sameAs" may chain; more steps than this is a loop.
constexpr int kMaxSameAsSteps = 8;

// Reads and parses the scene file of `asked`, following "sameAs" to the
// scene that holds the nodes; safe off the main thread (touches no node).
SceneFile ReadScene(const Resources& resources, const std::string& asked) {
    std::string name = asked;
    // The first round reads the asked scene itself, so up to 8 "sameAs" steps can follow it. The
    // name returned is that of the last scene in the chain.
    for (int step = 0; step <= kMaxSameAsSteps; ++step) {
        std::string path = "Scenes/" + name;
        auto text = resources.LoadText(path);
        if (!text) {
            Log::Error("scene " + name + " not found" + (name == asked ? "" : " (named by " + asked + ")"));
            return {};
        }
        try {
            auto asset = TemplateAsset::Parse(path, *text);
            // Comes before the IsScene check, because a file that only points to another scene
            // need not have nodes.
            if (!asset->SameAs().empty()) {
                name = asset->SameAs();
                continue;
            }
            if (!asset->IsScene()) {
                Log::Error("scene " + name + ": not a scene file (no \"nodes\")");
                return {};
            }
            if (!asset->Error().empty()) {
                Log::Error("scene " + asset->Error());
                return {};
            }
            return {std::move(asset), name};
        } catch (const std::exception& e) {
            Log::Error(std::string("scene ") + e.what());
            return {};
        }
    }
    Log::Error("scene " + asked + ": \"sameAs\" goes round in a loop");
    return {};
}

}  // namespace

struct SceneLoader::Pending {
    std::shared_ptr<AsyncOperation> operation;
    std::function<void(bool)> done;
    std::future<SceneFile> file;
};

SceneLoader::SceneLoader(World& world, const Resources& resources) : m_World(world), m_Resources(resources) {}

SceneLoader::~SceneLoader() {
    // The worker uses the Resources by reference, so its read must end before the loader goes
    // away.
    if (m_Pending && m_Pending->file.valid()) m_Pending->file.wait();
}

bool SceneLoader::Swap(const std::shared_ptr<const TemplateAsset>& asset, const std::string& name) {
    if (!asset) return false;
    auto nodes = asset->InstantiateScene();
    // No nodes from an asset that has some means building failed, and the current scene stays. A
    // scene that is really empty still replaces it.
    if (nodes.empty() && asset->NodeCount() > 0) return false;
    m_World.ReplaceScene(std::move(nodes), name);
    Log::Info("scene " + name + " loaded");
    return true;
}

bool SceneLoader::Load(const std::string& name) {
    const SceneFile file = ReadScene(m_Resources, name);
    return Swap(file.asset, file.name);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name, std::function<void(bool)> done) {
    // Blocks until an earlier read has ended, since the new load takes its place.
    if (m_Pending && m_Pending->file.valid()) m_Pending->file.wait();
    auto pending = std::make_unique<Pending>();
    pending->operation = std::make_shared<AsyncOperation>();
    pending->done = std::move(done);
    pending->operation->m_Progress = 0.1f;
    const Resources& resources = m_Resources;
    // The name is copied, but the Resources must outlive the read.
    pending->file = std::async(std::launch::async, [&resources, name] { return ReadScene(resources, name); });
    m_Pending = std::move(pending);
    return m_Pending->operation;
}

void SceneLoader::Tick() {
    if (!m_Pending) return;
    // A wait of zero only polls, so Tick does not block on a slow read.
    if (m_Pending->file.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taken out of m_Pending first, so the callback can start another load without finding this
    // one in the way.
    std::unique_ptr<Pending> pending = std::move(m_Pending);
    const SceneFile file = pending->file.get();
    pending->operation->m_Progress = 0.9f;
    bool ok = Swap(file.asset, file.name);
    pending->operation->m_Failed = !ok;
    // A failed load is done as well, but its progress stays at 0.9.
    pending->operation->m_Progress = ok ? 1.0f : pending->operation->Progress();
    pending->operation->m_Done = true;
    if (pending->done) GuardedCall("scene load callback", [&] { pending->done(ok); });
}

}  // namespace engine
