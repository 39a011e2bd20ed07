// The estate, the sect hall and cultivation through the client's own
// requests against a lumt-server process started with --dev (its developer
// messages raise the realm and top up items, as the developer window does):
// plots fed over two visits and unlocked, herbs and wood handed in within
// the gathering bound, alchemy, an achievement and a promotion, pills, the
// tribulation and item use. Where the client's window (not its request
// layer) applies a change, the test applies it to the store as the window
// would. A fresh login on a second client then reads the server's state,
// which must equal the client's store.
#include <map>
#include <tuple>
#include <vector>

#include "base/text/StringTools.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/unit/server/e2e/E2eBench.h"
#include "tests/unit/server/support/ServiceHarness.h"

using namespace NetWork;
using namespace e2e;

namespace {

const std::string kAccount = "Hermit";
constexpr int kStones = 10010001;
constexpr int kHerbs = 10030001;
constexpr int kWood = 10040001;
constexpr int kOre = 10050001;
constexpr int kContribution = 10000011;
constexpr int kMerit = 10000012;  // achievement points
constexpr int kJuQiDanShang = 20200012;  // +90 points, +12 satiety, first realm
constexpr int kZhuJiDan = 20200021;      // a pill of the second realm
constexpr int kDuJieDan = 20300011;      // +10 % at the first realm's tribulation
constexpr int kZhuJiDuJieDan = 20300021;
constexpr int kJingLiDan = 20400011;   // +20 energy
constexpr int kXiaoShiWan = 20400021;  // −10 satiety

using ItemMap = ProtocolMgr::ItemMap;
using Recipes = std::map<DanYaoType, std::vector<int>>;

/// What a fresh login of the account finds on the server.
struct ServerView {
    std::optional<CharacterData> Character;
    std::map<int, int> Items;
    std::map<BaseResType, PlotData> Plots;
    std::optional<ZongMenMessageData> Sect;
    Recipes PeiFang;
    std::optional<TaskCollectData> Tasks;
};

/// The character fields the estate changes.
auto Progress(const CharacterData& c) {
    return std::make_tuple(c.Level, c.XiuWeiZhi, c.BaoShiDu, c.DuJieTimes, c.Energy, c.ZhiWu, c.StayScene);
}

// The client reads the shipped tables too: its requests look recipes, posts and items up in them.
class EstateE2eTest : public TablesE2eBench {
protected:
    void TearDown() override {
        fresh.Shutdown();
        TablesE2eBench::TearDown();
    }

