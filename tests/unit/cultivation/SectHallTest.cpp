// The sect hall as a player meets it, headless on the boot scene with the
// sect courtyard loaded: the halls are tapped by object path through the
// scene, the window's elements by element path, and the server's replies
// are handed to the request layer as they would arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "cultivation/hall/ChengJiuItem.h"
#include "cultivation/hall/DaDianWnd.h"
#include "engine/automation/Automation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "estate/scene/BuildingSys.h"
#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/estate/AwardShown.h"
#include "tools/screens/Screens.h"

using NetWork::BuildingType;
using NetWork::ProtocolEnum;
using NetWork::Result;
using NetWork::TaskType;
using NetWork::ZhiWuType;
using NetWork::ZhiYeType;

namespace {

// The tests move these two counts around the quoted needs: 100 contribution with 9 points still
// blocks the rise, 99 with 10 does too, and 100 with 10 allows it.
constexpr int kGongXian = 10000011;  // contribution: 100 to rise from 杂役
constexpr int kChengJiu = 10000012;  // achievement points: 10 to rise from 杂役
constexpr int kLingShi = 10010001;
constexpr int kJade = 10020001;
const char* const kWnd = "GameRoot/Canvas/Function/DaDianWnd";
const char* const kTips = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";
// The path strings below are built from one another when the program starts, in the order they are
// defined, so each one has to stay under the string it extends.
const std::string kPanel = std::string(kWnd) + "/Panel";
const std::string kMessagePage = kPanel + "/MessageGroupObj";
const std::string kPostPage = kPanel + "/ZhiWuGroupObj";
const std::string kRows = kPostPage + "/ChengJiuList/Viewport/ContentObj";
const std::string kFunctions = kMessagePage + "/FunctionContent";

/// The sect record the server keeps for a new character of the main hall's chains.
NetWork::ZongMenMessageData SectRecord(int tillingStep, int alchemyStep) {
    // The two arguments are the steps now open in each chain, counted from 1: tillingStep 1 puts
    // 勤耕不辍·1 on the post page, and alchemyStep 2 puts 丹道初成·2 there.
    NetWork::ZongMenMessageData sect;
    sect.Id = 1001;
    // The five levels all differ, so a page that mixed up two professions would show a wrong
    // number and fail the text checks.
    const std::map<ZhiYeType, int> levels{{ZhiYeType::ZhanXiu, 3}, {ZhiYeType::NongZhiFu, 7}, {ZhiYeType::LinZhiFu, 2},
                                          {ZhiYeType::LianDanShi, 5}, {ZhiYeType::CaiKuangShi, 1}};
    for (const auto& [type, level] : levels) sect.ZhiYeDic[type] = {static_cast<int>(type) + 1, type, level, 0};
    sect.ChengJiuOrder[TaskType::GetLingCaoTimes] = tillingStep;
    sect.ChengJiuOrder[TaskType::LianDanTimes] = alchemyStep;
    return sect;
}

// Fixture that plays both sides of the hall: taps go in through bot as a player's would, and
// replies go in through NetManager::FirstProto as if a server had sent them. No server runs, so a
// request stays unanswered until a test delivers its reply.
class SectHallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Staged first, because the lines after it already work on the DataSvc and BuildingSys
        // singletons.
        ASSERT_TRUE(StageScreen(app.app(), *FindScreen("Boot")));
        Store().CharacterData()->ZhiWu = ZhiWuType::ZaYi;
        // Starting every count at zero lets tests expect exact totals, such as 500 spirit stones
        // after one promotion.
        for (int item : {kGongXian, kChengJiu, kLingShi, kJade}) Hold(item, 0);
        Store().SetTaskCollectData({});
        // Kept last: a fatal failure inside EnterSect returns only from that helper, but
        // GoogleTest then skips the test body because SetUp has failed.
        EnterSect();
    }
    // The markers set by Unasked capture this and write to asked, so they must be gone before the
    // fixture's members are destroyed, which happens after TearDown.
    void TearDown() override { NetManager::Instance().Shutdown(); }  // drops the reply listeners

    static DataSvc& Store() { return *DataSvc::Instance; }
    // Sets an absolute count by adding the difference: with 40 held, Hold(item, 100) adds 60, and
    // Hold(item, 0) adds -40.
    void Hold(int item, int count) { Store().AddItemNum(item, count - Store().GetItemNum(item)); }
    void Count(TaskType type, int count) {
        // The entry is added before it is changed. The max turns a negative "nothing recorded"
        // answer into 0, so asking for 5 on a fresh counter adds 5 and not more.
        Store().AddTask(type, std::nullopt);
        Store().TaskChange(type, count - std::max(0, Store().GetTask(type, std::nullopt)), std::nullopt);
    }

    /// Loads the sect courtyard as a login into it does (the walker at its middle) and walks
    /// left until both halls are on screen.
    void EnterSect() {
        Store().CharacterData()->StayScene = NetWork::StayScene::ZongMen;
        BuildingSys::Instance->EnterScene();
        ASSERT_TRUE(bot.Until([] { return BuildingSys::Instance->GetPlayer() != nullptr; }, 10, 30));
        BuildingSys::Instance->SetMoveDir({-1, 0});
        // The result is kept rather than asserted here, so the walker is stopped even when the
        // wait runs out. A walker still moving would shift the halls on screen under later taps.
        const bool arrived = bot.Until([] { return BuildingSys::Instance->GetPlayerPos().x <= -3; }, 10);
        BuildingSys::Instance->SetMoveDir({});
        app.Frames(2);
        ASSERT_TRUE(arrived);
    }

    /// Marks `kind` as not asked: a later reply reaches this marker unless a request replaced it.
    void Unasked(ProtocolEnum kind) {
        // Call this after the replies a test needs have been delivered and just before the action
        // under test. The marker takes the place of the listener for this kind, so a request still
        // waiting would lose its own handler.
        asked[kind] = false;
        NetManager::Instance().AddProtoListener(kind, [this, kind](NetWork::MsgBase&) { asked[kind] = true; });
    }
    /// True when a request of `kind` went out since Unasked: the marker no longer listens.
    bool Asked(ProtocolEnum kind, NetWork::MsgBase& probe) {
        // Works by delivering the probe. If the marker is still in place it sets the flag and the
        // answer is false; if a request replaced it, the flag stays false and the answer is true.
        // In that second case the request's real handler receives the probe, so its contents must
        // be a reply the test can live with, such as a failure.
        asked[kind] = false;
        NetManager::Instance().FirstProto(kind, probe);
        return !asked[kind];
    }
    bool SectMessageAsked() {
        NetWork::MsgGetZongMenMessage probe;  // no record: the hall keeps what the store has
        return Asked(ProtocolEnum::MsgGetZongMenMessage, probe);
    }
    void SectMessageArrives(const NetWork::ZongMenMessageData& sect) {
        NetWork::MsgGetZongMenMessage reply;
        reply.ZongMenMessageData = sect;
        // Reaches the hall only through the listener that its request registered, so the hall has
        // to be opened first. The frame after it lets the window take up the change before texts
        // are read.
        NetManager::Instance().FirstProto(ProtocolEnum::MsgGetZongMenMessage, reply);
        app.Frames(1);
    }
    template <class Msg>
    void ResultArrives(Result result) {
        // Fills in nothing but the result, so rewards and promotions seen afterwards come from the
        // client's own tables and store, not from the reply.
        Msg reply;
        reply.Result = result;
        NetManager::Instance().FirstProto(Msg::kKind, reply);
        app.Frames(1);
    }

    /// Taps a hall in the courtyard and answers the sect message with `sect`.
    void OpenHall(const char* hall, const NetWork::ZongMenMessageData& sect) {
        Tap(std::string("MapRoot/") + hall);
        // A fatal assertion leaves only this helper, not the test that called it. The same holds
        // for Tap, so later checks in a test still run after a failed tap.
        ASSERT_TRUE(Shown(kWnd)) << hall;
        SectMessageArrives(sect);
    }
    void OpenPostPage(int tillingStep = 1, int alchemyStep = 1) {
        // The record is delivered while the message page is showing, and only then is the tab
        // switched, so the post page opens with the steps already in the store.
        OpenHall("DaDianClick", SectRecord(tillingStep, alchemyStep));
        Tap(kPanel + "/Tabs/ZhiWuToggle");
    }

    // A missing element yields a visible placeholder, so a wrong path fails as a text mismatch
    // instead of throwing.
    std::string Text(const std::string& path) { return bot.TextOf(path).value_or("<no text>"); }
    bool Shown(const std::string& path) { return bot.IsActive(path); }
    void Tap(const std::string& path) { ASSERT_TRUE(bot.Click(path)) << path; }
    bool TipShows(const std::string& text) {
        // Polls instead of reading once, since the tip need not be on screen in the frame of the
        // tap; false means it did not appear within the limit.
        return bot.Until([&] { return Text(kTips) == text; }, 10);
    }
    // The path must lead to an existing node that carries a Slider, as the result is used
    // directly.
    float SliderOf(const std::string& path) { return bot.Find(path)->Get<engine::Slider>()->Value(); }
    std::string Row(int i) { return kRows + "/ChengJiuItem[" + std::to_string(i) + "]"; }
    int ShownRows() {
        int shown = 0;
        const engine::Node& rows = *bot.Find(kRows);
        // Counts active children only, so list entries that are present but hidden are left out.
        for (size_t i = 0; i < rows.ChildCount(); ++i) shown += rows.Child(i)->ActiveSelf() ? 1 : 0;
        return shown;
    }

    static constexpr engine::Vec2i kScreen{270, 480};
    // Declared before bot, which is built from it; members are destroyed in reverse, so bot also
    // goes first.
    engine::testing::TestApp app{kScreen};
    engine::Automation bot{app.app()};
    std::map<ProtocolEnum, bool> asked;
};

