// The alchemy room played headless in the estate on the screens' fixture
// store, through the windows by element path: the room's door opens the
// room unless it is locked; the recipe window fetches the recipes once,
// shows a recipe's yield, materials and energy for the chosen batches and
// refuses what cannot be refined with its tip; the server's answer (given
// here as it would arrive) starts the five-second furnace, which burns on
// with the window closed or the estate gone and shows the yield once.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/automation/Automation.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "estate/alchemy/ChooseLianDanWnd.h"
#include "estate/alchemy/LianDanFangWnd.h"
#include "estate/scene/BuildingSys.h"
#include "estate/scene/YangChengMgr.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "shell/item/ItemGroup.h"
#include "tests/unit/estate/AwardShown.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tools/screens/Screens.h"

using engine::Vec2;
using NetWork::BuildingStage;
using NetWork::DanYaoType;
using NetWork::Result;

namespace {

constexpr int kHerb = 10030001;  // recipe 1 (聚气丹) takes 5 herbs and 2 wood a batch, 5 energy
constexpr int kWood = 10040001;
constexpr int kIron = 10050001;  // and iron for the tribulation pills
constexpr int kPill = 20200011;
constexpr int kPillEnergy = 5;
const Vec2 kRoomDoor{6, -1};
const Vec2 kOutside{0, 0};

const char* const kRoom = "GameRoot/Canvas/Function/LianDanFangWnd";
const char* const kRecipes = "GameRoot/Canvas/Function/ChooseLianDanWnd";

class AlchemyRoomTest : public ::testing::Test {
protected:
    // Staging comes first because the helpers below dereference the store that it sets up. Every
    // test then starts from an unlocked room and 100 energy.
    void SetUp() override {
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        SetRoom(BuildingStage::Unlock);
        SetEnergy(100);
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        BuildingSys::CheckTaskOver = [this] { ++taskChecks; };
    }
    void TearDown() override {
        BuildingSys::CheckTaskOver = nullptr;
        NetManager::Instance().Shutdown();  // drops the reply listeners left
    }

    static DataSvc& store() { return *DataSvc::Instance; }
    // Replaces the whole building list, leaving the alchemy room, Id 701, as the only building.
    // Call it before entering the estate, as the tests do.
    void SetRoom(BuildingStage stage) {
        NetWork::BuildingData room;
        room.Id = 701;
        room.BuildingType = NetWork::BuildingType::LianDanFang;
        room.Level = 1;
        room.BuildStage = stage;
        store().CharacterData()->BuildingList = {room};
    }
    void SetEnergy(int energy) { store().CharacterData()->Energy = energy; }
    // Sets an exact count by adding the difference, which is negative when the fixture already
    // holds more. Going from 5 to 9 adds 4, and Hold(id, 0) removes everything.
    void Hold(int itemId, int count) { store().AddItemNum(itemId, count - store().GetItemNum(itemId)); }
    // Gives exactly the materials of recipe 1, with nothing left over. Other recipes need
    // different amounts, so the number of batches holds for that recipe only.
    void HoldBatches(int batches) {
        Hold(kHerb, 5 * batches);
        Hold(kWood, 2 * batches);
    }

    // Loads the estate afresh and looks up its manager again, since the pointer from an earlier
    // load belongs to a scene that has been replaced. The player starts outside, so no test begins
    // with the door already triggered.
    void EnterEstate() {
        ASSERT_TRUE(app->Scenes().Load("DongFu_ZaYi"));
        app.Frames(1);
        estate = app->GetWorld().FindWithTag("MapRoot")->Get<YangChengMgr>();
        estate->Init(kOutside);
        app.Frames(1);
    }
    // Places the walker directly instead of walking it there. It needs a loaded estate and costs
    // two frames, 0.04 seconds, which count towards the door's delay.
    void PutWalker(Vec2 at) {
        estate->GetPlayer()->SetWorldPosition({at, 0});
        app.Frames(2);  // the body follows, then the step reports the trigger
    }
    /// Walks into the room and waits for its window.
    void EnterRoom() {
        // An assertion that fails in one of these helpers ends only that helper, so each one
        // checks its own result before the test goes on.
        EnterEstate();
        PutWalker(kRoomDoor);
        app.Seconds(0.2);
        ASSERT_TRUE(bot.IsActive(kRoom));
    }
    /// Opens the recipe window on the recipes the store already holds.
    void OpenRecipes() {
        // The recipes are put in the store first, so the tap opens the window at once without
        // asking the server. Recipes 1 and 2 are on the first page, recipe 3 on the tribulation
        // page.
        store().SetPeifangDic({{DanYaoType::XiuWeiDan, {1, 2}}, {DanYaoType::DuJieDan, {3}}});
        EnterRoom();
        ASSERT_TRUE(bot.Click("LianDanFangWnd.ChooseButton"));
        ASSERT_TRUE(bot.IsActive(kRecipes));
    }
    /// The server's answer to the refining, as it would arrive.
    void ServerRefines(Result result, const std::map<int, int>& made) {
        NetWork::MsgLianDan reply;
        reply.Result = result;
        reply.DanyaoDic = made;
        // Hands the reply to the code waiting for that message type. If no request was made
        // nothing reacts, which the energy test relies on.
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgLianDan, reply);
        app.Frames(1);
    }
    /// Refines one batch of recipe 1, the server yielding `pills`.
    void RefineOne(int pills) {
        // Leaves the furnace just lit, with one frame already run after the reply. Materials must
        // be set before the window opens, because the chosen number of batches is drawn from them.
        HoldBatches(1);
        OpenRecipes();
        ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
        ServerRefines(Result::Success, {{kPill, pills}});
        ASSERT_TRUE(Room().IsStartLianDan);
    }

