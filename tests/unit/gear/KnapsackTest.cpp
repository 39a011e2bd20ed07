// The bag and the item description as a player meets them, headless on the
// boot scene: the bag opens from the main window's button, its pages and
// cells are tapped by element path, and the server's replies are handed to
// the request layer as they would arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/text/StringTools.h"
#include "engine/automation/Automation.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "gear/bag/ItemIntroduceWnd.h"
#include "gear/bag/KnapsackWnd.h"
#include "gear/bag/PopUpSys.h"
#include "mainscreen/MainSys.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "res/ResSvc.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

using NetWork::BoundState;
using NetWork::EquipData;
using NetWork::FaBaoData;

namespace {

// The grades and qualities noted here decide the order the bag tests expect: higher grade first,
// then higher quality. On the props page that gives kZhuJi (grade 2), then the grade 1 props by
// quality: kJuQiShang (3), kJingLi (2), kJuQi (1).
constexpr int kJuQi = 20200011;       // 聚气丹: grade 1, quality 1
constexpr int kJuQiShang = 20200012;  // 聚气丹·上: grade 1, quality 3
constexpr int kZhuJi = 20200021;      // 筑基丹: grade 2, quality 2
constexpr int kJingLi = 20400011;     // 精力丹: 20 energy each, grade 1, quality 2
constexpr int kXiaoShi = 20400021;    // 消食丸: 10 satiety less each
constexpr int kGift = 20600011;       // 新手礼包
constexpr int kLingCao = 10030001;    // 灵草: material, grade 1, quality 1
constexpr int kHanTie = 10050002;     // 寒铁: material, grade 2, quality 3
constexpr int kYaoDan = 10060002;     // 妖丹: material
constexpr int kSword = 40111001;      // 青锋剑
constexpr int kFeiJian = 50100011;    // 飞剑符: treasure, grade 1
constexpr int kLeiHuo = 50100021;     // 雷火珠: treasure, grade 2

const char* const kTips = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";
const std::string kBag = "GameRoot/Canvas/Function/KnapsackWnd";
const std::string kCells = kBag + "/Panel/Bag/Viewport/ContentObj";
const std::string kWnd = "GameRoot/Canvas/Popup/ItemIntroduceWnd";
const std::string kPanel = kWnd + "/Panel";
// kChooser and kButtons end in a slash, so a bare button name is appended to them; the other paths
// need the slash added.
const std::string kChooser = kPanel + "/ChooseCountFunctionObj/";
const std::string kButtons = kPanel + "/ButtonGroupObj/";
const char* const kAwardWnd = "GameRoot/Canvas/Popup/GetItemWnd";

// Every piece is the same sword, so the item id cannot tell two pieces apart; tests go by Index
// and Level instead.
EquipData Piece(int index, int level, BoundState bound = BoundState::Bound, bool locked = false) {
    EquipData piece;
    piece.CharacterID = 1001;
    piece.Index = index;
    piece.ItemID = kSword;
    piece.Level = level;
    piece.EquipBoundState = bound;
    piece.LockState = locked;
    return piece;
}

FaBaoData Treasure(int index, int itemID, BoundState bound = BoundState::Bound) {
    FaBaoData treasure;
    treasure.CharacterID = 1001;
    treasure.Index = index;
    treasure.ItemID = itemID;
    treasure.BoundState = bound;
    return treasure;
}

// Fixture that stages the boot screen, fills the client's store by hand and plays the server
// itself: a test taps through the bot, then passes the reply to NetManager with ServerUses or
// ServerLocks and checks the windows and the store.
class KnapsackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        // kYaoDan is held at 0 so that the materials page has an empty count to leave out. The
        // seven energy pills are the upper limit the count chooser is tested against.
        Hold({{kJuQi, 2}, {kJuQiShang, 1}, {kZhuJi, 4}, {kJingLi, 7}, {kLingCao, 3}, {kHanTie, 1}, {kYaoDan, 0}});
        Store().SetEquipDataList({{1, Piece(1, 1)}, {2, Piece(2, 5, BoundState::InUse)}});
        // Treasures 2 and 3 share an item id, but 3 is in use; the treasure page must show kLeiHuo
        // once, for the one not worn.
        Store().SetFaBaoDataList(
            {{1, Treasure(1, kFeiJian)}, {2, Treasure(2, kLeiHuo)}, {3, Treasure(3, kLeiHuo, BoundState::InUse)}});
        // A fixed starting energy makes later sums exact, such as 10 + 3 * 20 = 70.
        Store().CharacterData()->Energy = 10;
        MainSys::Instance->SetMainWndStage(true);
        app.Frames(1);
    }
    void TearDown() override { NetManager::Instance().Shutdown(); }  // drops the reply listeners

    DataSvc& Store() { return *DataSvc::Instance; }
    /// Holds exactly `counts` (the store merges, so every other item goes to 0).
    void Hold(std::map<int, int> counts) {
        // try_emplace leaves the counts the caller asked for alone and adds a 0 for each other
        // item already in the store. After SetUp, Hold({{kJingLi, 3}}) sends 3 energy pills and 0
        // of kJuQi, kZhuJi and the rest.
        if (const auto* held = Store().GetItemDataList())
            for (const auto& [item, data] : *held) counts.try_emplace(item, 0);
        std::vector<NetWork::ItemData> items;
        for (const auto& [item, num] : counts) items.push_back({1001, item, num});
        Store().SetItemDataList(items);
    }
    int Held(int item) { return Store().GetItemNum(item); }
    // The fallback keeps a missing text apart from a blank one, so a check against "" passes only
    // when the element gives an empty text.
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    // A failed ASSERT returns from this helper alone, not from the calling test, so the test's
    // later lines still run after a missed click. The frame lets the screens react before the next
    // check.
    void Tap(const std::string& path) {
        ASSERT_TRUE(bot.Click(path)) << path;
        app.Frames(1);
    }
    bool TipShows(const std::string& text) {
        return bot.Until([&] { return Text(kTips) == text; }, 10);
    }
    void OpenBag() {
        Tap("GameRoot/Canvas/Base/MainWnd/KnapsackButton");
        ASSERT_TRUE(Shown(kBag));
    }
    // The index counts all children of the content node, hidden ones included, while ShownItems
    // skips hidden cells. A position in ShownItems is therefore a valid argument as long as no
    // hidden cell stands before it.
    std::string Cell(size_t i) { return kCells + "/ItemGroup[" + std::to_string(i) + "]/ClickButton"; }
    /// The item ids of the cells shown, in order.
    std::vector<int> ShownItems() {
        std::vector<int> ids;
        engine::Node* list = bot.Find(kCells);
        for (size_t i = 0; list && i < list->ChildCount(); ++i)
            if (list->Child(i)->ActiveSelf()) ids.push_back(list->Child(i)->Get<ItemGroup>()->m_ItemID);
        return ids;
    }
    /// Opens the description of the bag's first prop.
    void Describe(int itemID) {
        // A freshly opened bag starts on the props page, so an item of another kind is not found
        // here and fails the check below.
        OpenBag();
        const auto ids = ShownItems();
        // Takes the first shown cell holding itemID; its position in the list is then used as the
        // child index for Cell.
        const auto at = std::find(ids.begin(), ids.end(), itemID);
        ASSERT_NE(at, ids.end()) << itemID << " is not in the bag";
        Tap(Cell(static_cast<size_t>(at - ids.begin())));
        ASSERT_TRUE(Shown(kWnd));
    }
    // Stands in for the server's answer to a use. It has an effect only if the UseButton tap
    // before it really sent a request, and some tests rely on that to prove that nothing was
    // asked.
    void ServerUses(NetWork::Result result, int itemID, int count, std::map<int, int> granted = {}) {
        NetWork::MsgUseItem reply;
        reply.Result = result;
        reply.UseItemID = itemID;
        reply.UseCount = count;
        // The item list is filled only when something was granted, so the reply for an ordinary
        // pill carries none.
        if (!granted.empty()) reply.ItemList = NetWork::ItemList{granted, {}, {}};
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgUseItem, reply);
        app.Frames(1);
    }
    // The reply names a piece and a result but sets no lock state, so the same success locks an
    // unlocked piece and unlocks a locked one.
    void ServerLocks(NetWork::Result result, int index) {
        NetWork::MsgLockEquip reply;
        reply.Result = result;
        reply.Index = index;
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgLockEquip, reply);
        app.Frames(1);
    }

    // Members are built in this order and destroyed in reverse: the log capture outlives the app,
    // and the bot, which is built from the app, goes before it.
    engine::LogCapture log;
    static constexpr engine::Vec2i kScreen{270, 480};
    engine::testing::TestApp app{kScreen};
    engine::Automation bot{app.app()};
};

}  // namespace