    /// A --dev server whose new characters hold starter (item id → count).
    ServerOptions DevOptions(const std::map<int, int>& starter) {
        nlohmann::json items = nlohmann::json::object();
        for (const auto& [id, count] : starter) items[std::to_string(id)] = count;
        ServerOptions options = Options({{"character", {{"starter_items", items}}}});
        options.Args.push_back("--dev");
        return options;
    }
    /// The main client registered and playing a new character, with the records the estate reads loaded.
    void Play(ServerProcess& server) {
        ASSERT_TRUE(Connect(server)) << server.Log();
        ASSERT_EQ(Register(kAccount, registrationCode), RegisterResult::Success) << server.Log();
        ASSERT_EQ(CreateCharacter(kAccount), true) << server.Log();
        ASSERT_EQ(Do([](auto cb) { ProtocolMgr::GetItemData(cb); }), Result::Success);
        ASSERT_TRUE(First(Await<std::optional<TaskCollectData>>([](auto cb) { ProtocolMgr::GetTaskCollectData(cb); })));
        for (const BaseResType type : {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan})
            ASSERT_EQ(First(Await<bool>([type](auto cb) { ProtocolMgr::GetPlotData(type, cb); })), true);
        // The recipe window fetches the recipes before a tribulation could add to them.
        const auto recipes = Await<Result, Recipes>([](auto cb) { ProtocolMgr::GetPeiFang(cb); });
        ASSERT_TRUE(recipes && std::get<0>(*recipes) == Result::Success) << server.Log();
        store->SetPeifangDic(std::get<1>(*recipes));
    }
    std::optional<Result> Do(const std::function<void(ProtocolMgr::ResultCallBack)>& op) {
        return First(Await<Result>([&](auto cb) { op(cb); }));
    }
    /// The developer window's realm raise: the server's, then the same step in the store.
    void RaiseLevel(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(Do([](auto cb) { ProtocolMgr::GMUpLevel(cb); }), Result::Success);
            CharacterData hero = *store->CharacterData();
            ++hero.Level;
            store->SetCharacterData(hero);
        }
    }
    /// Unloading at a storage: the pieces enter the store one by one, then one report.
    std::optional<Result> HandIn(int itemId, int count) {
        store->AddItemNum(itemId, count);
        const auto result = Do([&](auto cb) { ProtocolMgr::AddResItem({{itemId, count}}, cb); });
        if (result == Result::Success && itemId == kHerbs) store->TaskChange(TaskType::GetLingCaoTimes, 1, {});
        return result;
    }
    /// The unlock marker's feeding: the items leave the store as they are fed.
    void Feed(const ItemMap& items) {
        for (const auto& [itemId, count] : items) store->ReduceItem(itemId, count);
    }
    /// The pill window: satiety rises before the request, is taken back on Failed; a success adds the points
    /// (one sub-level at most, none at the top of a realm) and takes the pill.
    std::optional<Result> EatPill(int itemId) {
        const XiuLianCfg& lv = *server_test::ShippedTables().GetXiuLianCfg(store->CharacterData()->Level);
        const UseDanYaoCfg& pill = server_test::ShippedTables().GetUseDanYaoCfg(itemId);
        store->AddBaoShiDu(pill.BaoShiDu);
        const auto result = Do([&](auto cb) { ProtocolMgr::UseXiuWeiDan(itemId, cb); });
        if (result == Result::Failed) store->ReduceBaoShiDu(pill.BaoShiDu);
        if (result == Result::Success) {
            CharacterData hero = *store->CharacterData();
            hero.XiuWeiZhi += pill.AddXiuWeiZhi;
            if (hero.XiuWeiZhi >= lv.XiuWei && lv.LittleLevel <= 8) {
                hero.XiuWeiZhi -= lv.XiuWei;
                ++hero.Level;
            }
            store->SetCharacterData(hero);
            store->ReduceItem(itemId, 1);
        }
        return result;
    }
    /// The tribulation window: the pills leave the store when put in; a success passes the realm and adds the
    /// new level's recipes. The pills of a refused request go back.
    std::optional<DuJieResult> FaceTribulation(const ItemMap& pills) {
        const ConfigTables& tables = server_test::ShippedTables();
        const int level = store->CharacterData()->Level;
        Feed(pills);
        const auto result = First(Await<DuJieResult>([&](auto cb) { ProtocolMgr::DuJie(pills, cb); }));
        if (result == DuJieResult::Success) {
            CharacterData hero = *store->CharacterData();
            hero.XiuWeiZhi -= tables.GetXiuLianCfg(level)->XiuWei;
            hero.DuJieTimes = 0;
            hero.Level = level + 1;
            hero.Energy += tables.GetCharacterAttributeCfg(level + 1).Energy - tables.GetCharacterAttributeCfg(level).Energy;
            store->SetCharacterData(hero);
            for (const std::vector<int>& pair : StringTools::SplitString(tables.GetCharacterAttributeCfg(level + 1).UnLockPeiFang))
                store->AddPeiFang(static_cast<DanYaoType>(pair.at(0)), pair.at(1));
        } else if (result == DuJieResult::DuJieFailed) {
            ++store->CharacterData()->DuJieTimes;
        } else {
            for (const auto& [itemId, count] : pills) store->AddItemNum(itemId, count);
        }
        return result;
    }
    std::map<int, int> StoreItems() {
        std::map<int, int> items;
        for (const auto& [id, item] : *store->GetItemDataList())
            if (item.Num > 0) items[id] = item.Num;
        return items;
    }
    /// Logs the second client in to the account (which logs the main client out) and reads what the estate keeps.
    ServerView ReadBack(ServerProcess& server) {
        ServerView view;
        if (!Connect(fresh, server)) return view;
        const auto login = Ask(fresh, server_test::ServiceHarness::PasswordLogin(kAccount, kPassword));
        if (!login || login->Result != LoginResult::Success) return view;
        view.Character = login->CharacterData;
        if (const auto items = Ask(fresh, MsgGetItemData{}))
            for (const ItemData& item : items->ItemData) view.Items[item.ItemID] = item.Num;
        for (const BaseResType type : {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan}) {
            MsgGetPlotData fetch;
            fetch.BaseResType = type;
            if (const auto plot = Ask(fresh, fetch); plot && plot->PlotData) view.Plots[type] = *plot->PlotData;
        }
        if (const auto sect = Ask(fresh, MsgGetZongMenMessage{})) view.Sect = sect->ZongMenMessageData;
        if (const auto recipes = Ask(fresh, MsgGetLianDanPeiFang{})) view.PeiFang = recipes->PeiFangDic;
        if (const auto tasks = Ask(fresh, MsgGetTaskCollectData{})) view.Tasks = tasks->TaskCollectData;
        return view;
    }
    /// The server's state equals the client's store in everything the estate changes.
    void ExpectServerHoldsTheStore(ServerProcess& server) {
        const ServerView view = ReadBack(server);
        ASSERT_TRUE(view.Character) << server.Log();
        EXPECT_EQ(Progress(*view.Character), Progress(*store->CharacterData()));
        EXPECT_EQ(view.Items, StoreItems());
        for (const auto& [type, plot] : view.Plots) EXPECT_EQ(plot, *store->GetPlotData(type)) << int(type);
        EXPECT_EQ(view.Plots.size(), 3u);
        ASSERT_TRUE(view.Sect);
        if (const ZongMenMessageData* held = store->GetZongMenMessageData()) {
            EXPECT_EQ(view.Sect->ChengJiuOrder, held->ChengJiuOrder);
        }
        EXPECT_EQ(view.PeiFang, *store->PeifangDic());
        ASSERT_TRUE(view.Tasks);
        // Only the kinds the client counts itself; the server also counts those it never does.
        for (const TaskType type : {TaskType::GetLingCaoTimes, TaskType::LianDanTimes})
            EXPECT_EQ(store->GetTask(type, {}), view.Tasks->LeiJiTask.contains(type)
                                                    ? view.Tasks->LeiJiTask.at(type).front().Progress
                                                    : -1)
                << int(type);
    }
    std::int64_t Audits(ServerProcess& server, const std::string& kind) {
        SqliteDatabase db((server.DataDir() / "lumt.db").string());
        return db.QueryInt("SELECT COUNT(*) FROM audit WHERE kind = ?", {kind}).value_or(0);
    }