    // The placeholder keeps a missing element apart from a label that is present but empty. The
    // result is the raw text, colour tags included.
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<none>"); }
    engine::Node& Under(const std::string& path, const char* child) { return *bot.Find(path)->FindDescendant(child); }
    std::string Text(const std::string& path, const char* child) {
        return engine::Automation::TextOn(Under(path, child)).value_or("<none>");
    }
    /// The tip on show after a frame, or "" when none shows.
    std::string Tip() {
        // Runs a frame before looking, so a tip raised by the last tap or reply has had its chance
        // to appear. Callers should count that frame as time passed.
        app.Frames(1);
        return bot.IsActive("DynamicWnd.txtTips") ? Text("DynamicWnd.txtTips") : "";
    }
    /// A tap beside the reward list's panel, on its mask.
    void CloseAward() { bot.ClickAt({270, 950}); }
    float Batches() { return Recipes().ChooseNumSlider->Value(); }
    ChooseLianDanWnd& Recipes() { return *BuildingSys::Instance->chooseLianDanWnd; }
    LianDanFangWnd& Room() { return *BuildingSys::Instance->lianDanFangWnd; }

    engine::testing::TestApp app{engine::Vec2i{540, 960}};
    // Declared after the app because it is built from it, and so also destroyed before it.
    engine::Automation bot{app.app()};
    // Null until EnterEstate has run, and stale once another scene is loaded.
    YangChengMgr* estate = nullptr;
    int taskChecks = 0;
};