// ----- opening -----

TEST_F(SectHallTest, GivenTheSect_WhenEachHallIsTapped_ThenTheHallOpensOnItsMessagePageTitledForIt) {
    // One hall to tap, with the building type the store should remember and the title the window
    // should carry for it.
    struct Case {
        const char* hall;
        BuildingType type;
        const char* title;
    };
    for (const Case& c : {Case{"DaDianClick", BuildingType::ZongMen_DaDian, "宗门大殿"},
                          Case{"XianFengDaDianClick", BuildingType::ZongMen_XianFengDaDian, "仙峰大殿"}}) {
        SCOPED_TRACE(c.hall);
        OpenHall(c.hall, SectRecord(1, 1));
        EXPECT_EQ(Store().ClickZongMenBuilding(), c.type);
        EXPECT_EQ(Text(kPanel + "/TitleBar/TipText"), c.title);
        EXPECT_TRUE(Shown(kMessagePage));
        EXPECT_FALSE(Shown(kPostPage));
        // Closing here leaves the courtyard free for the next case's tap, and shows that each
        // hall's window can be closed.
        Tap(kPanel + "/CloseButton");
        EXPECT_FALSE(Shown(kWnd));
    }
}

TEST_F(SectHallTest, GivenTheHallOpen_WhenTheOtherHallIsTappedThroughTheWindow_ThenTheBuildingIgnoresIt) {
    OpenHall("DaDianClick", SectRecord(1, 1));
    // Placed after OpenHall, whose own request has been answered by then, so only a second opening
    // could replace the marker.
    Unasked(ProtocolEnum::MsgGetZongMenMessage);
    const std::optional<engine::Vec2> under = bot.ScreenPointOf("MapRoot/XianFengDaDianClick");
    ASSERT_TRUE(under.has_value());
    // A click by screen position goes through whatever lies on top, here the window, whereas a tap
    // by path names its target. The store's building type and the silent marker together show that
    // the second hall did not react.
    bot.ClickAt(*under);
    app.Frames(1);
    EXPECT_EQ(Store().ClickZongMenBuilding(), BuildingType::ZongMen_DaDian);
    EXPECT_FALSE(SectMessageAsked()) << "the hall under the window was not opened";
}

