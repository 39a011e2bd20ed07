// The bench of the estate's scene tests: the boot scene on the screens'
// fixture store, a walkable scene loaded headless after it by the estate
// system with the walker put at a point, and the server's replies handed to
// the request layer as they would arrive (the scene's requests go nowhere
// without a connection; a reply reaches the newest request of its kind).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/automation/Automation.h"
#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

class EstateSceneBench : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot"))); }
    void TearDown() override { NetManager::Instance().Shutdown(); }  // drops the reply listeners the scenes left

    /// Loads the scene of `stay` as the estate system does after a login and puts the walker at `at`.
    YangChengMgr& Enter(NetWork::StayScene stay, engine::Vec2 at) {
        DataSvc::Instance->CharacterData()->StayScene = stay;
        BuildingSys& estate = *BuildingSys::Instance;
        const engine::NodeRef before = estate.GetPlayer() ? estate.GetPlayer()->Ref() : engine::NodeRef{};
        estate.EnterScene();
        EXPECT_TRUE(bot.Until([&] { return estate.GetPlayer() != nullptr && !before.Alive(); }, 10, 30))
            << "the walker never arrived";
        YangChengMgr& mgr = *estate.SceneMgr();
        PutWalker(mgr, at);
        return mgr;
    }
    /// Puts the walker at `at` and runs the frames that report its triggers.
    void PutWalker(const YangChengMgr& mgr, engine::Vec2 at) {
        mgr.GetPlayer()->SetWorldPosition({at, 0});
        app.Frames(2);  // the body follows, then the step reports the trigger
    }
    /// The server's reply `reply` of kind `kind`, handed to the request layer.
    void ServerSays(NetWork::ProtocolEnum kind, NetWork::MsgBase& reply) {
        NetManager::Instance().FirstProto(kind, reply);
    }

    engine::testing::TestApp app{engine::Vec2i{108, 192}};
    engine::Automation bot{app.app()};
};