    NetManager fresh;
};

TEST_F(EstateE2eTest, GivenANewEstate_WhenHerbsAndWoodAreHandedInAndAFieldIsFedAndUnlocked_ThenBothSidesAgree) {
    ServerProcess server(DevOptions({{kStones, 180}, {kWood, 20}}));
    Play(server);
    const auto entered = Await<Result, engine::Vec2>([](auto cb) { ProtocolMgr::ChangeStayScene(StayScene::DongFu, cb); });
    ASSERT_TRUE(entered && std::get<0>(*entered) == Result::Success) << server.Log();
    EXPECT_EQ(std::get<0>(*Await<Result, engine::Vec2>(
                  [](auto cb) { ProtocolMgr::ChangeStayScene(static_cast<StayScene>(7), cb); })),
              Result::Failed);

    // One field, entered twice (the new character and the walk in): 2 × 1.5 × 16 herbs could have grown.
    EXPECT_EQ(HandIn(kHerbs, 40), Result::Success) << server.Log();
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::AddResItem({{kHerbs, 30}}, cb); }), Result::Failed)
        << "beyond what the field grew";
    EXPECT_EQ(Audits(server, "gather_bound"), 1);
    EXPECT_EQ(HandIn(kWood, 90), Result::Success) << "six trees: 2 × 1.5 × 66 pieces";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::AddResItem({{kWood, 301}}, cb); }), Result::Failed) << "over the carry cap";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::AddResItem({{kStones, 5}}, cb); }), Result::Failed) << "not gathered";

    // The second herb field: 200 stones and 20 wood from realm level 3.
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockPlot(BaseResType::LingCao, cb); }), Result::Failed) << "level 1";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockConsumePlot(BaseResType::LingCao, {{kStones, 1}}, cb); }),
              Result::Failed)
        << "level 1";
    RaiseLevel(2);
    const ItemMap firstVisit = {{kStones, 50}, {kWood, 5}};
    Feed(firstVisit);
    EXPECT_EQ(Do([&](auto cb) { ProtocolMgr::UnLockConsumePlot(BaseResType::LingCao, firstVisit, cb); }),
              Result::Success)
        << server.Log();
    EXPECT_EQ(store->GetPlotData(BaseResType::LingCao)->ConsumeItemDic, firstVisit);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockConsumePlot(BaseResType::LingCao, {{kStones, 151}}, cb); }),
              Result::Failed)
        << "past the price";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockConsumePlot(BaseResType::LingCao, {{kOre, 1}}, cb); }),
              Result::Failed)
        << "not in the price";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockPlot(BaseResType::LingCao, cb); }), Result::Failed)
        << "130 stones held, 150 still owed";
    ASSERT_EQ(Do([](auto cb) { ProtocolMgr::GMGetItem({{kStones, 100}}, cb); }), Result::Success);
    // The last visit feeds the rest and unlocks without reporting the feed: the server takes what is owed.
    Feed({{kStones, 150}, {kWood, 15}});
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UnLockPlot(BaseResType::LingCao, cb); }), Result::Success)
        << server.Log();
    const PlotData& fields = *store->GetPlotData(BaseResType::LingCao);
    EXPECT_EQ(fields.CurrentUnLockPosition, 2);
    EXPECT_TRUE(fields.ConsumeItemDic.empty());
    EXPECT_EQ(store->GetItemNum(kStones), 80);
    EXPECT_EQ(store->GetItemNum(kWood), 90);

    // The new field ripens at once: its crop is accepted now.
    EXPECT_EQ(HandIn(kHerbs, 30), Result::Success) << server.Log();
    ExpectServerHoldsTheStore(server);
}

