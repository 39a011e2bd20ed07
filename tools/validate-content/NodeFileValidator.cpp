// The node files of the content: the loader reads and checks each one; this
// finds the files, sets up the resources and the registry the game would
// have, and turns the loader's messages into located problems.
#include <filesystem>
#include <set>

#include "ContentValidator.h"
#include "WalkableScenes.h"
#include "app/GameComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/ContentError.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/Theme.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kThemePath = "UI/Theme";
constexpr const char* kSceneFolder = "Scenes";
constexpr const char* kTemplateFolder = "Prefab";

ContentProblem WholeFile(const std::string& path, std::string message) {
    ContentProblem p;
    p.file = path + ".json";
    p.message = std::move(message);
    return p;
}

// The loader names the spot of a problem "path:node/path/Type.field: what",
// or "path: what" for the whole file (see NodePlan's `where`).
ContentProblem Located(const std::string& path, const std::string& text) {
    ContentProblem p = WholeFile(path, text);
    const std::string prefix = path + ":";
    if (text.rfind(prefix, 0) != 0) return p;
    const std::string rest = text.substr(prefix.size());
    if (rest.rfind(' ', 0) == 0) {
        p.message = rest.substr(1);
        return p;
    }
    const size_t end = rest.find(": ");
    if (end == std::string::npos) return p;
    const std::string spot = rest.substr(0, end);
    p.message = rest.substr(end + 2);
    // The field follows the first dot after the spot's last '/'. A node whose
    // own name holds a dot is split there too; Text() joins it back unchanged.
    const size_t lastStep = spot.rfind('/');
    const size_t dot = spot.find('.', lastStep == std::string::npos ? 0 : lastStep);
    p.where = spot.substr(0, dot);
    if (dot != std::string::npos) p.field = spot.substr(dot + 1);
    return p;
}

// Makes `resources` the current ones while the files are read, as the game's are.
class CurrentResources {
public:
    explicit CurrentResources(engine::Resources& resources) : m_Previous(engine::Resources::Current()) {
        engine::Resources::SetCurrent(&resources);
    }
    ~CurrentResources() { engine::Resources::SetCurrent(m_Previous); }
    CurrentResources(const CurrentResources&) = delete;
    CurrentResources& operator=(const CurrentResources&) = delete;

private:
    engine::Resources* m_Previous;
};

// The game reads a broken theme as no theme, so every style would then look
// unknown: the theme's own problem is the one to name.
void CheckTheme(const engine::Resources& resources, std::vector<ContentProblem>& problems) {
    const auto text = resources.LoadText(kThemePath);
    if (!text) return;
    try {
        engine::Theme::Parse(kThemePath, *text);
    } catch (const engine::ContentError& e) {
        problems.push_back(Located(kThemePath, e.what()));
    }
}

// Another name of a scene must name a scene file (its own checks are its own).
void CheckSameAs(const engine::Resources& resources, const std::string& path, const std::string& target,
                 std::vector<ContentProblem>& problems) {
    if (!resources.LoadText(std::string(kSceneFolder) + "/" + target)) {
        ContentProblem p = WholeFile(path, "no scene named " + target);
        p.field = "sameAs";
        problems.push_back(std::move(p));
    }
}

void CheckNodeFile(const engine::Resources& resources, const std::string& path, std::vector<ContentProblem>& problems) {
    const bool wantScene = path.rfind(std::string(kSceneFolder) + "/", 0) == 0;
    try {
        const auto asset = engine::TemplateAsset::Parse(path, resources.LoadText(path).value_or(""));
        if (wantScene && !asset->IsScene()) {
            problems.push_back(WholeFile(path, "not a scene: a scene file is {\"nodes\": [node entry...]}"));
            return;
        }
        if (!wantScene && asset->IsScene()) {
            problems.push_back(WholeFile(path, "a scene, not a template: a template file is one node entry"));
            return;
        }
        if (!asset->SameAs().empty()) {
            CheckSameAs(resources, path, asset->SameAs(), problems);
            return;
        }
        const std::vector<std::string> found = asset->Check();
        for (const std::string& problem : found) problems.push_back(Located(path, problem));
        // Where the walker arrives is worth asking only of a scene that builds.
        if (wantScene && found.empty()) CheckWalkableScene(path + ".json", *asset, problems);
    } catch (const std::exception& e) {
        // The loader's own refusals are ContentErrors; anything else is a
        // fault of the loader that this file shows, worth naming as well.
        problems.push_back(Located(path, e.what()));
    }
}

}  // namespace

std::vector<std::string> NodeTreeFiles(const std::vector<std::string>& roots) {
    std::set<std::string> paths;
    for (const std::string& root : roots) {
        for (const char* folder : {kSceneFolder, kTemplateFolder}) {
            const fs::path dir = fs::path(root) / folder;
            std::error_code ec;
            if (!fs::is_directory(dir, ec)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    paths.insert(fs::relative(entry.path(), root).replace_extension().generic_string());
        }
    }
    return {paths.begin(), paths.end()};
}

std::vector<ContentProblem> ValidateNodeFiles(const std::vector<std::string>& roots) {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine::Resources resources(roots);
    const CurrentResources current(resources);
    std::vector<ContentProblem> problems;
    CheckTheme(resources, problems);
    for (const std::string& path : NodeTreeFiles(roots)) CheckNodeFile(resources, path, problems);
    return problems;
}