TEST_F(SectHallTest, GivenTheCloseButtonOverTheMainHall_WhenTapped_ThenTheHallClosesAndStaysClosed) {
    OpenHall("DaDianClick", SectRecord(1, 1));
    const std::optional<engine::Vec2> close = bot.ScreenPointOf(kPanel + "/CloseButton");
    ASSERT_TRUE(close.has_value());
    ASSERT_NE(app->GetWorld().FindPath("MapRoot/DaDianClick"), nullptr);
    Unasked(ProtocolEnum::MsgGetZongMenMessage);
    // The marker set just before catches a hall that closes and at once reopens, even if the
    // window's visibility alone did not give it away.
    Tap(kPanel + "/CloseButton");
    app.Frames(1);
    EXPECT_FALSE(Shown(kWnd)) << "the release that closed the window is not a tap on the hall under it";
    EXPECT_FALSE(SectMessageAsked());
}

TEST_F(SectHallTest, GivenTheHall_WhenOpenedTwiceAndItsPagesSwitched_ThenTheSectMessageIsAskedOnEachOpeningOnly) {
    Unasked(ProtocolEnum::MsgGetZongMenMessage);
    Tap("MapRoot/DaDianClick");
    // The probe has no sect record and is taken by the hall's own handler, so this request counts
    // as answered before the marker is set again.
    EXPECT_TRUE(SectMessageAsked()) << "first opening";

    Unasked(ProtocolEnum::MsgGetZongMenMessage);
    Tap(kPanel + "/Tabs/ZhiWuToggle");
    Tap(kPanel + "/Tabs/MessageToggle");
    EXPECT_FALSE(SectMessageAsked()) << "a page switch shows the store";

    // On the 270 by 480 screen this is the point (135, 476), four units from the top edge. It
    // closes the window without the close button.
    bot.ClickAt({kScreen.x / 2.0f, kScreen.y - 4.0f});  // the mask, above the panel
    app.Frames(1);
    ASSERT_FALSE(Shown(kWnd));
    Unasked(ProtocolEnum::MsgGetZongMenMessage);
    Tap("MapRoot/XianFengDaDianClick");
    EXPECT_TRUE(SectMessageAsked()) << "second opening";
}

