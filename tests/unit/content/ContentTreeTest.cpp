// Every scene and template the game ships builds without a content error:
// component names, fields, node references and nested templates all resolve.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Resource paths (no extension) of the node-tree files under Scenes/ and Prefab/.
std::vector<std::string> NodeTreeFiles() {
    std::vector<std::string> paths;
    for (const std::string& root : Resources::DefaultRoots()) {
        for (const char* folder : {"Scenes", "Prefab"}) {
            fs::path dir = fs::path(root) / folder;
            if (!fs::is_directory(dir)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(dir)) {
                if (entry.path().extension() != ".json") continue;
                fs::path relative = fs::relative(entry.path(), root);
                paths.push_back(relative.replace_extension().generic_string());
            }
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ContentTreeTest, EverySceneAndTemplateBuildsWithoutErrors) {
    engine::testing::TestApp app;
    RegisterEngineComponents();
    RegisterGameComponents();
    auto files = NodeTreeFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        LogCapture log;
        auto asset = app->GetResources().LoadTemplate(path);
        ASSERT_NE(asset, nullptr) << path;
        if (asset->IsScene()) EXPECT_FALSE(asset->InstantiateScene().empty()) << path;
        else EXPECT_NE(asset->Instantiate(), nullptr) << path;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << path << ": " << line.text;
    }
}

}  // namespace