// ----- the pages -----

TEST_F(KnapsackTest, GivenHeldItems_WhenEachPageIsShown_ThenItListsItsKindHigherGradeThenQualityFirst) {
    OpenBag();
    struct Page {
        const char* toggle;
        std::vector<int> items;
    };
    // The props page comes last because the bag already opens on it; by then another page is
    // showing, so its toggle has to bring the props back.
    for (const Page& page :
         {Page{"FaBaoToggle", {kLeiHuo, kFeiJian}}, Page{"MaterialsToggle", {kHanTie, kLingCao}},
          Page{"EquipToggle", {kSword, kSword}}, Page{"ItemToggle", {kZhuJi, kJuQiShang, kJingLi, kJuQi}}}) {
        Tap(kBag + "/Panel/" + page.toggle);
        EXPECT_EQ(ShownItems(), page.items) << page.toggle << ": no empty counts, no worn treasure";
    }
    Tap(kBag + "/Panel/EquipToggle");
    // Both cells hold kSword, so the ids above cannot show their order. The store lists piece 1
    // before piece 2, so finding index 2 in front shows that the page sorts them.
    EXPECT_EQ(bot.Find(kCells)->Child(0)->Get<ItemGroup>()->m_EquipItem->Index, 2) << "the worn +5 piece first";
}