// ----- the message page -----

TEST_F(SectHallTest, GivenTheServersSectMessage_WhenItArrives_ThenTheMessagePageShowsPostContributionProfessionsAndFunctions) {
    Store().CharacterData()->ZhiWu = ZhiWuType::NeiMen;
    Hold(kGongXian, 420);
    Tap("MapRoot/DaDianClick");
    // With no record delivered yet, a profession shows level 0; the same text must read 7 once the
    // record has arrived.
    EXPECT_EQ(Text(kMessagePage + "/ZhiYeGroup/NongZhiFuLevel_Text"), "Lv: 0") << "before the server answers";
    SectMessageArrives(SectRecord(1, 1));

    EXPECT_EQ(Text(kMessagePage + "/ZhiWuText"), "职务： 内门弟子");
    EXPECT_EQ(Text(kMessagePage + "/GongXianText"), "贡献： 420");
    const std::vector<std::pair<const char*, const char*>> professions{
        {"ZhanXiuLevel_Text", "Lv: 3"}, {"NongZhiFuLevel_Text", "Lv: 7"}, {"LinZhiFuLevel_Text", "Lv: 2"},
        {"LianDanShiLevel_Text", "Lv: 5"}, {"CaiKuangShiLevel_Text", "Lv: 1"}};
    for (const auto& [text, level] : professions) EXPECT_EQ(Text(kMessagePage + "/ZhiYeGroup/" + text), level) << text;
    // 内门弟子 opens 1;2;101;102: the tower, the abyss and two teleport arrays.
    const std::vector<std::pair<std::string, std::string>> functions{
        {"锁妖塔", "0层 / 500层"}, {"封魔渊", "0层 / 500层"}, {"传送阵", "0% / 100%"}, {"传送阵", "0% / 100%"}};
    const engine::Node& list = *bot.Find(kFunctions);
    size_t shown = 0;
    for (size_t i = 0; i < list.ChildCount(); ++i) shown += list.Child(i)->ActiveSelf() ? 1 : 0;
    ASSERT_EQ(shown, functions.size());
    // Entries are compared by position because two of them share the name 传送阵, so a lookup by name
    // could not tell them apart.
    for (size_t i = 0; i < functions.size(); ++i) {
        const std::string entry = kFunctions + "/FunctionItem[" + std::to_string(i) + "]";
        EXPECT_EQ(Text(entry + "/FunctionNameText"), functions[i].first) << i;
        EXPECT_EQ(Text(entry + "/FunctionParameterText"), functions[i].second) << i;
    }
}

