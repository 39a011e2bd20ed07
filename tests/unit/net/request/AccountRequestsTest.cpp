// Account, the first load, the estate, the sect and tasks, rewards and the dice game:
// each operation's request, reply rule and payload, with the advert's energy and satiety bounds.
#include "engine/core/App.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "tests/unit/net/request/RequestBench.h"

using namespace NetWork;
using namespace request_test;
using nlohmann::json;

namespace {

// Returns a reference into the store, so there must be a character loaded when it is called.
const CharacterData& Hero(DataSvc& s) { return *s.CharacterData(); }
// Copies the stored character, changes two values and puts it back through the setter, so the
// other fields keep what the bench gave them. The ShowAD rows use it as their setup to start right
// at a bound: 98, 100 or 130 energy, or 4 satiety.
void SetHero(DataSvc& s, int energy, int baoShiDu) {
    CharacterData hero = Hero(s);
    hero.Energy = energy;
    hero.BaoShiDu = baoShiDu;
    s.SetCharacterData(hero);
}

// A row gives, in order, its name, a setup, the call, the request fields, the reply, the text the
// recorder should hold, a check on the store, the text for a failed reply, and on some rows a pair
// of messages. Empty braces leave a column out. Results are recorded as numbers even when the
// reply names them: "AlreadyExist" is recorded as 2, followed by the token in quotes. GetPlotData
// has no Result in its reply, so its "true" or "false" depends on whether PlotData came.
const std::vector<RequestRow> kAccountRows = {
    {"Register", {},
     [](const Recorder& r) { ProtocolMgr::Register(RegisterType::Account, "hero", "pw", "C0DE", r); },
     {{"Account", "hero"}, {"Password", "pw"}, {"Code", "C0DE"}, {"RegisterType", "Account"}},
     {{"Result", "AlreadyExist"}, {"Token", "t1"}}, "2 't1'"},
    {"Login", {}, [](const Recorder& r) { ProtocolMgr::Login(LoginType::Account, "hero", "pw", r); },
     {{"Account", "hero"}, {"Password", "pw"}, {"LoginType", "Account"}},
     {{"Result", 0}, {"Token", "tok-9"}, {"CharacterData", {{"CharacterId", 78}, {"Level", 3}}}}, "0 'tok-9'",
     [](DataSvc& s) {
         // The character arrives inside the login reply, so no second request is needed before the
         // store can be read.
         EXPECT_EQ(Hero(s).CharacterId, 78);
         // The account name goes to the settings and the token to the secret store, under
         // different keys. Both are read through the App singleton because they live outside
         // DataSvc.
         EXPECT_EQ(engine::App::Get().Settings().GetString("Acct"), "hero");
         EXPECT_EQ(engine::App::Get().Secrets().Get("token"), "tok-9");
     },
     "1 'tok-9'"},
    {"CheckName", {}, [](const Recorder& r) { ProtocolMgr::CheckName("云游", r); }, {{"CharacterName", "云游"}},
     {{"Result", true}}, "true", {}, "false"},
    {"CreateCharacter", {}, [](const Recorder& r) { ProtocolMgr::CreateCharacter("云游", true, 2, r); },
     {{"CharacterName", "云游"}, {"Sex", true}, {"LiHui", 2}},
     {{"Result", true}, {"CharacterData", {{"CharacterId", 80}, {"LiHui", 2}}}}, "true",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).CharacterId, 80); }, "false"},
    {"GetItemData", {}, [](const Recorder& r) { ProtocolMgr::GetItemData(r); }, {},
     {{"Result", 0}, {"ItemData", json::array({{{"ItemID", 1001}, {"Num", 7}}, {{"ItemID", 5005}, {"Num", 1}}})}}, "0",
     [](DataSvc& s) {
         // The reply sets the count and does not add to it. The ShowAD row ends at 101 after
         // gaining one, so the bench starts with 100 of this item, and adding would give 107 here.
         EXPECT_EQ(s.GetItemNum(1001), 7);
         EXPECT_EQ(s.GetItemNum(5005), 1);
     },
     "1"},
    {"GetEquipData", {}, [](const Recorder& r) { ProtocolMgr::GetEquipData(r); }, {},
     {{"Result", 0}, {"EquipData", {{"30", {{"Index", 30}, {"ItemID", 4001}}}}}}, "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetEquipDataList()->size(), 1u) << "replaced whole"; }, "1"},
    {"GetFaBaoData", {}, [](const Recorder& r) { ProtocolMgr::GetFaBaoData(r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) { EXPECT_TRUE(s.GetFaBaoDataList()->empty()) << "an absent map empties the store's"; }, "1"},
    {"GetPlotData", {}, [](const Recorder& r) { ProtocolMgr::GetPlotData(BaseResType::LingMu, r); },
     {{"BaseResType", "LingMu"}}, {{"PlotData", {{"ResType", "LingMu"}, {"Level", 2}}}}, "true",
     [](DataSvc& s) { EXPECT_EQ(s.GetPlotData(BaseResType::LingMu)->Level, 2); }},
    {"GetPlotData_Absent", {}, [](const Recorder& r) { ProtocolMgr::GetPlotData(BaseResType::LingMu, r); }, {},
     json::object(), "false", [](DataSvc& s) { EXPECT_EQ(s.GetPlotData(BaseResType::LingMu), nullptr); }},
    {"UnLockPlot", {}, [](const Recorder& r) { ProtocolMgr::UnLockPlot(BaseResType::LingCao, r); },
     {{"BaseResType", "LingCao"}}, {{"Result", 0}}, "0",
     [](DataSvc& s) {
         // The reply carries nothing but a Result, so the values checked below come from the
         // client's own update of the plot.
         const PlotData& plot = *s.GetPlotData(BaseResType::LingCao);
         EXPECT_TRUE(plot.ConsumeItemDic.empty());
         // Comparing the whole map also catches an extra position. With 1 and 2 open, the next one
         // to unlock is 3.
         EXPECT_EQ(plot.PlotItemLockDic, (std::map<int, bool>{{1, true}, {2, true}}));
         EXPECT_EQ(plot.CurrentUnLockPosition, 3);
         // The amounts still to be handed in are asked of the store separately from the plot's own
         // record, so both have to be cleared.
         EXPECT_TRUE(s.GetUnLockPlotItemDic(BaseResType::LingCao).empty());
     },
     "1"},
    {"UnLockConsumePlot", {},
     [](const Recorder& r) { ProtocolMgr::UnLockConsumePlot(BaseResType::LingCao, {{1001, 2}, {1002, 1}}, r); },
     {{"BaseResType", "LingCao"}, {"AddItemDic", {{"1001", 2}, {"1002", 1}}}}, {{"Result", 0}}, "0",
     [](DataSvc& s) {
         // The request sends 2 of item 1001 yet the plot ends with 5, so what is sent is added to
         // the 3 already handed in. Item 1002 had no entry and starts at the 1 that was sent.
         EXPECT_EQ(s.GetPlotData(BaseResType::LingCao)->ConsumeItemDic, (std::map<int, int>{{1001, 5}, {1002, 1}}));
         EXPECT_TRUE(s.GetUnLockPlotItemDic(BaseResType::LingCao).empty());
     },
     "1"},
    {"ChangeStayScene", {}, [](const Recorder& r) { ProtocolMgr::ChangeStayScene(StayScene::ZongMen, r); },
     {{"StayScene", "ZongMen"}}, {{"Result", 0}}, "0 (0,0)",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).StayScene, StayScene::ZongMen); }, "1 (0,0)",
     {"切换场景报错", "网络协议错误"}},
    {"AddResItem", {}, [](const Recorder& r) { ProtocolMgr::AddResItem({{1001, 4}}, r); },
     {{"ItemDic", {{"1001", 4}}}}, {{"Result", 0}}, "0", {}, "1"},
    {"GetPeiFang", {}, [](const Recorder& r) { ProtocolMgr::GetPeiFang(r); }, {},
     {{"Result", 0}, {"PeiFangDic", {{"XiuWeiDan", {7, 8}}}}}, "0 {1:[7,8]}", {}, "1 {1:[7,8]}"},
    {"LianDan", {}, [](const Recorder& r) { ProtocolMgr::LianDan(7, 3, r); }, {{"PeiFangID", 7}, {"LianDanCount", 3}},
     {{"Result", 0}, {"DanyaoDic", {{"2001", 3}}}}, "0 {2001:3}",
     [](DataSvc& s) {
         // The three pills from the reply are added to the three already held.
         EXPECT_EQ(s.GetItemNum(2001), 6);
         // Three pills cost 12 energy, taken from the bench's 90. The charge follows the count
         // passed to the call, as the reply doesn't mention energy.
         EXPECT_EQ(Hero(s).Energy, 78) << "4 a pill";
     },
     "1 {2001:3}"},
    {"GetZongMenMessage", {}, [](const Recorder& r) { ProtocolMgr::GetZongMenMessage(r); }, {},
     {{"ZongMenMessageData", {{"Id", 4}}}}, R"({"ChengJiuOrder":{},"Id":4,"ZhiYeDic":{}})"},
    {"GetChengJiuAward", {}, [](const Recorder& r) { ProtocolMgr::GetChengJiuAward(TaskType::KillMonster, r); },
     {{"TaskType", "KillMonster"}}, {{"Result", 0}}, "0", {}, "1"},
    {"UpZhiWuLevel", {}, [](const Recorder& r) { ProtocolMgr::UpZhiWuLevel(r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) {
         // The client raises the rank itself after a successful Result. It then adds the award for
         // the rank just reached, so the order matters: 50 of item 1001 on top of 100, and 5 of
         // item 1002 on top of 10.
         EXPECT_EQ(Hero(s).ZhiWu, ZhiWuType::NeiMen);
         EXPECT_EQ(s.GetItemNum(1001), 150) << "the new rank's award";
         EXPECT_EQ(s.GetItemNum(1002), 15);
     },
     "1"},
    {"GetXuanShangTaiData", {}, [](const Recorder& r) { ProtocolMgr::GetXuanShangTaiData(r); }, {}, json::object(),
     "none"},
    {"GetXuanShangTask", {}, [](const Recorder& r) { ProtocolMgr::GetXuanShangTask(2, r); }, {{"Index", 2}},
     {{"Result", 0}}, "0", {}, "1"},
    {"XuanShangSubmitItem", {}, [](const Recorder& r) { ProtocolMgr::XuanShangSubmitItem(2, r); }, {{"Index", 2}},
     {{"Result", 0}}, "0", {}, "1"},
    {"FinishTask", {}, [](const Recorder& r) { ProtocolMgr::FinishTask(2, r); }, {{"Index", 2}},
     {{"Result", 0}, {"XuanShangTaskDic", {{"1", {{"TaskID", 9}, {"Index", 1}}}}}},
     R"(0 {1:{"Index":1,"TaskID":9,"TaskStage":"UnGet","TaskType":0}})", {},
     R"(1 {1:{"Index":1,"TaskID":9,"TaskStage":"UnGet","TaskType":0}})"},
    {"UseXiuWeiDan", {}, [](const Recorder& r) { ProtocolMgr::UseXiuWeiDan(2004, r); }, {{"ItemID", 2004}},
     {{"Result", 0}}, "0", {}, "1"},
    {"DuJie", {}, [](const Recorder& r) { ProtocolMgr::DuJie({{2005, 1}}, r); }, {{"DuJieDanDic", {{"2005", 1}}}},
     {{"Result", "XiuWeiBuGou"}}, "3", {}, "1"},
    {"GetTaskCollectData", {}, [](const Recorder& r) { ProtocolMgr::GetTaskCollectData(r); }, {},
     {{"TaskCollectData", {{"Id", 3}}}}, R"({"FunctionTask":{},"Id":3,"LeiJiTask":{}})",
     [](DataSvc& s) { EXPECT_EQ(s.GetTaskCollectData()->Id, 3); }},
    {"GetMainTaskData", {}, [](const Recorder& r) { ProtocolMgr::GetMainTaskData(r); }, {},
     {{"Result", 0}, {"MainTaskData", {{"TaskID", 101}}}}, "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetMainTaskData()->TaskID, 101); }, "1", {"获取主线任务数据", "网络协议错误"}},
    {"GetMainTask", {}, [](const Recorder& r) { ProtocolMgr::GetMainTask(101, r); }, {{"MainTaskID", 101}},
     {{"Result", 0}}, "0", {}, "1", {"领取主线任务", "网络协议错误"}},
    {"FinishMainTask", {}, [](const Recorder& r) { ProtocolMgr::FinishMainTask(101, r); }, {{"MainTaskID", 101}},
     {{"Result", 0}}, "0", {}, "1", {"完成主线任务", "网络协议错误"}},
    {"GetNextMainTask", {}, [](const Recorder& r) { ProtocolMgr::GetNextMainTask(101, r); }, {{"MainTaskID", 101}},
     {{"Result", 0}}, "0", {}, "1", {"领取下个主线任务", "网络协议错误"}},
    {"GMGetItem", {}, [](const Recorder& r) { ProtocolMgr::GMGetItem({{1002, 5}}, r); }, {{"ItemDic", {{"1002", 5}}}},
     {{"Result", 0}}, "0", [](DataSvc& s) { EXPECT_EQ(s.GetItemNum(1002), 15); }, "1"},
    {"GMUpLevel", {}, [](const Recorder& r) { ProtocolMgr::GMUpLevel(r); }, {}, {{"Result", 0}}, "0", {}, "1"},
    {"GMUpZhiWu", {}, [](const Recorder& r) { ProtocolMgr::GMUpZhiWu(r); }, {}, {{"Result", 0}}, "0", {}, "1"},
    {"GMGetFaBao", {}, [](const Recorder& r) { ProtocolMgr::GMGetFaBao({{6001, 1}}, r); }, {{"ItemDic", {{"6001", 1}}}},
     {{"Result", 0}, {"FaBaoDataList", json::array({{{"Index", 40}, {"ItemID", 6001}}})}}, "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetFaBaoItem(40).ItemID, 6001); }, "1"},
    {"ShowAD_GivesEnergyUpToTheMaximumAndTakesSatiety", {},
     [](const Recorder& r) { ProtocolMgr::ShowAD({{1001, 1}}, r); }, {{"ItemDic", {{"1001", 1}}}}, {{"Result", 0}}, "0",
     [](DataSvc& s) {
         // The items passed to the call are credited by the client once the reply succeeds; the
         // reply doesn't list them.
         EXPECT_EQ(s.GetItemNum(1001), 101);
         // The gain is a share of the maximum and not of the current 90. The next rows hold its
         // limits: from 98 the full 5 would reach 103, so it stops at 100, and a value already at
         // 130 is left there and not cut down to the maximum.
         EXPECT_EQ(Hero(s).Energy, 95) << "5 % of 100";
         // The loss is rounded up, so 5.5 counts as 6 and 40 falls to 34. A later row starts from
         // 4, where the same loss would give -2, and expects 0.
         EXPECT_EQ(Hero(s).BaoShiDu, 34) << "⌈10 % of 55⌉ = 6";
     },
     "1"},
    {"ShowAD_NearTheMaximumFillsItExactly", [](DataSvc& s) { SetHero(s, 98, 40); },
     [](const Recorder& r) { ProtocolMgr::ShowAD({}, r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).Energy, 100); }},
    {"ShowAD_AtTheMaximumGivesNoEnergy", [](DataSvc& s) { SetHero(s, 100, 40); },
     [](const Recorder& r) { ProtocolMgr::ShowAD({}, r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).Energy, 100); }},
    {"ShowAD_AboveTheMaximumTakesNoEnergy", [](DataSvc& s) { SetHero(s, 130, 40); },
     [](const Recorder& r) { ProtocolMgr::ShowAD({}, r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).Energy, 130); }},
    {"ShowAD_NeverLowersSatietyBelowZero", [](DataSvc& s) { SetHero(s, 90, 4); },
     [](const Recorder& r) { ProtocolMgr::ShowAD({}, r); }, {}, {{"Result", 0}}, "0",
     [](DataSvc& s) { EXPECT_EQ(Hero(s).BaoShiDu, 0); }},
    {"DuiHuanCDK", {}, [](const Recorder& r) { ProtocolMgr::DuiHuanCDK("GIFT1", r); }, {{"CDKCode", "GIFT1"}},
     {{"Result", 0}, {"ResultTip", "ok"}, {"ItemList", {{"Items", {{"1002", 2}}}}}}, "0 'ok' {1002:2}",
     [](DataSvc& s) { EXPECT_EQ(s.GetItemNum(1002), 12); }, "1 'ok' none"},
    {"BoBingPePei", {},
     [](const Recorder& r) { ProtocolMgr::BoBingPePei(2, ItemList{{{1001, 5}}, {}, {}}, "云游", r); },
     {{"RoomLevel", 2}, {"Name", "云游"}, {"ItemList", {{"EquipDatas", json::array()}, {"FaBaoDatas", json::array()}, {"Items", {{"1001", 5}}}}}},
     {{"Result", 0}, {"BoBingRoom", {{"RoomID", 31}}}}, "0",
     [](DataSvc& s) { EXPECT_EQ(s.GetBoBingRoom()->RoomID, 31); }, "1", {"博饼匹配", "网络协议错误"}},
    {"BoBingEnterRoom", {}, [](const Recorder& r) { ProtocolMgr::BoBingEnterRoom(r); }, {}, {{"Result", 0}}, "0", {},
     "1", {"博饼进入房间", "网络协议错误"}},
};

// RowName supplies the last part of each test's name, and gtest requires those to be unique and
// made of letters, digits and underscores. Variants of one operation therefore carry a suffix, as
// in GetPlotData_Absent.
INSTANTIATE_TEST_SUITE_P(Account, RequestRows, ::testing::ValuesIn(kAccountRows), RowName);
// Runs the table a second time, as changed by WithFailure, for the failure column. Several of
// those texts still contain the payload, such as "1 {2001:3}" for LianDan: the callback is handed
// the data along with the failed result, so callers have to look at the result first.
INSTANTIATE_TEST_SUITE_P(Account, FailedRequestRows, ::testing::ValuesIn(WithFailure(kAccountRows)), RowName);

}  // namespace