TEST_F(EstateE2eTest, GivenMaterials_WhenRefiningClaimingTheAchievementAndRisingInTheSect_ThenBothSidesAgree) {
    ServerProcess server(DevOptions({{kHerbs, 20}, {kWood, 10}, {kContribution, 100}}));
    Play(server);
    EXPECT_EQ(*store->PeifangDic(), (Recipes{{DanYaoType::XiuWeiDan, {1}}, {DanYaoType::DuJieDan, {3}}}));

    const auto refine = [&](int recipe, int batches) {
        return Await<Result, ItemMap>([&](auto cb) { ProtocolMgr::LianDan(recipe, batches, cb); });
    };
    EXPECT_EQ(std::get<0>(*refine(2, 1)), Result::Failed) << "a recipe of realm level 10";
    EXPECT_EQ(std::get<0>(*refine(1, 5)), Result::Failed) << "herbs for four batches";
    const auto made = refine(1, 3);
    ASSERT_TRUE(made && std::get<0>(*made) == Result::Success) << server.Log();
    const int pills = std::get<1>(*made).at(20200011);
    EXPECT_GE(pills, 3);
    EXPECT_LE(pills, 9);
    Feed({{kHerbs, 15}, {kWood, 6}});  // the recipe window takes the materials
    EXPECT_EQ(store->CharacterData()->Energy, 100 - 15);

    const auto sect = First(Await<std::optional<ZongMenMessageData>>([](auto cb) { ProtocolMgr::GetZongMenMessage(cb); }));
    ASSERT_TRUE(sect && *sect) << server.Log();
    store->SetZongMenMessageData(**sect);
    ASSERT_EQ((*sect)->ChengJiuOrder.at(TaskType::LianDanTimes), 1);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UpZhiWuLevel(cb); }), Result::Failed) << "no achievement points yet";

    // 丹道初成·1: three batches refined.
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::GetChengJiuAward(TaskType::LianDanTimes, cb); }), Result::Success)
        << server.Log();
    ++store->GetZongMenMessageData()->ChengJiuOrder[TaskType::LianDanTimes];
    for (const auto& [itemId, count] : ItemMap{{kMerit, 10}, {kStones, 100}}) store->AddItemNum(itemId, count);
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::GetChengJiuAward(TaskType::LianDanTimes, cb); }), Result::Failed)
        << "the next step needs ten batches";
    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::GetChengJiuAward(TaskType::GetLingCaoTimes, cb); }), Result::Failed)
        << "no herbs handed in";

    EXPECT_EQ(Do([](auto cb) { ProtocolMgr::UpZhiWuLevel(cb); }), Result::Success) << server.Log();
    EXPECT_EQ(store->CharacterData()->ZhiWu, ZhiWuType::WaiMen);
    EXPECT_EQ(store->GetItemNum(kContribution), 100) << "promotion spends nothing";
    EXPECT_EQ(store->GetItemNum(kStones), 600);
    ExpectServerHoldsTheStore(server);
}