TEST_F(KnapsackTest, GivenTheBagLeftOnAnotherPage_WhenOpenedAgain_ThenItStartsOnTheProps) {
    OpenBag();
    // Leaves the bag on a page other than the props, so that reopening has something to reset.
    Tap(kBag + "/Panel/MaterialsToggle");
    Tap(kBag + "/Panel/CloseButton");
    EXPECT_FALSE(Shown(kBag));
    OpenBag();
    EXPECT_EQ(ShownItems(), (std::vector<int>{kZhuJi, kJuQiShang, kJingLi, kJuQi}));
    EXPECT_EQ(bot.Find(kBag)->Get<KnapsackWnd>()->m_CurrentItemType, NetWork::ItemType::Item);
}

TEST_F(KnapsackTest, GivenAThousandProps_WhenScrolledToTheEnd_ThenFewCellsShowTheLastOnes) {
    std::map<int, int> many;
    ResSvc& res = *ResSvc::Instance;
    // Taken as a copy because the loop below grows the config table, which can move the rows a
    // pointer refers to.
    const ::ItemCfg prop = *res.GetItemCfg(kJuQi);
    for (int i = 0; i < 1000; ++i) {
        ::ItemCfg row = prop;
        row.ID = 91000000 + i;
        // Level falls by one every 100 rows and quality by one every 20 within them, so a higher
        // id never sorts ahead of a lower one by grade or quality. Row 250 gets level 9 - 2 = 7
        // and quality 5 - 50 / 20 = 3; row 999 gets level 0 and quality 1.
        row.ItemLevel = 9 - i / 100;  // the list's order is the ids' order
        row.Quality = 5 - (i % 100) / 20;
        res.ItemCfg.push_back(row);
        many[row.ID] = 1;
    }
    // Hold also sets the fixture's own props to 0, which leaves exactly the thousand new ones on
    // the page.
    Hold(many);
    OpenBag();
    const KnapsackWnd& wnd = *bot.Find(kBag)->Get<KnapsackWnd>();
    EXPECT_LT(wnd.Cells().CellCount(), 100u) << "only the rows in view are made";
    EXPECT_EQ(ShownItems().front(), 91000000);
    auto* scroll = bot.Find(kCells)->GetInParent<engine::ScrollRect>();
    // Position 0 is the bottom of the list, where the last row must come into view.
    scroll->SetVerticalNormalizedPosition(0);
    app.Frames(2);
    const auto shown = ShownItems();
    // Stops here on an empty list, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 91000999) << "the last prop shows at the bottom";
    EXPECT_LT(wnd.Cells().CellCount(), 100u) << "scrolling reuses the cells";
}

