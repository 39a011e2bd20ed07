/*
 * Sets up a fixed player, small config tables and a connected client, then drives each table row
 * through one request and its reply. A row's call sends the request, the in-process peer receives
 * it, and the row's fields go back as a reply of the same kind, which must reach the recorder
 * exactly once. The successful run then checks the callback text and the row's own expectations on
 * the store. The failed run compares snapshots from before and after and reads the error log.
 * Tables and player must be in place before the connection is opened, and the key exchange must
 * finish before a row runs.
 */
#include "tests/unit/request/RequestBench.h"

#include "shell/core/GameRoot.h"

using namespace NetWork;
using nlohmann::json;

namespace request_test {

namespace {

// The tables the reply rules read, as small as the rows need.
const std::map<std::string, std::string> kTables = {
    {"ItemCfg", R"([
        {"ID": 2001, "UseEffect": 3, "UseParameter": "20"},
        {"ID": 2002, "UseEffect": 2, "UseParameter": "15"},
        {"ID": 2003, "UseEffect": 1, "UseParameter": "QKD1"},
        {"ID": 2004, "UseEffect": 0},
        {"ID": 3001, "SellNum": 10, "ShangDianGongXian": 2},
        {"ID": 4001, "SellNum": 50, "ShangDianGongXian": 5}])"},
    {"QianKunDaiCfg", R"([{"ID": "QKD1", "ConsumeCount": "1001_2;1002_1"}])"},
    {"LianDanCfg", R"([{"ID": 7, "ConsumeEnergy": 4}])"},
    {"ZhiWuCfg", R"([{"ZhiWuType": 3, "UpLevelAward": "1001_50;1002_5"},
                     {"ZhiWuType": 6, "UpLevelAward": "1001_1"}])"},
    {"CharacterAttributeCfg", R"([{"ID": 10, "Energy": 100}])"},
    {"XiuLianCfg", R"([{"ID": 10, "BaoShiDu": 55}])"},
    {"MapCfg", R"([{"ID": 30101, "MapType": 2}, {"ID": 30102, "MapType": 2},
                   {"ID": 50005, "MapType": 1, "Area": 1, "Floor": 5},
                   {"ID": 50004, "MapType": 1, "Area": 1, "Floor": 4},
                   {"ID": 50072, "MapType": 1, "Area": 2, "Floor": 72}])"},
    {"FuBenCfg", R"([{"ID": "FB01", "HardLevel": 1, "MapID": 30101},
                     {"ID": "FB01", "HardLevel": 2, "MapID": 30102}])"},
};

// ItemID is fixed at 4001, which has a row in ItemCfg, and the level at 1, from which the level-up
// row counts.
EquipData Piece(int index, BoundState state, bool isNew) {
    EquipData piece;
    piece.Index = index;
    piece.ItemID = 4001;
    piece.Level = 1;
    piece.EquipBoundState = state;
    piece.NewItem = isNew;
    return piece;
}

// The use index is passed separately from the state, so callers must keep the two in step: 0 for
// the unbound treasure, 1 for the one in use.
FaBaoData Treasure(int index, BoundState state, bool isNew, int useIndex) {
    FaBaoData treasure;
    treasure.Index = index;
    treasure.ItemID = 6001;
    treasure.BoundState = state;
    treasure.NewItem = isNew;
    treasure.UseIndex = useIndex;
    return treasure;
}

// The player every row starts from.
void GivePlayer(DataSvc& store) {
    // The same 77 is given to the items and the shop record below. Level 10 matches the ID 10 rows
    // in CharacterAttributeCfg and XiuLianCfg.
    CharacterData character;
    character.CharacterId = 77;
    character.Name = "云游";
    character.Level = 10;
    character.Energy = 90;
    character.BaoShiDu = 40;
    character.ZhiWu = ZhiWuType::WaiMen;
    character.StayScene = StayScene::DongFu;
    store.SetCharacterData(character);

    // Item 10000011 is present with a count of 0, which differs from an item with no entry at all,
    // such as 3001. Several rows rely on 3001 being absent so that the loot they expect is the
    // whole count.
    std::vector<ItemData> items;
    for (const auto& [id, num] : std::map<int, int>{
             {1001, 100}, {1002, 10}, {2001, 3}, {2002, 3}, {2003, 4}, {2004, 1}, {10010001, 500}, {10000011, 0}})
        items.push_back({77, id, num});
    store.SetItemDataList(items);

    // The map key repeats the Index inside each piece, and the two have to agree. The same holds
    // for the treasures below.
    store.SetEquipDataList({{5, Piece(5, BoundState::UnBound, true)}, {6, Piece(6, BoundState::InUse, false)}});
    store.SetFaBaoDataList(
        {{7, Treasure(7, BoundState::UnBound, true, 0)}, {8, Treasure(8, BoundState::InUse, false, 1)}});

    // The plan is filed under difficulty 1 and holds piece 6 and treasure 8, the very ones the
    // player is wearing. That overlap lets a row check that a change to the plan leaves worn gear
    // alone.
    FuBenData fuBen;
    fuBen.FuBenID = "FB01";
    fuBen.UnLockHardLevel = 1;
    FangAnItem plan;
    plan.Index = 0;
    plan.FangAnByEquip = {6};
    plan.FangAnByFaBaoDic = {{8, 1}};
    fuBen.FangAnItemList[1] = {plan};
    store.SetFuBenData(fuBen);

    MapData abyss;
    // NanJiang at 5 matches map 50005 and lies one above map 50004, so one record serves both the
    // highest-floor row and the lower-floor row. BeiYuan sits at the cap of 72.
    abyss.ShenYuanMapDic = {{ShenYuanType::NanJiang, 5}, {ShenYuanType::BeiYuan, 72}};
    store.SetMpaData(abyss);

    ShangDianData shop;
    shop.CharacterID = 77;
    shop.GuardFloor = -1;
    shop.CanGuardCount = 3;
    shop.RodCount = 2;
    shop.RobShopFloor = -1;
    store.SetShangDianData(shop);

    PlotData plot;
    plot.ResType = BaseResType::LingCao;
    plot.CurrentUnLockPosition = 2;
    plot.PlotItemLockDic = {{1, true}};
    plot.ConsumeItemDic = {{1001, 3}};
    store.SetPlotData(plot);
    store.AddUnLockPlotAddItem(BaseResType::LingCao, 1001, 2);
}