TEST_F(SectHallTest, GivenThePostPage_WhenTheEdictTabIsTapped_ThenTheMessagePageReturnsWithTheTip) {
    OpenPostPage();
    // The tab does not open a page of its own: besides the tip, the selection has to jump back to
    // the message toggle, even though the tap came from the post page.
    Tap(kPanel + "/Tabs/FaLingToggle");
    EXPECT_TRUE(TipShows(DaDianWnd::kFaLingLockedTip));
    EXPECT_TRUE(Shown(kMessagePage));
    EXPECT_FALSE(Shown(kPostPage));
    EXPECT_TRUE(bot.Find(kPanel + "/Tabs/MessageToggle")->Get<engine::Toggle>()->IsOn());
}

// ----- the post page -----

TEST_F(SectHallTest, GivenHeldPointsAndCounters_WhenThePostPageOpens_ThenItShowsProgressTheHallsStepsAndTheAward) {
    // The sliders show held over needed: 40 of 100 gives 0.4, and 5 of 10 gives 0.5.
    Hold(kGongXian, 40);
    Hold(kChengJiu, 5);
    Count(TaskType::GetLingCaoTimes, 5);  // reaches 勤耕不辍·1 (5)
    Count(TaskType::LianDanTimes, 9);     // short of 丹道初成·2 (10)
    OpenPostPage(1, 2);

    EXPECT_EQ(Text(kPanel + "/TitleBar/TipText"), "职务");
    EXPECT_EQ(Text(kPostPage + "/ZhiWuNameText"), "杂役");
    EXPECT_EQ(Text(kPostPage + "/GongXianNumText"), "贡献: 40");
    EXPECT_FLOAT_EQ(SliderOf(kPostPage + "/GongxianSlider"), 0.4f);
    EXPECT_EQ(Text(kPostPage + "/ChengJiuNumText"), "成就: 5");
    EXPECT_FLOAT_EQ(SliderOf(kPostPage + "/ChengJiuSlider"), 0.5f);
    ASSERT_EQ(ShownRows(), 2) << "the main hall's two chains";
    EXPECT_EQ(Text(Row(0) + "/TipText"), "勤耕不辍·1");
    EXPECT_EQ(Text(Row(0) + "/IntroductText"), "上交灵草5次");
    EXPECT_FALSE(Shown(Row(0) + "/GetButton/GetButtonMaskObj")) << "reached";
    EXPECT_EQ(Text(Row(1) + "/TipText"), "丹道初成·2");
    EXPECT_TRUE(Shown(Row(1) + "/GetButton/GetButtonMaskObj")) << "9 of 10";
    // The first reward slot of the row holds the step's achievement points; the collecting test
    // below shows that the same step also pays 100 spirit stones.
    const ItemGroup& reward = *bot.Find(Row(0) + "/ItemGroup1")->Get<ItemGroup>();
    EXPECT_EQ(reward.m_ItemID, kChengJiu);
    EXPECT_EQ(reward.m_Num, 10);
    // Rising to 外门弟子 grants its award: 500 spirit stones and 5 jade.
    const engine::Node& award = *bot.Find(kPostPage + "/AwardGroupObj");
    ASSERT_GE(award.ChildCount(), 2u);
    EXPECT_EQ(award.Child(0)->Get<ItemGroup>()->m_ItemID, kLingShi);
    EXPECT_EQ(award.Child(0)->Get<ItemGroup>()->m_Num, 500);
    EXPECT_EQ(award.Child(1)->Get<ItemGroup>()->m_ItemID, kJade);
}

