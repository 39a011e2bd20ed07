// The sect hall played against a real lumt-server: a new player unloads
// herbs at the storage five times, goes to the sect, taps the main hall,
// sees the server's sect record on the message page and collects the first
// step of the herb-delivery achievement; a fresh login reads back the step,
// the reward and the items the client shows.
#include <algorithm>

#include "engine/scene/World.h"
#include "estate/scene/BuildingSys.h"
#include "tests/unit/estate/AwardShown.h"
#include "tests/unit/server/e2e/GameClientBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace e2e {
namespace {

using NetWork::TaskType;

constexpr int kHerb = 10030001;
constexpr int kChengJiu = 10000012;
constexpr int kLingShi = 10010001;
const std::string kHall = "GameRoot/Canvas/Function/DaDianWnd/Panel";

class SectHallE2eTest : public GameClientBench {
protected:
    SectHallE2eTest() : GameClientBench({540, 960}) {}

    static DataSvc& Store() { return *DataSvc::Instance; }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    /// The delivery counter; none recorded yet counts 0.
    static int Deliveries() { return std::max(0, Store().GetTask(TaskType::GetLingCaoTimes, std::nullopt)); }
    /// Picks a herb up and unloads it at a storage, as the field and the storage do; true once the server took it.
    bool Deliver() {
        const int before = Deliveries();
        BuildingSys::Instance->ChangeBaseResCount(1, NetWork::BaseResType::LingCao);
        BuildingSys::Instance->ChangeBaseResCount(-1, NetWork::BaseResType::LingCao);
        return Play([before] { return Deliveries() == before + 1; });
    }
};

TEST_F(SectHallE2eTest, ANewPlayerDeliversHerbsFiveTimesAndCollectsTheMainHallsFirstStep) {
    ServerOptions options = Options();
    options.Args.push_back("--dev");
    ServerProcess server(options);
    ASSERT_TRUE(Connect(server));
    Call("login", {"hallkeeper01", kPassword, "殿前客"});
    ASSERT_TRUE(InScene("DongFu_ZaYi")) << server.Log();
    ASSERT_TRUE(First(Await<std::optional<NetWork::TaskCollectData>>(
        [](auto cb) { ProtocolMgr::GetTaskCollectData(cb); })));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Deliver()) << "delivery " << i << "\n" << server.Log();
    const int lingShi = Store().GetItemNum(kLingShi);
    EXPECT_EQ(Store().GetItemNum(kHerb), 5);

    Call("enter", {"ZongMen"});
    ASSERT_TRUE(InScene("ZongMen_WaiMen")) << server.Log();
    BuildingSys::Instance->SetMoveDir({0, 1});
    ASSERT_TRUE(Play([] { return BuildingSys::Instance->GetPlayerPos().y >= 0; }));
    BuildingSys::Instance->SetMoveDir({});
    ASSERT_TRUE(bot.Click("MapRoot/DaDianClick"));
    ASSERT_TRUE(Play([] { return Store().GetZongMenMessageData() != nullptr; })) << server.Log();
    EXPECT_EQ(Text(kHall + "/TitleBar/TipText"), "宗门大殿");
    EXPECT_EQ(Text(kHall + "/MessageGroupObj/ZhiWuText"), "职务： 杂役");
    const auto& professions = Store().GetZongMenMessageData()->ZhiYeDic;
    ASSERT_TRUE(professions.contains(NetWork::ZhiYeType::NongZhiFu)) << "the server's professions";
    EXPECT_EQ(Text(kHall + "/MessageGroupObj/ZhiYeGroup/NongZhiFuLevel_Text"),
              "Lv: " + std::to_string(professions.at(NetWork::ZhiYeType::NongZhiFu).ZhiYeLevel));

    ASSERT_TRUE(bot.Click(kHall + "/Tabs/ZhiWuToggle"));
    const std::string row = kHall + "/ZhiWuGroupObj/ChengJiuList/Viewport/ContentObj/ChengJiuItem[0]";
    ASSERT_EQ(Text(row + "/TipText"), "勤耕不辍·1");
    ASSERT_FALSE(Shown(row + "/GetButton/GetButtonMaskObj"));
    ASSERT_TRUE(bot.Click(row + "/GetButton"));
    ASSERT_TRUE(Play([&] { return !AwardShown(bot).empty(); })) << server.Log();
    EXPECT_EQ(AwardShown(bot), (std::map<int, int>{{kChengJiu, 10}, {kLingShi, 100}}));
    EXPECT_EQ(Store().GetItemNum(kChengJiu), 10);
    EXPECT_EQ(Store().GetItemNum(kLingShi), lingShi + 100);
    EXPECT_EQ(Text(row + "/TipText"), "勤耕不辍·2");
    EXPECT_TRUE(Shown(row + "/GetButton/GetButtonMaskObj")) << "5 of 20";

    NetManager other;
    ASSERT_TRUE(Connect(other, server));
    const auto login = Ask(other, server_test::ServiceHarness::PasswordLogin("hallkeeper01", kPassword));
    ASSERT_TRUE(login && login->CharacterData) << server.Log();
    const auto sect = Ask(other, NetWork::MsgGetZongMenMessage{});
    ASSERT_TRUE(sect && sect->ZongMenMessageData) << server.Log();
    EXPECT_EQ(sect->ZongMenMessageData->ChengJiuOrder, Store().GetZongMenMessageData()->ChengJiuOrder);
    EXPECT_EQ(sect->ZongMenMessageData->ChengJiuOrder.at(TaskType::GetLingCaoTimes), 2);
    std::map<int, int> items;
    if (const auto bag = Ask(other, NetWork::MsgGetItemData{}))
        for (const NetWork::ItemData& item : bag->ItemData)
            if (item.Num > 0) items[item.ItemID] = item.Num;
    EXPECT_EQ(items, HeldItems());
    const auto tasks = Ask(other, NetWork::MsgGetTaskCollectData{});
    ASSERT_TRUE(tasks && tasks->TaskCollectData);
    EXPECT_EQ(tasks->TaskCollectData->LeiJiTask.at(TaskType::GetLingCaoTimes).front().Progress, Deliveries());
    other.Shutdown();
}

}  // namespace
}  // namespace e2e
