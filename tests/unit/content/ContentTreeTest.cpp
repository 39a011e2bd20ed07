// Every scene and template the game ships builds without a content error:
// component names, fields, node references and nested templates all resolve;
// a scene that is another name of one names a scene that loads.
#include <gtest/gtest.h>

#include "ContentValidator.h"
#include "app/GameComponents.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "tests/unit/engine/support/TestApp.h"

using namespace engine;

namespace {

TEST(ContentTreeTest, EverySceneAndTemplateBuildsWithoutErrors) {
    engine::testing::TestApp app;
    RegisterEngineComponents();
    RegisterGameComponents();
    auto files = NodeTreeFiles(Resources::DefaultRoots());
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        LogCapture log;
        auto asset = app->GetResources().LoadTemplate(path);
        ASSERT_NE(asset, nullptr) << path;
        if (!asset->SameAs().empty()) EXPECT_TRUE(app->Scenes().Load(asset->SameAs())) << path;
        else if (asset->IsScene()) EXPECT_FALSE(asset->InstantiateScene().empty()) << path;
        else EXPECT_NE(asset->Instantiate(), nullptr) << path;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << path << ": " << line.text;
    }
}

}  // namespace