TEST_F(AlchemyRoomTest, GivenTheRoomsStage_WhenTheWalkerStandsAtItsDoor_ThenItOpensAfterATenthUnlessLocked) {
    struct Case {
        BuildingStage stage;
        bool opens;
    };
    for (const Case c : {Case{BuildingStage::Lock, false}, Case{BuildingStage::Unlock, true},
                         Case{BuildingStage::Production, true}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        SetRoom(c.stage);
        // Clears the clicked building left by the case before, so the locked case can expect Id 0.
        // The estate is then loaded again with the new stage already in place.
        store().SetClickDongFuBuildingData({});
        EnterEstate();
        PutWalker(kRoomDoor);
        // Only PutWalker's two frames, 0.04 seconds, have passed here. The wait below brings it to
        // 0.19, beyond the tenth of a second.
        EXPECT_FALSE(bot.IsActive(kRoom)) << "not before a tenth of a second";
        app.Seconds(0.15);
        EXPECT_EQ(bot.IsActive(kRoom), c.opens);
        EXPECT_EQ(store().ClickBuildingData().Id, c.opens ? 701 : 0) << "the room becomes the clicked building";
        PutWalker(kOutside);
        EXPECT_FALSE(bot.IsActive(kRoom)) << "stepping away hides the room";
    }
}

TEST_F(AlchemyRoomTest, GivenNoRecipesHeld_WhenChooseIsTapped_ThenTheyAreFetchedAndAFailureTipsAndKeepsTheWindowShut) {
    ASSERT_EQ(store().PeifangDic(), nullptr);
    EnterRoom();
    // The failure has to come first: it leaves the store without recipes, so the second tap asks
    // again. After a success the recipes are held and no request would follow.
    for (const Result result : {Result::Failed, Result::Success}) {
        SCOPED_TRACE(static_cast<int>(result));
        ASSERT_TRUE(bot.Click("LianDanFangWnd.ChooseButton"));
        EXPECT_FALSE(bot.IsActive(kRecipes)) << "not before the recipes arrive";
        NetWork::MsgGetLianDanPeiFang reply;
        reply.Result = result;
        reply.PeiFangDic = {{DanYaoType::XiuWeiDan, {1}}, {DanYaoType::DuJieDan, {3}}};
        // Delivered without running a frame; Tip runs it on the next line, before the window and
        // the store are checked.
        NetManager::Instance().FirstProto(NetWork::ProtocolEnum::MsgGetLianDanPeiFang, reply);
        EXPECT_EQ(Tip(), result == Result::Failed ? BuildingSys::kGetPeiFangFailedTip : "");
        EXPECT_EQ(bot.IsActive(kRecipes), result == Result::Success);
        EXPECT_EQ(store().PeifangDic() != nullptr, result == Result::Success);
        // The second pass expects no tip at all, so the failure's tip has to be off the screen
        // before it starts.
        app.Seconds(1.6);  // the tip has gone
    }
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.CloseButton"));
    ASSERT_TRUE(bot.Click("LianDanFangWnd.ChooseButton"));
    EXPECT_TRUE(bot.IsActive(kRecipes)) << "held recipes open the window at once";
}

TEST_F(AlchemyRoomTest, GivenTheRecipeWindow_WhenPagesAndRecipesAreTapped_ThenEachShowsItsNameYieldsAndEffect) {
    // Three batches are 15 herbs and 6 wood, so recipe 1 allows 15 / 5 = 3 and 6 / 2 = 3. The
    // second recipe draws on the same herbs and gets one batch. Iron is set to none so that the
    // tribulation pill allows zero.
    HoldBatches(3);
    Hold(kIron, 0);
    OpenRecipes();
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYao1", "DanYaoName_Text"), "聚气丹");
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYao2", "DanYaoName_Text"), "筑基丹");
    EXPECT_FALSE(bot.IsActive("ChooseLianDanWnd.DanYao3")) << "toggles past the page's recipes hide";
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoNumTipText"), "每炉炼制出1~3颗 聚气丹") << "nothing between the parts";
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoEffectText"), "服用后增加修为40点，练气期可用。");
    EXPECT_EQ(Recipes().ItemGroup->m_ItemID, kPill);
    EXPECT_EQ(Recipes().ChooseNumSlider->MaxValue(), 3);

    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.DanYao2"));
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoNameText"), "筑基丹");
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoNumTipText"), "每炉炼制出1~2颗 筑基丹");
    EXPECT_EQ(Recipes().ChooseNumSlider->MaxValue(), 1) << "15 herbs make one batch of ten";

    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.DuJieToggle"));
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYao1", "DanYaoName_Text"), "渡劫丹");
    EXPECT_FALSE(bot.IsActive("ChooseLianDanWnd.DanYao2"));
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoNumTipText"), "每炉炼制出1~2颗 渡劫丹");
    EXPECT_EQ(Recipes().ChooseNumSlider->MaxValue(), 0) << "no iron held";
    EXPECT_EQ(Batches(), 0);

    // Closed while on the tribulation page, so reopening proves that the page and the recipe are
    // reset and not remembered.
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.CloseButton"));
    ASSERT_TRUE(bot.Click("LianDanFangWnd.ChooseButton"));
    EXPECT_EQ(Text("ChooseLianDanWnd.DanYaoNameText"), "聚气丹") << "every opening starts on the cultivation pills";
}

TEST_F(AlchemyRoomTest, GivenMaterialsForOneBatch_ThenTheSliderStopsAtOneAndTheMaterialsShowHaveAgainstNeed) {
    HoldBatches(1);
    // Starting from no pills makes the count after refining exactly what the server yielded.
    Hold(kPill, 0);
    OpenRecipes();
    EXPECT_EQ(Recipes().ChooseNumSlider->MaxValue(), 1);
    EXPECT_EQ(Batches(), 1);
    EXPECT_EQ(Text("ChooseLianDanWnd.ChooseNumText"), "1");
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.AddNumButton"));
    EXPECT_EQ(Batches(), 1) << "plus stops at the most the materials allow";
    const ItemGroup& herbs = *bot.Find("ChooseLianDanWnd.ConsumeItem1")->Get<ItemGroup>();
    EXPECT_EQ(herbs.m_ItemID, kHerb);
    EXPECT_EQ(Text("ChooseLianDanWnd.ConsumeItem1", "ItemNumText"), "5");
    EXPECT_FALSE(bot.IsActive("ChooseLianDanWnd.ConsumeItem3")) << "two materials, two cells";

    // Changed while the window is open, then the recipe is tapped again before the limit is
    // tested. Herbs allow 9 / 5 = 1 batch, rounded down, and the two wood allow one as well.
    Hold(kHerb, 9);
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.DanYao1"));
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.MaxNumButton"));
    EXPECT_EQ(Batches(), 1) << "nine herbs still make one batch";
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.ReductNumButton"));
    EXPECT_EQ(Batches(), 0);
    EXPECT_FALSE(bot.IsActive("ChooseLianDanWnd.UseTimeObj")) << "no batches, no energy line";
    EXPECT_EQ(Text("ChooseLianDanWnd.ConsumeItem1", "ItemNumText"), "5") << "the materials of one batch";
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.ReductNumButton"));
    EXPECT_EQ(Batches(), 0) << "minus stops at none";
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
    EXPECT_EQ(Tip(), ChooseLianDanWnd::kEmptyFurnaceTip);

    // One batch takes 5 of the 9 herbs and both wood, leaving 4 and 0, and costs 5 of the 100
    // energy. The store is compared only after the reply, as the server's answer is what settles
    // the refining.
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.AddNumButton"));
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
    ServerRefines(Result::Success, {{kPill, 2}});
    EXPECT_EQ(store().GetItemNum(kHerb), 4);
    EXPECT_EQ(store().GetItemNum(kWood), 0);
    EXPECT_EQ(store().GetItemNum(kPill), 2);
    EXPECT_EQ(store().CharacterData()->Energy, 100 - kPillEnergy);
    EXPECT_FALSE(bot.IsActive(kRecipes));
    EXPECT_EQ(taskChecks, 1) << "a refining may finish a task";
}

TEST_F(AlchemyRoomTest, GivenNoMaterials_WhenMaxIsTapped_ThenItTipsAndTheCellsShowWhatIsShort) {
    // Takes the fixture's own herbs and wood away too, so no batch is possible from the start.
    HoldBatches(0);
    OpenRecipes();
    EXPECT_EQ(Batches(), 0);
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.MaxNumButton"));
    EXPECT_EQ(Tip(), ChooseLianDanWnd::kNoMaterialTip);
    EXPECT_EQ(Batches(), 0);
    EXPECT_TRUE(Under("ChooseLianDanWnd.ConsumeItem1", "MaskObj").ActiveInHierarchy());
    // Only the presence of a colour tag is checked, so the exact shade and numbers of the short
    // count are free to change.
    EXPECT_NE(Text("ChooseLianDanWnd.ConsumeItem1", "ItemNumText").find("<color="), std::string::npos);
}

TEST_F(AlchemyRoomTest, GivenTheEnergyAgainstTheCost_ThenExactlyEnoughRefinesAndOneLessIsRedAndRefused) {
    struct Case {
        int energy;
        const char* line;
        bool asks;
    };
    // Two batches cost 10. With 10 energy the refining goes through and leaves 0. With 9 it is
    // refused, and the 10 herbs and the energy stay as they were.
    for (const Case c : {Case{2 * kPillEnergy, "消耗精力：10", true},
                         Case{2 * kPillEnergy - 1, "<color=#ff0000>消耗精力：10 (无法开工)</color>", false}}) {
        SCOPED_TRACE(c.energy);
        SetEnergy(c.energy);
        HoldBatches(2);
        OpenRecipes();
        ASSERT_TRUE(bot.Click("ChooseLianDanWnd.MaxNumButton"));
        EXPECT_EQ(Text("ChooseLianDanWnd.UseTimeText"), c.line);
        ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
        EXPECT_EQ(Tip(), c.asks ? "" : ChooseLianDanWnd::kNoEnergyTip);
        ServerRefines(Result::Success, {{kPill, 3}});  // heard only when it was asked
        EXPECT_EQ(store().GetItemNum(kHerb), c.asks ? 0 : 10);
        EXPECT_EQ(store().CharacterData()->Energy, c.asks ? 0 : c.energy);
        EXPECT_EQ(bot.IsActive(kRecipes), !c.asks);
        // Longer than the five-second burn, so an accepted refining has shown its award and the
        // tap can close it before the next case begins.
        app.Seconds(6);
        CloseAward();
        NetManager::Instance().Shutdown();  // the next case hears only what it asks
    }
}

TEST_F(AlchemyRoomTest, GivenARefusedRefining_ThenMaterialsEnergyAndTheWindowStay) {
    HoldBatches(1);
    OpenRecipes();
    ASSERT_TRUE(bot.Click("ChooseLianDanWnd.StartLianDanButton"));
    // A refusal must leave the 5 herbs, 2 wood and 100 energy set up beforehand, so nothing may be
    // taken when the request is sent. The task check must not run either.
    ServerRefines(Result::Failed, {});
    EXPECT_EQ(store().GetItemNum(kHerb), 5);
    EXPECT_EQ(store().GetItemNum(kWood), 2);
    EXPECT_EQ(store().CharacterData()->Energy, 100);
    EXPECT_TRUE(bot.IsActive(kRecipes));
    EXPECT_FALSE(Room().IsStartLianDan);
    EXPECT_EQ(taskChecks, 0);
}

TEST_F(AlchemyRoomTest, GivenARefining_WhenClosedDuringTheCountdown_ThenItBurnsOnAndShowsTheYieldOnce) {
    RefineOne(3);
    // While the furnace burns, the refined item replaces the choose button. The window's own close
    // button still works, as the click further down shows.
    EXPECT_TRUE(bot.IsActive("LianDanFangWnd.DanYaoItemObj"));
    EXPECT_FALSE(bot.IsActive("LianDanFangWnd.ChooseButton"));
    EXPECT_FALSE(bot.IsActive("LianDanFangWnd.MaskCloseButton")) << "a tap beside the furnace does not close it";
    EXPECT_EQ(Text("LianDanFangWnd.NameNumText"), "聚气丹 ×3");
    app.Seconds(2);
    // Two of the five seconds have passed, 2 / 5 = 0.4. The tolerance covers the frame run when
    // the reply came in.
    EXPECT_NEAR(Room().LianDanSlider->Value(), 0.4f, 0.03f);
    EXPECT_EQ(Text("LianDanFangWnd.TimeText"), "3秒") << "the whole seconds left";
    ASSERT_TRUE(bot.Click("LianDanFangWnd.CloseButton"));
    EXPECT_FALSE(bot.IsActive(kRoom));
    app.Seconds(1);
    // Closing the window leaves the walker standing at the door, so it has to step out and in
    // again to bring the room back.
    PutWalker(kOutside);
    PutWalker(kRoomDoor);
    app.Seconds(0.2);
    EXPECT_TRUE(bot.IsActive("LianDanFangWnd.DanYaoItemObj")) << "shown again, the furnace still burns";
    // The waits and walks add up to 2 + 1 + 0.08 + 0.2 = 3.28 seconds, about 0.66 of the burn.
    // Progress therefore went on while the window was hidden, and the tolerance leaves room for
    // frames spent on clicks.
    EXPECT_NEAR(Room().LianDanSlider->Value(), 0.64f, 0.05f);
    ASSERT_TRUE(bot.Click("LianDanFangWnd.CloseButton"));
    EXPECT_TRUE(AwardShown(bot).empty());
    // Passes the five-second mark with the window closed, so the award has to appear without the
    // room being open.
    app.Seconds(2);
    EXPECT_EQ(AwardShown(bot), (std::map<int, int>{{kPill, 3}}));
    EXPECT_FALSE(bot.IsActive(kRoom));
    CloseAward();
    // Longer than a whole burn, so a furnace that restarted or reported twice would show a second
    // award here.
    app.Seconds(6);
    EXPECT_TRUE(AwardShown(bot).empty()) << "the yield shows once";
    PutWalker(kOutside);
    PutWalker(kRoomDoor);
    app.Seconds(0.2);
    EXPECT_TRUE(bot.IsActive("LianDanFangWnd.ChooseButton")) << "the furnace is cold again";
    EXPECT_TRUE(bot.IsActive("LianDanFangWnd.MaskCloseButton"));
}

TEST_F(AlchemyRoomTest, GivenARefining_WhenThePlayerGoesToAnotherScene_ThenTheYieldStillShowsOnceThere) {
    RefineOne(2);
    app.Seconds(1);
    ASSERT_TRUE(app->Scenes().Load("DuanZaoFang"));
    // The manager belonged to the estate scene that was just replaced, so the pointer must not be
    // used again.
    estate = nullptr;
    // With the second before the scene change this makes about 4.5 of the five seconds, so nothing
    // may show yet. One more second passes the end, which proves that the burn neither stopped nor
    // started over when the estate went away.
    app.Seconds(3.5);
    EXPECT_TRUE(AwardShown(bot).empty());
    app.Seconds(1);
    EXPECT_EQ(app->GetWorld().SceneName(), "DuanZaoFang");
    EXPECT_EQ(AwardShown(bot), (std::map<int, int>{{kPill, 2}}));
    CloseAward();
    app.Seconds(6);
    EXPECT_TRUE(AwardShown(bot).empty());
}

}  // namespace
