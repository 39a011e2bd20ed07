// The common pop-ups as a player uses them: the confirm dialog, the reward
// list, the error log, the tip panel, the building panel, level lines.
#include "tests/unit/shell/ShellTestSupport.h"

#include <map>
#include <string>

#include "base/core/PathDefine.h"
#include "res/ResSvc.h"
#include "shell/item/ItemGroup.h"
#include "shell/item/LogErrorItem.h"
#include "shell/item/UpDescriptionItem.h"
#include "shell/window/BaseWnd.h"
#include "shell/window/LogErrorWnd.h"
#include "shell/window/TipWnd.h"

namespace {

using shelltest::kPopup;

// The paths all hang under the popup layer of the boot scene. kRewards is built from kGetItem, so
// it has to stay below it: constants in one file are initialised in the order they are written,
// and an earlier kRewards would read a string that does not exist yet.
const std::string kMakeSure = std::string(kPopup) + "MakeSureWnd";
const std::string kGetItem = std::string(kPopup) + "GetItemWnd";
const std::string kRewards = kGetItem + "/Panel/List/Viewport/ContentObj";
const std::string kLog = std::string(kPopup) + "LogErrorWnd";
const std::string kTip = std::string(kPopup) + "TipWnd";
const std::string kBase = std::string(kPopup) + "BaseWnd";

// Each test opens its window through GameRoot or the window itself, lets one frame pass, and then
// reads texts and visibility by node path. Taps go through the bot, so a control that is covered
// or inactive fails the test instead of being called directly.
class PopUpWndTest : public shelltest::BootTest {
protected:
    /// The mask lies under the panel: a player taps it above the panel.
    void TapOutsideThePanel() {
        // On the default 540 x 960 surface this is the middle column, 20 pixels inside the edge. A
        // fixture with another surface size, or a panel that reaches this height, needs another
        // point.
        bot.ClickAt({270, 940});
    }
};

TEST_F(PopUpWndTest, ConfirmRunsTheActionOnceAndOnlyOnConfirm) {
    int runs = 0;
    // Every call hands over a fresh action that counts into the same runs, so an action surviving
    // from an earlier opening would show up in the count.
    auto open = [&] { GameRoot::SetMakeSureWndStage("确定要出售这件装备吗？", [&] { ++runs; }, true); };
    for (const char* closer : {"close button", "mask"}) {
        open();
        app.Frames(1);
        EXPECT_EQ(TextAt(kMakeSure + "/Panel/TipText"), "确定要出售这件装备吗？");
        // One side has to be a std::string: comparing two const char* would compare addresses, not
        // the words.
        if (closer == std::string("mask")) TapOutsideThePanel();
        else ASSERT_TRUE(bot.Click(kMakeSure + "/Panel/CloseButton"));
        EXPECT_FALSE(Shown(kMakeSure)) << closer;
        EXPECT_EQ(runs, 0) << closer << " drops the action";
    }
    open();
    app.Frames(1);
    ASSERT_TRUE(bot.Click(kMakeSure + "/Panel/MakeSureButton"));
    EXPECT_FALSE(Shown(kMakeSure));
    // One, not three: the dialog has been opened three times by now, and the actions of the two
    // dismissed rounds must not run along with the confirmed one.
    EXPECT_EQ(runs, 1);
    GameRoot::SetMakeSureWndStage("", nullptr, false);
    EXPECT_EQ(runs, 1) << "closing through the root never runs it";
}

TEST_F(PopUpWndTest, RewardListShowsEachGainAndHidesTheSurplusOfAnEarlierOne) {
    // The gains are given out of order on purpose. Sorted by id they become 10030001 (3 pieces),
    // 10050001 (1) and 10050002 (12), which is why cell 1 below shows "1" and cell 2 shows "12".
    GameRoot::ShowAwart({{10050001, 1}, {10050002, 12}, {10030001, 3}});
    app.Frames(1);
    engine::Node* list = Find(kRewards);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ChildCount(), 3u);
    // Kept to compare addresses after the next reward: the same node has to come back, not a new
    // one with equal contents.
    engine::Node* first = list->Child(0);
    auto cell = [&](size_t i) { return list->Child(i)->Get<ItemGroup>(); };
    EXPECT_EQ(cell(0)->m_ItemID, 10030001) << "in the map's order";
    EXPECT_EQ(cell(2)->m_ItemID, 10050002);
    EXPECT_EQ(cell(1)->ItemNumText->GetText(), "1") << "a gain of one still shows its number";
    EXPECT_TRUE(cell(1)->ItemNumText->node().ActiveInHierarchy());
    EXPECT_EQ(cell(2)->ItemNumText->GetText(), "12");

    // One gain against three existing cells: cell 0 is filled again, and cells 1 and 2 are
    // switched off but stay in the list.
    GameRoot::ShowAwart({{10060001, 5}});
    app.Frames(1);
    EXPECT_EQ(list->ChildCount(), 3u) << "entries are never destroyed";
    EXPECT_EQ(list->Child(0), first) << "the first cell is reused";
    EXPECT_TRUE(list->Child(0)->ActiveSelf());
    EXPECT_FALSE(list->Child(1)->ActiveSelf());
    EXPECT_FALSE(list->Child(2)->ActiveSelf());

    // Four gains against three cells, two of them hidden: the hidden ones have to be switched on
    // again and just one new cell is added, 3 + 1 = 4.
    GameRoot::ShowAwart({{10050001, 1}, {10050002, 2}, {10030001, 3}, {10060001, 4}});
    app.Frames(1);
    EXPECT_EQ(list->ChildCount(), 4u) << "the list grows";
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(list->Child(i)->ActiveSelf()) << i;