TEST_F(SectHallTest, GivenTheNeedsOfThePost_WhenJoinIsTapped_ThenOnlyBothNeedsMetAskTheServer) {
    // The first two cases each miss one need by the least amount, 9 of 10 and 99 of 100, and the
    // last meets both exactly, which pins the comparison as "at least" on both sides.
    struct Case {
        const char* name;
        int gongXian;
        int chengJiu;
        bool canJoin;
    };
    for (const Case& c : {Case{"contribution met, points short", 100, 9, false},
                          Case{"points met, contribution short", 99, 10, false}, Case{"both met", 100, 10, true}}) {
        SCOPED_TRACE(c.name);
        Hold(kGongXian, c.gongXian);
        Hold(kChengJiu, c.chengJiu);
        OpenPostPage();
        EXPECT_EQ(Shown(kPostPage + "/JoinButton/JoinMaskObj"), !c.canJoin);
        Unasked(ProtocolEnum::MsgUpZhiWuLevel);
        Tap(kPostPage + "/JoinButton");
        NetWork::MsgUpZhiWuLevel probe;
        // When the join really was sent, its handler receives this probe, and a failed result
        // keeps the post from being raised.
        probe.Result = Result::Failed;
        EXPECT_EQ(Asked(ProtocolEnum::MsgUpZhiWuLevel, probe), c.canJoin);
        if (!c.canJoin) {
            EXPECT_TRUE(TipShows(DaDianWnd::kCannotJoinTip));
        }
        Tap(kPanel + "/CloseButton");
        app.Seconds(3);  // the tip fades before the next case
    }
}

TEST_F(SectHallTest, GivenThePromotionAsked_WhenTheServerAnswers_ThenSuccessRaisesThePostAndFailureTipsAndKeepsIt) {
    Hold(kGongXian, 100);
    Hold(kChengJiu, 10);
    OpenPostPage();
    Tap(kPostPage + "/JoinButton");
    // The refusal also ends the first request, and the second tap below has to be able to send a
    // new one.
    ResultArrives<NetWork::MsgUpZhiWuLevel>(Result::Failed);
    EXPECT_TRUE(TipShows(DaDianWnd::kJoinFailedTip));
    EXPECT_EQ(Store().CharacterData()->ZhiWu, ZhiWuType::ZaYi);

    // Counts how often the promotion event fires; it is registered only after the refused attempt,
    // so the expected 1 belongs to the success alone.
    struct Promotions {
        int count = 0;
        void On() { ++count; }
    } promotions;
    const CallBack<> heard(&promotions, &Promotions::On);
    EventCenter::AddListener(EventSysType::UpZhiWuLevel, heard);
    Tap(kPostPage + "/JoinButton");
    ResultArrives<NetWork::MsgUpZhiWuLevel>(Result::Success);
    // The listener points at a local object, so it is removed, with the same callback value,
    // before that object goes out of scope.
    EventCenter::RemoveListener(EventSysType::UpZhiWuLevel, heard);
    EXPECT_EQ(promotions.count, 1);
    EXPECT_EQ(Store().CharacterData()->ZhiWu, ZhiWuType::WaiMen);
    EXPECT_EQ(Text(kPostPage + "/ZhiWuNameText"), "外门弟子");
    EXPECT_EQ(Store().GetItemNum(kLingShi), 500) << "the new post's award";
    // 外门弟子 needs 300 and 30: the page shows the new needs.
    EXPECT_FLOAT_EQ(SliderOf(kPostPage + "/GongxianSlider"), 100.0f / 300.0f);
    EXPECT_TRUE(Shown(kPostPage + "/JoinButton/JoinMaskObj"));
}

// ----- achievements -----