template <class R>
json OrNull(const R* record) {
    // A missing record becomes JSON null, so Snapshot can be taken while some records were never
    // set, and a record that appears later shows up as a difference.
    return record ? RecordToJson(*record) : json();
}

}  // namespace

// An empty failedAnswer is the mark for leaving a row out. The kept rows are copied in table
// order.
std::vector<RequestRow> WithFailure(const std::vector<RequestRow>& rows) {
    std::vector<RequestRow> failing;
    for (const RequestRow& row : rows)
        if (!row.failedAnswer.empty()) failing.push_back(row);
    return failing;
}

// A failed assertion in here ends the setup, and gtest then skips the test body but still calls
// TearDown.
void RequestBench::SetUp() {
    engine::Node& root = app->GetWorld().CreateNode("GameRoot");
    // Without this component no frame would run NetManager's update, and the waits below depend on
    // it.
    root.Add<NetPump>();
    res = &root.Add<ResSvc>();
    const auto failure = res->Load(tables_testing::FixtureSource("", kTables));
    ASSERT_FALSE(failure.has_value()) << failure->Text();
    // The instance is published only once the tables have loaded, and before the store is created
    // and filled.
    ResSvc::Instance = res;
    store = &root.Add<DataSvc>();
    store->InitSvc();
    GivePlayer(*store);

    NetManager& net = NetManager::Instance();
    net.Configure(net_test::kPublicKey, net_test::kSalt, net_test::kIV, NetSettings{64 * 1024});
    ProtocolMgr::SetErrorLog(&GameRoot::AddLogError);
    // Keys, settings and the error log are put in place before the connection opens.
    net.Connect("127.0.0.1", peer.Port());
    // Connecting alone is not enough: the wait ends when the client holds the very secret that the
    // peer hands out. That exchange is also the one message m_Seen skips from the start.
    ASSERT_TRUE(Until([&] { return net.SecretKey() == peer.SecretToGive; })) << "no key exchange";
}

void RequestBench::TearDown() {
    // The network singleton and the static pointers outlive this fixture, while the store and the
    // tables belong to the app and go with it. The connection is closed first, and then the
    // pointers are cleared so that the next test does not find dangling ones.
    NetManager::Instance().Shutdown();
    ProtocolMgr::SetErrorLog(nullptr);
    ResSvc::Instance = nullptr;
    DataSvc::Instance = nullptr;
}

bool RequestBench::Until(const std::function<bool()>& done, double realBudgetSec) {
    // Callers choose only the real-time limit. The other limit is fixed at 1000.
    return bot.Until(done, 1000.0, realBudgetSec);
}

// Returns null if nothing arrives within 5 seconds, so callers must check. The message still
// belongs to the peer's list.
const MsgBase* RequestBench::NextRequest() {
    const MsgBase* found = nullptr;
    peer.WaitFor(
        [&] {
            // Pings can turn up between requests at any moment, so they are stepped over and not
            // taken for the row's request.
            const auto& got = peer.Messages();
            while (m_Seen < got.size() && got[m_Seen].msg->ProtoType == ProtocolEnum::MsgPing) ++m_Seen;
            if (m_Seen >= got.size()) return false;
            // Moving the counter past the match makes the next call wait for a later message.
            found = got[m_Seen++].msg.get();
            return true;
        },
        5.0);
    return found;
}

void RequestBench::Reply(ProtocolEnum kind, const json& fields) {
    std::string error;
    const auto reply = MessageFromJson(kind, fields, error);
    // Fields that do not fit the message kind fail here with the codec's own text. The assertion
    // leaves only this function, and the caller goes on.
    ASSERT_TRUE(reply) << error;
    peer.SendMessage(*reply);
}