TEST_F(KnapsackTest, GivenATreasureInTheBag_WhenTapped_ThenNothingOpens) {
    OpenBag();
    Tap(kBag + "/Panel/FaBaoToggle");
    Tap(Cell(0));
    EXPECT_FALSE(Shown(kWnd));
}

TEST_F(KnapsackTest, GivenAPropDescribedBefore_WhenATreasureIsDescribed_ThenThePanelIsBlankWithoutActions) {
    // A prop is described first so that the window has a name, icon and buttons to clear;
    // otherwise blank parts would prove nothing.
    Describe(kJingLi);
    bot.ClickAt({2, 2});  // beside the panel, on the mask
    ASSERT_FALSE(Shown(kWnd));
    // Tapping a treasure's cell opens nothing, so the window is opened through PopUpSys directly.
    PopUpSys::Instance->SetItemIntroduceWndStage(true, Store().GetFaBaoItem(1), false);
    app.Frames(1);
    ASSERT_TRUE(Shown(kWnd));
    EXPECT_EQ(Text(kPanel + "/NameText"), "");
    for (const char* part : {"ButtonGroupObj", "ChooseCountFunctionObj", "LockButton", "UnLockButton",
                             "ItemIntroduceObj", "EquipIntroduceObj", "ItemIconImage"})
        EXPECT_FALSE(Shown(kPanel + "/" + part)) << part;
}

// ----- the description of a prop -----

TEST_F(KnapsackTest, GivenSevenPills_WhenTheCountIsChosen_ThenItStaysBetweenOneAndSeven) {
    Describe(kJingLi);
    EXPECT_EQ(Text(kPanel + "/NameText"), "精力丹");
    EXPECT_EQ(Text(kPanel + "/ItemTypeText"), "类型：" + StringTools::GetItemType(2));
    EXPECT_FALSE(Shown(kButtons + "SellButton")) << "selling is the shop's";
    EXPECT_FALSE(Shown(kPanel + "/EquipIntroduceObj"));
    struct Step {
        const char* button;
        int times;
        const char* text;
    };
    // The steps build on each other: 1, still 1 after a reduce, 1 + 3 = 4, then 4 + 5 stops at 7,
    // and nine reduces stop at 1. The first step has no button and zero times, so its null name is
    // never appended to the path.
    for (const Step& s : {Step{nullptr, 0, "使用: 1 / 7"}, Step{"ReduceCountButton", 1, "使用: 1 / 7"},
                          Step{"AddCountButton", 3, "使用: 4 / 7"}, Step{"AddCountButton", 5, "使用: 7 / 7"},
                          Step{"ReduceCountButton", 9, "使用: 1 / 7"}}) {
        for (int i = 0; i < s.times; ++i) Tap(kChooser + s.button);
        EXPECT_EQ(Text(kChooser + "ChooseCountText"), s.text);
    }
}

TEST_F(KnapsackTest, GivenAPropThatCannotBeUsed_WhenDescribed_ThenNoButtonsShow) {
    Describe(kZhuJi);
    EXPECT_FALSE(Shown(kPanel + "/ButtonGroupObj"));
    EXPECT_FALSE(Shown(kPanel + "/ChooseCountFunctionObj"));
    EXPECT_EQ(Text(kPanel + "/ItemIntroduceObj/ItemIntroduceText"), ResSvc::Instance->GetItemCfg(kZhuJi)->Description);
}

