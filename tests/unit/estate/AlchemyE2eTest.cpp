// The alchemy room played against a real lumt-server: a new player with
// materials for two batches walks into the room, chooses the recipe, runs
// the most batches, waits out the furnace on the engine clock and collects;
// the award shows the server's yield, and a fresh login reads back the
// items, the energy and the refining counter the client shows.
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "estate/alchemy/LianDanFangWnd.h"
#include "estate/scene/BuildingSys.h"
#include "tests/unit/estate/AwardShown.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

using engine::Vec2;
using NetWork::TaskType;

constexpr int kHerb = 10030001;
constexpr int kWood = 10040001;
constexpr int kPill = 20200011;
const Vec2 kRoomDoor{6, -1};

class AlchemyE2eTest : public GameClientBench {
protected:
    AlchemyE2eTest() : GameClientBench({540, 960}) {}

    /// A --dev server whose new characters hold materials for two batches of the first recipe.
    ServerOptions TwoBatches() {
        ServerOptions options =
            Options({{"character", {{"starter_items", {{std::to_string(kHerb), 10}, {std::to_string(kWood), 4}}}}}});
        options.Args.push_back("--dev");
        return options;
    }
    /// The game's own store (the boot scene's), not the bench's.
    static DataSvc& Store() { return *DataSvc::Instance; }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    int TaskOn(const NetWork::TaskCollectData& tasks) {
        return tasks.LeiJiTask.contains(TaskType::LianDanTimes) ? tasks.LeiJiTask.at(TaskType::LianDanTimes).front().Progress
                                                                : -1;
    }
};

TEST_F(AlchemyE2eTest, ANewPlayerRefinesTwoBatchesAndCollectsWhatTheServerYields) {
    ServerProcess server(TwoBatches());
    ASSERT_TRUE(Connect(server));
    Call("login", {"alchemist01", kPassword, "丹青子"});
    ASSERT_TRUE(Play([&] { return app->GetWorld().SceneName() == "DongFu_ZaYi" && BuildingSys::Instance->GetPlayer(); }));
    ASSERT_TRUE(First(Await<std::optional<NetWork::TaskCollectData>>(
        [](auto cb) { ProtocolMgr::GetTaskCollectData(cb); })));
    const int energy = Store().CharacterData()->Energy;

    // Walk to the room's door; it opens while the player stands there.
    const Vec2 way = kRoomDoor - BuildingSys::Instance->GetPlayerPos();
    BuildingSys::Instance->SetMoveDir(way.Normalized());
    ASSERT_TRUE(Play([&] { return Shown("GameRoot/Canvas/Function/LianDanFangWnd"); }));
    BuildingSys::Instance->SetMoveDir({0, 0});

    ASSERT_TRUE(bot.Click("LianDanFangWnd.ChooseButton"));
    ASSERT_TRUE(Play([&] { return Shown("GameRoot/Canvas/Function/ChooseLianDanWnd"); })) << server.Log();
    EXPECT_EQ(bot.TextOf("ChooseLianDanWnd.DanYaoNumTipText"), "每炉炼制出1~3颗 聚气丹");
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.MaxNumButton"));
    EXPECT_EQ(bot.TextOf("ChooseLianDanWnd.ChooseNumText"), "2");
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
    LianDanFangWnd& room = *BuildingSys::Instance->lianDanFangWnd;
    ASSERT_TRUE(Play([&] { return room.IsStartLianDan; })) << server.Log();
    const int pills = Store().GetItemNum(kPill);
    EXPECT_GE(pills, 2);
    EXPECT_LE(pills, 6);
    EXPECT_EQ(Store().GetItemNum(kHerb), 0);
    EXPECT_EQ(Store().GetItemNum(kWood), 0);
    EXPECT_EQ(Store().CharacterData()->Energy, energy - 2 * 5);

    app.Seconds(4.5);
    EXPECT_FALSE(Shown("GameRoot/Canvas/Popup/GetItemWnd")) << "the furnace burns five seconds";
    app.Seconds(0.6);
    ASSERT_TRUE(Shown("GameRoot/Canvas/Popup/GetItemWnd"));
    EXPECT_EQ(AwardShown(bot), (std::map<int, int>{{kPill, pills}}));

    NetManager other;
    ASSERT_TRUE(Connect(other, server));
    const auto reply = Ask(other, server_test::ServiceHarness::PasswordLogin("alchemist01", kPassword));
    ASSERT_TRUE(reply && reply->CharacterData) << server.Log();
    EXPECT_EQ(reply->CharacterData->Energy, Store().CharacterData()->Energy);
    std::map<int, int> items;
    if (const auto bag = Ask(other, NetWork::MsgGetItemData{}))
        for (const NetWork::ItemData& item : bag->ItemData)
            if (item.Num > 0) items[item.ItemID] = item.Num;
    EXPECT_EQ(items, HeldItems());
    const auto tasks = Ask(other, NetWork::MsgGetTaskCollectData{});
    ASSERT_TRUE(tasks && tasks->TaskCollectData);
    EXPECT_EQ(TaskOn(*tasks->TaskCollectData), Store().GetTask(TaskType::LianDanTimes, {}));
    EXPECT_EQ(Store().GetTask(TaskType::LianDanTimes, {}), 2) << "two batches counted";
    other.Shutdown();
}

}  // namespace
}  // namespace e2e
