// The estate's herb plots, played in the estate scene: the marker of the
// next locked plot feeds its price from the inventory one piece per step
// after the first second, in the price's order, skipping what the player
// lacks; paid in full it unlocks through the server and the next marker
// shows. A visit cut short reports its feed on stepping off, and the next
// visit owes the rest. A player below the condition gives nothing; a
// refusal only writes a log line. Fields plant once their plot unlocks.
#include <gtest/gtest.h>

#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "estate/plot/PlotUnLockItem.h"
#include "estate/production/LingCaoItem.h"
#include "estate/production/LingTianItem.h"
#include "tests/unit/estate/EstateSceneBench.h"

namespace {

using engine::Vec2;
using NetWork::BaseResType;

// Field 1's price: 200 spirit stones, then 20 wood; the condition realm level 3.
constexpr int kStone = 10010001;
// Item ids as the store counts them; on field 1's marker the stones take slot 0 and the wood slot
// 1.
constexpr int kWood = 10040001;
constexpr int kStonePrice = 200;
constexpr int kWoodPrice = 20;
const Vec2 kField1{-6, -8};
// A spot clear of the markers: walkers start here so that no feed runs before a test wants it, and
// return here to step off.
const Vec2 kAway{0, -2};
const char* const kPlots = "MapRoot/LingTianPlots/";

// Each test writes the plots and the inventory into the store first, then enters the estate, moves
// the walker and runs time. A server answer is handed over by hand once the walk has caused its
// request, so the state between request and answer can be checked too.
class PlotUnLockTest : public EstateSceneBench {
protected:
    /// The herb family with `open` fields open and `paid` paid toward the next.
    void GivenHerbPlots(int open, std::map<int, int> paid = {}) {
        // Positions count from zero, so the number of open fields is also the index of the next
        // locked one: with 1 open, the dictionary holds {0: true} and position 1 is the one to be
        // paid for.
        NetWork::PlotData plot;
        plot.ResType = BaseResType::LingCao;
        plot.CurrentUnLockPosition = open;
        for (int i = 0; i < open; ++i) plot.PlotItemLockDic[i] = true;
        plot.ConsumeItemDic = std::move(paid);
        Store().SetPlotData(plot);
    }
    // AddItemNum adds to the count, so the difference is passed to end up at exactly `count`: with
    // 10 held and 50 wanted it adds 40, and a wanted 0 takes everything away.
    void GivenHeld(int item, int count) { Store().AddItemNum(item, count - Store().GetItemNum(item)); }
    YangChengMgr& EnterEstate() { return Enter(NetWork::StayScene::DongFu, kAway); }
    DataSvc& Store() { return *DataSvc::Instance; }
    const NetWork::PlotData& Herbs() { return *Store().GetPlotData(BaseResType::LingCao); }
    // Pieces fed but not yet accepted by the server. They stay apart from ConsumeItemDic, which
    // holds what earlier accepted reports have paid.
    int Fed(int item) { return Store().GetUnLockPlotAddItem(BaseResType::LingCao, item); }
    bool MarkerShown(int position) { return bot.IsActive(kPlots + std::string("Plot") + std::to_string(position)); }
    std::string Owed(int position, int slot) {
        return bot
            .TextOf(kPlots + std::string("Plot") + std::to_string(position) + "/Canvas/Consume" + std::to_string(slot) +
                    "/Consume_Text")
            .value_or("<none>");
    }
    bool SlotShown(int position, int slot) {
        return bot.IsActive(kPlots + std::string("Plot") + std::to_string(position) + "/Canvas/Consume" +
                            std::to_string(slot));
    }
    // Counts the herb nodes anywhere below the field; the comparison adds 1 for a herb and 0 for
    // other nodes. The field must be in the loaded scene, because the found node is used without a
    // check.
    int Plants(int field) {
        int plants = 0;
        app->GetWorld().FindPath("MapRoot/LingTian" + std::to_string(field))->ForEach([&](engine::Node& n) {
            plants += n.Get<LingCaoItem>() != nullptr;
        });
        return plants;
    }
    // Answers the newest unlock request, so the marker must have been paid in full before this is
    // called.
    void ServerAnswersUnLock(NetWork::Result result) {
        NetWork::MsgUnLockPlot reply;
        reply.BaseResType = BaseResType::LingCao;
        reply.Result = result;
        ServerSays(NetWork::ProtocolEnum::MsgUnLockPlot, reply);
    }
    // Answers the feed report that stepping off a marker sends; on success the store moves the fed
    // pieces into ConsumeItemDic.
    void ServerAnswersFeed(NetWork::Result result) {
        NetWork::MsgUnLockConsumePlot reply;
        reply.BaseResType = BaseResType::LingCao;
        reply.Result = result;
        ServerSays(NetWork::ProtocolEnum::MsgUnLockConsumePlot, reply);
    }
};

TEST_F(PlotUnLockTest, GivenTheNextPlot_WhenEntered_ThenOnlyItsMarkerShowsWhatIsStillOwedAndItsCondition) {
    // 150 of 200 stones leave 50 owed. Wood has no entry at all, which counts as nothing paid, so
    // its full 20 are owed.
    GivenHerbPlots(1, {{kStone, 150}});
    EnterEstate();
    EXPECT_FALSE(MarkerShown(0));
    EXPECT_TRUE(MarkerShown(1));
    EXPECT_FALSE(MarkerShown(2));
    EXPECT_EQ(Owed(1, 0), "50") << "the price less what is paid";
    EXPECT_EQ(Owed(1, 1), std::to_string(kWoodPrice));
    EXPECT_EQ(bot.TextOf(std::string(kPlots) + "Plot1/Canvas/UnLockContidionText").value_or(""),
              StringTools::LevelToString(3) + "解锁");
}

TEST_F(PlotUnLockTest,
       GivenEnoughHeld_WhenStoodOn_ThenOnePieceGoesPerStepAfterASecondInThePricesOrderAndThePlotUnlocks) {
    // Two pieces of each are left to pay, so four steps finish the price and the change from
    // stones to wood falls inside the test.
    GivenHerbPlots(1, {{kStone, kStonePrice - 2}, {kWood, kWoodPrice - 2}});
    GivenHeld(kStone, 50);
    GivenHeld(kWood, 50);
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    app.Seconds(0.9);
    EXPECT_EQ(Store().GetItemNum(kStone), 50) << "nothing during the first second";

    // Past the second, one piece a step (a step of 0.02 s is past the 0.01 s pace).
    ASSERT_TRUE(bot.Until([&] { return Fed(kStone) > 0; }, 0.2));
    // Until stops at the first frame that shows a feed, so a second piece here would mean that one
    // step took more than one.
    EXPECT_EQ(Fed(kStone), 1);
    EXPECT_EQ(Fed(kWood), 0) << "the stones come first";
    EXPECT_EQ(Owed(1, 0), "1");
    // The marker hides as soon as the last wood is fed, before any answer: 50 held less the 2 owed
    // leaves 48 of each.
    ASSERT_TRUE(bot.Until([&] { return !MarkerShown(1); }, 1));
    EXPECT_EQ(Store().GetItemNum(kStone), 48);
    EXPECT_EQ(Store().GetItemNum(kWood), 48);
    EXPECT_EQ(Plants(1), 0) << "the field waits for the server";

    ServerAnswersUnLock(NetWork::Result::Success);
    app.Frames(1);
    // The open position moves from 1 to 2 and the paid amounts are emptied, so nothing paid for
    // plot 1 counts toward plot 2.
    EXPECT_EQ(Herbs().CurrentUnLockPosition, 2);
    EXPECT_TRUE(Herbs().ConsumeItemDic.empty());
    EXPECT_EQ(Fed(kStone), 0) << "the unlock took the visit's feed";
    EXPECT_TRUE(MarkerShown(2)) << "the next plot's marker";
    EXPECT_EQ(Plants(1), 16);
    ServerAnswersFeed(NetWork::Result::Success);  // the yes to a feed report, had the hidden marker sent one
    app.Frames(1);
    EXPECT_TRUE(Herbs().ConsumeItemDic.empty()) << "a marker hidden under the walker reports no feed";
}

TEST_F(PlotUnLockTest, GivenNoStonesHeld_WhenStoodOn_ThenTheWoodIsFedAndThePlotStaysLocked) {
    GivenHerbPlots(1, {{kStone, kStonePrice - 2}, {kWood, kWoodPrice - 2}});
    GivenHeld(kStone, 0);
    GivenHeld(kWood, 50);
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    // One second of waiting leaves about another for feeding, some 50 steps of 0.02 s. Only 2 wood
    // are owed, so the feed has to stop at the price and not at the end of the stock.
    app.Seconds(2);
    EXPECT_EQ(Fed(kStone), 0);
    EXPECT_EQ(Fed(kWood), 2);
    EXPECT_EQ(Store().GetItemNum(kWood), 48) << "no more than is owed";
    // A slot hides when its own item is paid, the whole marker only when every item is.
    EXPECT_FALSE(SlotShown(1, 1)) << "the wood is paid";
    EXPECT_TRUE(MarkerShown(1)) << "the stones are not";
    EXPECT_EQ(Herbs().CurrentUnLockPosition, 1);
}

TEST_F(PlotUnLockTest, GivenAVisitCutShort_WhenSteppingOff_ThenItsFeedIsReportedAndTheNextVisitOwesTheRest) {
    // The wood is paid already, so the single stone held is all this visit can give and the plot
    // must stay one stone short.
    GivenHerbPlots(1, {{kStone, kStonePrice - 2}, {kWood, kWoodPrice}});
    GivenHeld(kStone, 1);  // one of the two owed
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    app.Seconds(1.5);
    EXPECT_EQ(Fed(kStone), 1);
    EXPECT_EQ(Owed(1, 0), "1");
    // Leaving the marker sends the report. The feed is not cleared at that moment, or a refusal
    // would lose it.
    PutWalker(mgr, kAway);
    EXPECT_EQ(Fed(kStone), 1) << "kept until the server takes it";

    ServerAnswersFeed(NetWork::Result::Success);
    app.Frames(1);
    // 198 paid before and 1 fed now make 199; the wood stays at its earlier 20, since none was
    // fed.
    EXPECT_EQ(Herbs().ConsumeItemDic.at(kStone), kStonePrice - 1) << "the report carried the one stone fed";
    EXPECT_EQ(Herbs().ConsumeItemDic.at(kWood), kWoodPrice) << "and nothing else";
    EXPECT_EQ(Fed(kStone), 0);

    // Loading the scene again builds the marker from the store, so the 1 owed comes from 200 less
    // the 199 recorded there.
    EnterEstate();  // the next visit, as after a scene change
    EXPECT_EQ(Owed(1, 0), "1");
    EXPECT_EQ(Store().GetItemNum(kStone), 0);
}

TEST_F(PlotUnLockTest, GivenTheServerRefusesTheFeed_WhenSteppingOff_ThenALogLineIsWrittenAndTheItemsStayTaken) {
    GivenHerbPlots(1);
    GivenHeld(kStone, 50);
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    // Only about 0.1 s lies past the waiting second, so a few stones go and the price stays far
    // from paid. The exact number hangs on the frame timing, so it is read below and not assumed.
    app.Seconds(1.1);
    PutWalker(mgr, kAway);
    const int fed = Fed(kStone);
    ASSERT_GT(fed, 0);
    // Opened before the answer is handed over, so that the line the refusal writes falls within
    // the capture.
    engine::LogCapture log;
    ServerAnswersFeed(NetWork::Result::Failed);
    app.Frames(1);
    EXPECT_TRUE(log.Contains("修复建筑添加道具失败了", engine::LogLevel::Error));
    // A refusal gives no stones back: they are gone from the inventory, not booked as paid, and
    // still counted as fed.
    EXPECT_EQ(Store().GetItemNum(kStone), 50 - fed);
    EXPECT_TRUE(Herbs().ConsumeItemDic.empty());
    EXPECT_EQ(Fed(kStone), fed) << "the feed waits for a later report";
}

TEST_F(PlotUnLockTest, GivenTheServerRefusesTheUnlock_ThenALogLineIsWrittenAndThePlotStaysLocked) {
    // With the whole price recorded as paid, the marker asks for the unlock without taking any
    // item, which leaves the refusal as the only thing tested.
    GivenHerbPlots(1, {{kStone, kStonePrice}, {kWood, kWoodPrice}});
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    app.Seconds(1.1);
    ASSERT_FALSE(MarkerShown(1)) << "paid already: the first step unlocks";
    engine::LogCapture log;
    ServerAnswersUnLock(NetWork::Result::Failed);
    app.Frames(1);
    EXPECT_TRUE(log.Contains("解锁地块失败了", engine::LogLevel::Error));
    // The marker hid on asking, but the record and the field change only on a yes.
    EXPECT_EQ(Herbs().CurrentUnLockPosition, 1);
    EXPECT_EQ(Plants(1), 0);
}

TEST_F(PlotUnLockTest, GivenAPlayerBelowTheCondition_WhenStoodOn_ThenNothingIsTaken) {
    GivenHerbPlots(1);
    GivenHeld(kStone, 50);
    Store().CharacterData()->Level = 2;  // field 1 wants realm level 3
    const YangChengMgr& mgr = EnterEstate();
    PutWalker(mgr, kField1);
    // Two seconds past the wait, long enough for many pieces to go if the condition did not hold
    // the feed back.
    app.Seconds(3);
    EXPECT_EQ(Store().GetItemNum(kStone), 50);
    EXPECT_EQ(Fed(kStone), 0);
    EXPECT_TRUE(MarkerShown(1));
}

TEST_F(PlotUnLockTest, GivenTheLastPlotPaid_WhenItUnlocks_ThenNoMarkerShows) {
    // Field 3's full price is recorded as paid, so standing on its marker goes straight to the
    // unlock request.
    GivenHerbPlots(3, {{kStone, 800}, {10000011, 50}});
    Store().CharacterData()->ZhiWu = NetWork::ZhiWuType::WaiMen;  // field 3 wants sect rank 2
    const YangChengMgr& mgr = EnterEstate();
    ASSERT_TRUE(MarkerShown(3));
    PutWalker(mgr, {-2, -8});
    app.Seconds(1.1);
    ServerAnswersUnLock(NetWork::Result::Success);
    app.Frames(1);
    // Position 4 is one past the last field, 3, so no marker matches it and all four stay hidden.
    EXPECT_EQ(Herbs().CurrentUnLockPosition, 4);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(MarkerShown(i)) << i;
    EXPECT_EQ(Plants(3), 16);
}

TEST_F(PlotUnLockTest, GivenALockedField_ThenItStaysEmptyUntilTheHerbPlotsUnlockEventOpensIt) {
    GivenHerbPlots(1);
    EnterEstate();
    EXPECT_EQ(Plants(0), 16);
    EXPECT_EQ(Plants(1), 0);
    EXPECT_TRUE(bot.IsActive("MapRoot/LingTian1/LockObj"));
    EXPECT_EQ(bot.TextOf("MapRoot/LingTian2/LockObj/Canvas/LingMuText").value_or(""), "灵木 50")
        << "a field further on";
    EXPECT_EQ(bot.TextOf("MapRoot/LingTian1/LockObj/Canvas/LingMuText").value_or("?"), "")
        << "the next field's price is on its marker";

    // This writes the store only and broadcasts nothing, so field 1 is open on record but still
    // bare until the event below arrives.
    GivenHerbPlots(2);
    EventCenter::Broadcast(EventSysType::UnLockPlot, BaseResType::LingMu);
    EXPECT_EQ(Plants(1), 0) << "another family's unlock";
    EventCenter::Broadcast(EventSysType::UnLockPlot, BaseResType::LingCao);
    EXPECT_EQ(Plants(1), 16);
    EXPECT_FALSE(bot.IsActive("MapRoot/LingTian1/LockObj"));
    // The same event again, with fields 0 and 1 both open: planting without a check would raise
    // each from 16 herbs to 32.
    EventCenter::Broadcast(EventSysType::UnLockPlot, BaseResType::LingCao);
    EXPECT_EQ(Plants(0), 16) << "a planted field is planted once";
}

}  // namespace