TEST_F(KnapsackTest, GivenACountNoLongerHeld_WhenUsing_ThenNothingIsAskedAndTheTipShows) {
    Describe(kJingLi);
    // The chooser starts at 1, so four taps choose 5, which is more than the 3 left after the next
    // line.
    for (int i = 0; i < 4; ++i) Tap(kChooser + "AddCountButton");
    Hold({{kJingLi, 3}});  // spent elsewhere while the window was open
    Tap(kButtons + "UseButton");
    EXPECT_TRUE(TipShows(ItemIntroduceWnd::kNotEnoughTip));
    // A success reply is sent as a probe: had the tap sent a request, the count or the window
    // would change.
    ServerUses(NetWork::Result::Success, kJingLi, 5);
    EXPECT_EQ(Held(kJingLi), 3) << "no request, so a reply changes nothing";
    EXPECT_TRUE(Shown(kWnd));
}

TEST_F(KnapsackTest, GivenNoneHeld_WhenUsingFromADescription_ThenNothingIsAsked) {
    // With none held the bag has no cell to tap, so the window is shown and filled by hand.
    Hold({{kJingLi, 0}});
    bot.Find(kWnd)->Get<ItemIntroduceWnd>()->SetWndState(true);
    bot.Find(kWnd)->Get<ItemIntroduceWnd>()->InitItem(kJingLi, false);
    app.Frames(1);
    Tap(kButtons + "UseButton");
    EXPECT_TRUE(TipShows(ItemIntroduceWnd::kNotEnoughTip));
    // If a request were pending, this reply would raise energy from 10 to 30.
    ServerUses(NetWork::Result::Success, kJingLi, 1);
    EXPECT_EQ(Store().CharacterData()->Energy, 10);
}

TEST_F(KnapsackTest, GivenThreeEnergyPills_WhenUsed_ThenEnergyRisesBySixtyAndTheBagRedraws) {
    Describe(kJingLi);
    // Two taps take the count from 1 to 3, matching the reply below: 3 * 20 = 60 energy, and 7 - 3
    // = 4 pills left.
    Tap(kChooser + "AddCountButton");
    Tap(kChooser + "AddCountButton");
    Tap(kButtons + "UseButton");
    ServerUses(NetWork::Result::Success, kJingLi, 3);
    EXPECT_FALSE(Shown(kWnd));
    EXPECT_TRUE(TipShows("精力增加了60点"));
    EXPECT_EQ(Store().CharacterData()->Energy, 70);
    EXPECT_EQ(Held(kJingLi), 4);
    // The cell is looked up again because the bag has been redrawn since the pill was tapped.
    const auto ids = ShownItems();
    const size_t at = static_cast<size_t>(std::find(ids.begin(), ids.end(), kJingLi) - ids.begin());
    EXPECT_EQ(Text(kCells + "/ItemGroup[" + std::to_string(at) + "]/ItemNumText"), "4") << "the bag shows what is left";
}

TEST_F(KnapsackTest, GivenSatietyPills_WhenTwoAreUsed_ThenSatietyFallsByTwenty) {
    Hold({{kXiaoShi, 5}});
    // Starts high enough for the whole fall to show: 50 - 2 * 10 = 30.
    Store().CharacterData()->BaoShiDu = 50;
    Describe(kXiaoShi);
    Tap(kChooser + "AddCountButton");
    Tap(kButtons + "UseButton");
    ServerUses(NetWork::Result::Success, kXiaoShi, 2);
    EXPECT_TRUE(TipShows("饱食度减少20点"));
    EXPECT_EQ(Store().CharacterData()->BaoShiDu, 30);
}

TEST_F(KnapsackTest, GivenTheServerRefusesAUse_WhenItAnswers_ThenTheWindowClosesAndTheStoreIsKept) {
    Describe(kJingLi);
    Tap(kButtons + "UseButton");
    ServerUses(NetWork::Result::Failed, kJingLi, 1);
    EXPECT_FALSE(Shown(kWnd));
    EXPECT_EQ(Held(kJingLi), 7);
    EXPECT_EQ(Store().CharacterData()->Energy, 10);
    EXPECT_TRUE(Shown(kBag));
}