void RequestBench::Barrier() {
    bool arrived = false;
    NetManager::Instance().AddProtoListener(ProtocolEnum::MsgTest, [&arrived](MsgBase&) { arrived = true; });
    // Goes out after the earlier replies on the same connection, which keeps their order, so its
    // arrival shows that they were handed over.
    peer.SendMessage(MsgTest{});
    ASSERT_TRUE(Until([&] { return arrived; })) << "the barrier never arrived";
}

// Failed rows can notice a change only in what is collected here: of the dungeons only FB01, and
// of the shop sales only the two entries below. A new kind of record has to be added for those
// rows to cover it. JSON objects keep their keys sorted, so equal stores give equal text.
std::string RequestBench::Snapshot() {
    json all;
    all["character"] = OrNull(store->CharacterData());
    // Starts as an empty object, so a store without an item list still gives a defined value.
    all["items"] = json::object();
    if (const auto* items = store->GetItemDataList())
        for (const auto& [id, item] : *items) all["items"][std::to_string(id)] = item.Num;
    all["equip"] = json::array();
    for (const EquipData& piece : store->GetEquipDataList().value_or(std::vector<EquipData>{}))
        all["equip"].push_back(RecordToJson(piece));
    all["fabao"] = json::array();
    for (const FaBaoData& treasure : store->GetFaBaoDataList().value_or(std::vector<FaBaoData>{}))
        all["fabao"].push_back(RecordToJson(treasure));
    all["fuben"] = OrNull(store->GetFuBenData("FB01"));
    all["map"] = OrNull(store->GetMapData());
    all["shop"] = OrNull(store->GetShangDianData());
    all["sell"] = json::array({OrNull(store->GetShopSellData(BuildingType::Role_BS_DaoJu, 1)),
                               OrNull(store->GetShopSellData(BuildingType::Role_BS_AD, 1))});
    all["plot"] = OrNull(store->GetPlotData(BaseResType::LingCao));
    all["plotPaid"] = store->GetUnLockPlotItemDic(BaseResType::LingCao);
    all["mainTask"] = OrNull(store->GetMainTaskData());
    all["tasks"] = OrNull(store->GetTaskCollectData());
    all["room"] = OrNull(store->GetBoBingRoom());
    return all.dump();
}

std::vector<std::vector<std::string>> RequestBench::ErrorLog() const {
    std::vector<std::vector<std::string>> entries;
    // Only the function and the condition are kept, the two parts that a row's failedLog lists.
    for (const LogErrorData& entry : store->LogErrorDatas()) entries.push_back({entry.Function, entry.Condition});
    return entries;
}

// Assertions in here end only this function. If nothing was sent or no callback came, the calling
// test still goes on and compares against "<no call>".
void RequestBench::RunRow(const RequestRow& row, bool failed) {
    row.call(recorder);
    const MsgBase* sent = NextRequest();
    ASSERT_NE(sent, nullptr) << "nothing was sent";
    const json sentFields = MessageToJson(*sent);
    // Only the fields named by the row are compared. One missing from the message reads as null
    // and so does not match the expected value.
    for (const auto& [field, value] : row.request.items())
        EXPECT_EQ(sentFields.value(field, json()), value) << "request field " << field << " of " << sentFields.dump();
    // The reply reuses the kind of the request. For a failure only Result changes and the rest of
    // the payload stays, which shows whether the client applies data it should ignore.
    Reply(sent->ProtoType, failed ? AsFailed(row.reply) : row.reply);
    ASSERT_TRUE(Until([&] { return recorder.Count() == 1; })) << "no callback";
}

// The row's extra state goes in before the call, since the request itself may depend on it.
TEST_P(RequestRows, GivenThePlayer_WhenTheReplySucceeds_ThenTheStoreChangesAsTheRowSaysAndTheCallbackGetsThePayload) {
    const RequestRow& row = GetParam();
    if (row.given) row.given(*store);
    RunRow(row, false);
    EXPECT_EQ(recorder.Last(), row.answer);
    if (row.expect) row.expect(*store);
}

TEST_P(FailedRequestRows, GivenThePlayer_WhenTheReplyFails_ThenTheStoreStaysAndTheErrorLogGetsTheRowsEntry) {
    const RequestRow& row = GetParam();
    if (row.given) row.given(*store);
    // Taken after the row's extra state and before the call, so a change made while sending would
    // be caught as well as one made on the reply.
    const std::string before = Snapshot();
    RunRow(row, true);
    EXPECT_EQ(recorder.Last(), row.failedAnswer);
    EXPECT_EQ(Snapshot(), before);
    // An empty failedLog must mean no entries at all. Wrapping it directly would give a list with
    // one empty entry, which never equals an empty log.
    const auto expectedLog = row.failedLog.empty() ? std::vector<std::vector<std::string>>{}
                                                   : std::vector<std::vector<std::string>>{row.failedLog};
    EXPECT_EQ(ErrorLog(), expectedLog);
}

}  // namespace request_test