TEST_F(EstateE2eTest, GivenPills_WhenEatingThemFacingTheTribulationAndUsingItems_ThenBothSidesAgree) {
    ServerProcess server(DevOptions({{kJuQiDanShang, 7},
                                     {kZhuJiDan, 1},
                                     {kDuJieDan, 3},
                                     {kZhuJiDuJieDan, 1},
                                     {kJingLiDan, 3},
                                     {kXiaoShiWan, 2}}));
    Play(server);
    EXPECT_EQ(EatPill(kZhuJiDan), Result::Failed) << "a pill of the next realm";
    EXPECT_EQ(EatPill(kJuQiDanShang), Result::Success) << server.Log();
    EXPECT_EQ(EatPill(kJuQiDanShang), Result::Success);
    EXPECT_EQ(store->CharacterData()->Level, 2) << "180 of 133 points";
    EXPECT_EQ(FaceTribulation({}), DuJieResult::Failed) << "not the top of the realm";

    RaiseLevel(7);  // 练气九重, 400 points to the tribulation
    EXPECT_EQ(FaceTribulation({}), DuJieResult::XiuWeiBuGou) << server.Log();
    for (int i = 0; i < 4; ++i) ASSERT_EQ(EatPill(kJuQiDanShang), Result::Success) << i;
    EXPECT_EQ(store->CharacterData()->XiuWeiZhi, 47 + 4 * 90);
    EXPECT_EQ(EatPill(kJuQiDanShang), Result::Failed) << "the tribulation is due";
    EXPECT_EQ(FaceTribulation({{kDuJieDan, 4}}), DuJieResult::Failed) << "three pills at most";
    EXPECT_EQ(FaceTribulation({{kZhuJiDuJieDan, 1}}), DuJieResult::Failed) << "a pill of the next realm";
    // 80 % and two pills of 10 %: certain.
    EXPECT_EQ(FaceTribulation({{kDuJieDan, 2}}), DuJieResult::Success) << server.Log();
    EXPECT_EQ(store->CharacterData()->Level, 10);
    EXPECT_EQ(*store->PeifangDic(), (Recipes{{DanYaoType::XiuWeiDan, {1, 2}}, {DanYaoType::DuJieDan, {3, 4}}}));

    const auto use = [&](int itemId, int count) {
        return First(Await<Result, std::optional<ItemMap>>([&](auto cb) { ProtocolMgr::UseItem(itemId, count, cb); }));
    };
    EXPECT_EQ(use(kJingLiDan, 3), Result::Success) << server.Log();
    EXPECT_EQ(store->CharacterData()->Energy, 110 + 60);
    EXPECT_EQ(use(kXiaoShiWan, 3), Result::Failed) << "two held";
    EXPECT_EQ(use(kXiaoShiWan, 2), Result::Success);
    EXPECT_EQ(store->CharacterData()->BaoShiDu, 6 * 12 - 20);
    EXPECT_EQ(use(kDuJieDan, 1), Result::Failed) << "no use button";
    ExpectServerHoldsTheStore(server);
}

}  // namespace