TEST_F(SectHallTest, GivenAReachedStep_WhenCollected_ThenTheRewardShowsAndTheRowMovesToTheNextStep) {
    Hold(kChengJiu, 2);
    Count(TaskType::GetLingCaoTimes, 6);
    OpenPostPage();
    // If the tap sent no claim, the marker would swallow the success below and the reward checks
    // would fail.
    Unasked(ProtocolEnum::MsgGetChengJiuAward);
    Tap(Row(0) + "/GetButton");
    ResultArrives<NetWork::MsgGetChengJiuAward>(Result::Success);

    EXPECT_EQ(AwardShown(bot), (std::map<int, int>{{kChengJiu, 10}, {kLingShi, 100}}));
    // The 2 points held at the start plus the step's 10 make 12, which also shows that the reward
    // is added once.
    EXPECT_EQ(Store().GetItemNum(kChengJiu), 12);
    EXPECT_EQ(Store().GetItemNum(kLingShi), 100);
    EXPECT_EQ(Store().GetZongMenMessageData()->ChengJiuOrder.at(TaskType::GetLingCaoTimes), 2);
    EXPECT_EQ(Text(Row(0) + "/TipText"), "勤耕不辍·2");
    EXPECT_TRUE(Shown(Row(0) + "/GetButton/GetButtonMaskObj")) << "6 of 20";
    EXPECT_EQ(Text(kPostPage + "/ChengJiuNumText"), "成就: 12");
    EXPECT_FLOAT_EQ(SliderOf(kPostPage + "/ChengJiuSlider"), 1.0f) << "12 of 10 fills the bar";
}

TEST_F(SectHallTest, GivenAStep_WhenTappedTwiceBeforeTheAnswerOrAfterIt_ThenOnlyOneClaimIsSent) {
    Count(TaskType::GetLingCaoTimes, 5);
    OpenPostPage();
    Tap(Row(0) + "/GetButton");
    // The marker displaces the first claim's listener, so that claim stays unanswered while the
    // second tap is tried, and the probe tells whether the second tap sent anything.
    Unasked(ProtocolEnum::MsgGetChengJiuAward);
    Tap(Row(0) + "/GetButton");
    NetWork::MsgGetChengJiuAward probe;
    probe.Result = Result::Failed;
    EXPECT_FALSE(Asked(ProtocolEnum::MsgGetChengJiuAward, probe)) << "waiting for the first answer";

    // Reopening gives a row that can claim again, which the successful answer below depends on.
    // The record is handed in afresh at step 1, in keeping with no claim having succeeded yet.
    Tap(kPanel + "/CloseButton");
    OpenPostPage();
    Tap(Row(0) + "/GetButton");
    ResultArrives<NetWork::MsgGetChengJiuAward>(Result::Success);
    // The row now stands at step 2, which needs 20 deliveries against the 5 counted, so another
    // tap must not send a claim.
    Unasked(ProtocolEnum::MsgGetChengJiuAward);
    Tap(Row(0) + "/GetButton");
    EXPECT_FALSE(Asked(ProtocolEnum::MsgGetChengJiuAward, probe)) << "the next step is not reached";
}

TEST_F(SectHallTest, GivenAClaim_WhenTheServerRefusesIt_ThenTheTipShowsAndNothingChanges) {
    Count(TaskType::GetLingCaoTimes, 5);
    OpenPostPage();
    Tap(Row(0) + "/GetButton");
    ResultArrives<NetWork::MsgGetChengJiuAward>(Result::Failed);
    EXPECT_TRUE(TipShows(ChengJiuItem::kGetFailedTip));
    // SetUp left the points at 0, so any reward handed out in spite of the refusal would show
    // here.
    EXPECT_EQ(Store().GetItemNum(kChengJiu), 0);
    EXPECT_EQ(Text(Row(0) + "/TipText"), "勤耕不辍·1");
    EXPECT_EQ(Store().GetZongMenMessageData()->ChengJiuOrder.at(TaskType::GetLingCaoTimes), 1);
}

}  // namespace