TEST_F(KnapsackTest, GivenAGift_WhenOpened_ThenTheAwardListShowsWhatItGave) {
    // This also sets the energy pills to 0, so the 5 held at the end can come only from the gift.
    Hold({{kGift, 1}});
    Describe(kGift);
    Tap(kButtons + "UseButton");
    ServerUses(NetWork::Result::Success, kGift, 1, {{kJingLi, 5}, {kXiaoShi, 5}});
    EXPECT_TRUE(Shown(kAwardWnd));
    EXPECT_EQ(Held(kGift), 0);
    EXPECT_EQ(Held(kJingLi), 5);
}

// ----- the description of a piece -----

TEST_F(KnapsackTest, GivenAnUnlockedPiece_WhenLockedAndUnlocked_ThenTheButtonsFollowTheServer) {
    OpenBag();
    Tap(kBag + "/Panel/EquipToggle");
    Tap(Cell(1));  // the unworn level-1 piece
    ASSERT_TRUE(Shown(kWnd));
    EXPECT_TRUE(Shown(kPanel + "/EquipIntroduceObj"));
    EXPECT_FALSE(Shown(kPanel + "/ChooseCountFunctionObj"));
    EXPECT_EQ(Text(kPanel + "/NameText"), ResSvc::Instance->GetItemCfg(kSword)->Name) << "level 1 shows no +1";
    EXPECT_EQ(Text(kPanel + "/BoundStateText"), StringTools::GetEquipBoundState(1));
    // Each button shows the present state, not the action: UnLockButton is visible while the piece
    // is unlocked, and tapping it asks for the lock.
    EXPECT_TRUE(Shown(kPanel + "/UnLockButton"));
    EXPECT_FALSE(Shown(kPanel + "/LockButton"));

    Tap(kPanel + "/UnLockButton");
    ServerLocks(NetWork::Result::Success, 1);
    EXPECT_TRUE(Shown(kPanel + "/LockButton"));
    EXPECT_FALSE(Shown(kPanel + "/UnLockButton"));
    EXPECT_TRUE(Store().GetEquipItem(1).LockState);

    Tap(kPanel + "/LockButton");
    // A refusal must leave the piece locked and add an entry to the store's error log, whose
    // function and condition are checked below.
    ServerLocks(NetWork::Result::Failed, 1);
    EXPECT_TRUE(Shown(kPanel + "/LockButton")) << "a refusal keeps the lock";
    ASSERT_FALSE(Store().LogErrorDatas().empty());
    EXPECT_EQ(Store().LogErrorDatas().back().Function, ItemIntroduceWnd::kLockFunction);
    EXPECT_EQ(Store().LogErrorDatas().back().Condition, ItemIntroduceWnd::kLockCondition);

    // Asks again after the refusal, which shows that a failed answer does not block the next
    // request; this success takes the lock off.
    Tap(kPanel + "/LockButton");
    ServerLocks(NetWork::Result::Success, 1);
    EXPECT_TRUE(Shown(kPanel + "/UnLockButton"));
    EXPECT_FALSE(Store().GetEquipItem(1).LockState);
}

TEST_F(KnapsackTest, GivenAWornUpgradedPiece_WhenDescribed_ThenItsLevelTypeAndAttributesShow) {
    OpenBag();
    Tap(kBag + "/Panel/EquipToggle");
    // The worn +5 piece sorts first, so it is cell 0.
    Tap(Cell(0));
    ASSERT_TRUE(Shown(kWnd));
    EXPECT_EQ(Text(kPanel + "/NameText"), ResSvc::Instance->GetItemCfg(kSword)->Name + " +5");
    EXPECT_EQ(Text(kPanel + "/BoundStateText"), StringTools::GetEquipBoundState(2));
    // Only the fixed start is compared, up to the grade; what follows depends on the item's data.
    // The attribute line is likewise checked just for its separator and plus sign.
    EXPECT_TRUE(Text(kPanel + "/ItemTypeText").starts_with("类型： [1阶] ")) << Text(kPanel + "/ItemTypeText");
    EXPECT_TRUE(Text(kPanel + "/EquipIntroduceObj/Attribute1Text").find(" :  +") != std::string::npos)
        << Text(kPanel + "/EquipIntroduceObj/Attribute1Text");
    EXPECT_FALSE(Shown(kButtons + "UseButton"));
    EXPECT_FALSE(Shown(kButtons + "SellButton"));
}