    TapOutsideThePanel();
    EXPECT_FALSE(Shown(kGetItem));
}

TEST_F(PopUpWndTest, ErrorLogListsEveryEntryOldestFirst) {
    std::tm first{};
    // std::tm counts years from 1900 and months from 0, so 127 and 0 stand for January 2027. The
    // window has to add both offsets back to print 2027/1.
    first.tm_year = 127;
    first.tm_mon = 0;
    first.tm_mday = 3;
    first.tm_hour = 9;
    first.tm_min = 5;
    first.tm_sec = 7;
    std::tm second = first;
    second.tm_hour = 21;
    // Both entries are in the store before the window opens, and the list is expected in the order
    // they were added.
    Data().AddLogErrorData({first, "背包", "物品数据为空"});
    Data().AddLogErrorData({second, "商店", "购买失败"});
    GameRoot::Instance->logErrorWnd->SetWndState(true);
    app.Frames(1);
    engine::Node* list = Find(kLog + "/Panel/List/Viewport/ContentObj");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ChildCount(), 2u);
    auto line = [&](size_t i) { return list->Child(i)->Get<LogErrorItem>()->LogErrorText->GetText(); };
    // Month, day and hour are printed without a leading zero, minutes and seconds with two digits:
    // 9, 5, 7 becomes 9:05:07. Each entry ends with a line break.
    EXPECT_EQ(line(0), "[时间] : 2027/1/3 9:05:07\n[模块] : 背包\n[触发条件] : 物品数据为空\n");
    EXPECT_EQ(line(1), "[时间] : 2027/1/3 21:05:07\n[模块] : 商店\n[触发条件] : 购买失败\n");
    TapOutsideThePanel();
    EXPECT_FALSE(Shown(kLog));
}

TEST_F(PopUpWndTest, TipPanelRunsItsContinuationOnceThenHides) {
    TipWnd& tip = *GameRoot::Instance->tipWnd;
    // Opening the window alone shows no tip; ShowTips brings the panel up with its texts.
    tip.SetWndState(true);
    EXPECT_FALSE(Shown(kTip + "/TipPanel/MessageText")) << "hidden on open";
    int runs = 0;
    tip.ShowTips([&] { ++runs; }, "灵田已可收获", "第一块灵田");
    app.Frames(1);
    EXPECT_TRUE(Shown(kTip + "/TipPanel"));
    EXPECT_EQ(TextAt(kTip + "/TipPanel/TipText"), "灵田已可收获");
    EXPECT_EQ(TextAt(kTip + "/TipPanel/MessageText"), "第一块灵田");
    ASSERT_TRUE(bot.Click(kTip + "/TipPanel/NextButton"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(Shown(kTip + "/TipPanel"));

    // Adding 10 instead of 1 tells the two continuations apart: 1 + 10 = 11, while a first one
    // left in place and run again would give 12.
    tip.ShowTips([&] { runs += 10; }, "再来一次", "");
    app.Frames(1);
    ASSERT_TRUE(bot.Click(kTip + "/TipPanel/CloseButton"));
    EXPECT_EQ(runs, 11) << "close runs the continuation too";
}

TEST_F(PopUpWndTest, BuildingPanelNamesTheUpgradePage) {
    BaseWnd& panel = On<BaseWnd>(kBase);
    panel.SetWndState(true);
    app.Frames(1);
    // This toggle comes first, while the tip is still empty. After the upgrade page the text would
    // be filled, and an empty tip could no longer show that this toggle writes nothing.
    ASSERT_TRUE(bot.Click(kBase + "/Panel/ProductionToggle"));
    EXPECT_EQ(TextAt(kBase + "/Panel/TipText"), "") << "production changes nothing";
    ASSERT_TRUE(bot.Click(kBase + "/Panel/UpBuildingToggle"));
    EXPECT_EQ(TextAt(kBase + "/Panel/TipText"), "建筑升级");
    ASSERT_TRUE(bot.Click(kBase + "/Panel/CloseButton"));
    EXPECT_FALSE(Shown(kBase));
}

TEST_F(PopUpWndTest, LevelLineIsReachedFromItsLevelOn) {
    engine::Node* line =
        ResSvc::Instance->LoadTemplate(PathDefine::UpDescriptionItem, true, Find("GameRoot/Canvas/Function"));
    ASSERT_NE(line, nullptr);
    // The path is asked from the new node, so the checks below do not depend on the name the
    // loaded template gets.
    const std::string path = line->Path();
    struct Case { int level, dataLevel; bool reached; };
    // The line belongs to level 3. Level 2 is below it, 3 is the boundary and already counts as
    // reached, and 5 lies past it.
    for (const Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 5, true}}) {
        // The same line is filled three times, so Init has to set the mask and both lock pictures
        // anew each time; the lock is shown exactly when the other two are not.
        line->Get<UpDescriptionItem>()->Init(c.level, "灵田产量提升", c.dataLevel);
        SCOPED_TRACE(c.dataLevel);
        EXPECT_EQ(Shown(path + "/GreenMaskObj"), c.reached);
        EXPECT_EQ(Shown(path + "/UnLockObj"), c.reached);
        EXPECT_EQ(Shown(path + "/LockObj"), !c.reached);
        EXPECT_EQ(TextAt(path + "/LevelText"), "3级");
        EXPECT_EQ(TextAt(path + "/DescriptionText"), "灵田产量提升");
    }
}

}  // namespace
