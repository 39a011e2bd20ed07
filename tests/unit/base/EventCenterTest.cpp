/*
 * Exercises the process-wide event table behind EventCenter's static functions. The first callback
 * added to an event fixes its argument types; later adds, removals and broadcasts must match them
 * exactly or an EventCenterError is thrown. Removing the last listener drops the entry, and with
 * it the type. Listeners write into the fixture's list, so a test compares who was called, in
 * which order and with what. Error texts are compared in full, which makes their wording part of
 * what is tested.
 */
#include "base/events/EventCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Stand-ins for the payload types of other subsystems.
namespace stand_in {
// These type names appear in expected error texts, for example "CallBack<stand_in::ResType>", so
// renaming the namespace or the enum changes what the tests must expect.
enum class ResType { Wood = 1, Stone = 2 };
struct Task {
    int id = 0;
};
struct SceneObject {};
}  // namespace stand_in

namespace {

class EventCenterTest : public ::testing::Test {
protected:
    // The table is static and keeps pointers to listeners that are locals of a test. Clearing it
    // on both sides stops a registration from reaching the next test, where its target would no
    // longer exist.
    void SetUp() override { EventCenter::Clear(); }
    void TearDown() override { EventCenter::Clear(); }

    std::vector<std::string> calls;
};

// Offers methods of different signatures, so one object can be registered as CallBack<> or as
// CallBack<int>. It borrows the list, which belongs to the fixture and outlives the listener.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnEvent() { calls->push_back(name); }
    void OnItem(int itemId) { calls->push_back(name + ":" + std::to_string(itemId)); }
    // Throws without recording anything, so a failing listener leaves no entry of its own in the
    // list.
    void OnFail() { throw std::runtime_error(name + " failed"); }
};

// Expects `action` to throw an EventCenterError with exactly `text`.
template <typename Action>
void ExpectEventError(Action action, const std::string& text) {
    // Another exception type is not caught here and fails the test through GoogleTest. If the
    // action returns normally, the line after it reports the missing error.
    try {
        action();
        ADD_FAILURE() << "no EventCenterError, expected: " << text;
    } catch (const EventCenterError& error) {
        EXPECT_EQ(error.what(), text);
    }
}

}  // namespace

TEST_F(EventCenterTest, GivenListenersWhenBroadcastThenEachCalledInAddedOrderWithArguments) {
    Listener first{&calls, "first"};
    Listener second{&calls, "second"};
    EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(&first, &Listener::OnItem));
    EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(&second, &Listener::OnItem));
    // The argument types are deduced from the call: 1001 is an int, which matches the
    // CallBack<int> registered above.
    EventCenter::Broadcast(EventSysType::ChangeItemNum, 1001);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1001", "second:1001"}));
}

TEST_F(EventCenterTest, GivenNoListenerWhenBroadcastThenNothingHappens) {
    // An event without an entry has no type to check against, so a broadcast with or without
    // arguments simply returns.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventSysType::ChangeEnergy));
    EXPECT_NO_THROW(EventCenter::Broadcast(EventSysType::ChangeItemNum, 5));
}

TEST_F(EventCenterTest, GivenNoArgumentListenerWhenAddingIntListenerThenRefusedAndNothingRegistered) {
    Listener listener{&calls, "l"};
    // This first add sets the event's type to CallBack without arguments, so the CallBack<int>
    // below is refused. The message names the registered type first and the offered one second.
    EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<>(&listener, &Listener::OnEvent));
    ExpectEventError(
        [&] { EventCenter::AddListener(EventSysType::ChangeItemNum, CallBack<int>(&listener, &Listener::OnItem)); },
        "尝试为事件ChangeItemNum添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBack<int>");
    // The original listener still answers a broadcast without arguments, which shows that the
    // refused add changed neither the list nor the type.
    EventCenter::Broadcast(EventSysType::ChangeItemNum);
    EXPECT_EQ(calls, std::vector<std::string>{"l"});
    ExpectEventError([] { EventCenter::Broadcast(EventSysType::ChangeItemNum, 3); },
                     "广播事件错误：事件ChangeItemNum对应委托具有不同的类型");
}

TEST_F(EventCenterTest, GivenEventNeverListenedWhenRemovingThenMissingEventError) {
    Listener listener{&calls, "l"};
    // Unlike a broadcast, a removal treats a missing entry as an error.
    ExpectEventError(
        [&] { EventCenter::RemoveListener(EventSysType::ChangeEnergy, CallBack<>(&listener, &Listener::OnEvent)); },
        "移除监听错误：没有事件码ChangeEnergy");
}

TEST_F(EventCenterTest, GivenEmptyEntryWhenRemovingOrBroadcastingThenErrors) {
    // Adding an empty CallBack creates an entry that holds nothing, which differs from having no
    // entry. Removal then reports a missing delegate rather than a missing event code, and a
    // broadcast throws although its argument list fits.
    EventCenter::AddListener(EventSysType::ShopBuyItem, CallBack<>{});
    Listener listener{&calls, "l"};
    ExpectEventError(
        [&] { EventCenter::RemoveListener(EventSysType::ShopBuyItem, CallBack<>(&listener, &Listener::OnEvent)); },
        "移除监听错误：事件ShopBuyItem没有对应的委托");
    ExpectEventError([] { EventCenter::Broadcast(EventSysType::ShopBuyItem); },
                     "广播事件错误：事件ShopBuyItem对应委托具有不同的类型");
}

TEST_F(EventCenterTest, GivenOtherTypeListenerWhenRemovingThenTypeErrorAndListenerKept) {
    Listener listener{&calls, "l"};
    EventCenter::AddListener(EventSysType::BuildingOnClick, CallBack<int>(&listener, &Listener::OnItem));
    // The type is checked before the listener is searched for, so this is an error and not a
    // removal that finds nothing. The message gives the registered type first, then the one to be
    // removed.
    ExpectEventError(
        [&] { EventCenter::RemoveListener(EventSysType::BuildingOnClick, CallBack<>(&listener, &Listener::OnEvent)); },
        "移除监听错误：尝试为事件BuildingOnClick移除不同类型的委托，当前委托类型为CallBack<int>，要移除的委托类型为CallBack");
    EventCenter::Broadcast(EventSysType::BuildingOnClick, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"l:2"});
}

TEST_F(EventCenterTest, GivenListenerAddedTwiceWhenRemovedThenLastOccurrenceGoes) {
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(&b, &Listener::OnEvent));
    EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(&a, &Listener::OnEvent));
    // The list is a, b, a before this call and a, b after it. Had the first match been taken, the
    // broadcast would give b, a.
    EventCenter::RemoveListener(EventSysType::ChangeLevel, CallBack<>(&a, &Listener::OnEvent));
    EventCenter::Broadcast(EventSysType::ChangeLevel);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventCenterTest, GivenCallBackNotRegisteredWhenRemovedThenListenersUnchanged) {
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    EventCenter::AddListener(EventSysType::ChangeLevel, CallBack<>(&a, &Listener::OnEvent));
    // The type matches but the target differs, so nothing is found: no error is thrown and the
    // list stays as it was.
    EventCenter::RemoveListener(EventSysType::ChangeLevel, CallBack<>(&b, &Listener::OnEvent));
    EventCenter::Broadcast(EventSysType::ChangeLevel);
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventCenterTest, GivenLastListenerRemovedThenEntryGoneAndAnyTypeMayListen) {
    Listener listener{&calls, "l"};
    const CallBack<> onEvent(&listener, &Listener::OnEvent);
    EventCenter::AddListener(EventSysType::DuanZaoOver, onEvent);
    EventCenter::RemoveListener(EventSysType::DuanZaoOver, onEvent);
    // The int argument would clash with the earlier CallBack<> if the entry were still there. That
    // it passes quietly shows the whole entry went with its last listener, as does the
    // missing-event error below.
    EXPECT_NO_THROW(EventCenter::Broadcast(EventSysType::DuanZaoOver, 1));
    ExpectEventError([&] { EventCenter::RemoveListener(EventSysType::DuanZaoOver, onEvent); },
                     "移除监听错误：没有事件码DuanZaoOver");
    // With the entry gone, the event accepts a listener of another type.
    EventCenter::AddListener(EventSysType::DuanZaoOver, CallBack<int>(&listener, &Listener::OnItem));
    EventCenter::Broadcast(EventSysType::DuanZaoOver, 4);
    EXPECT_EQ(calls, std::vector<std::string>{"l:4"});
}

TEST_F(EventCenterTest, GivenListenersWhenBroadcastWithOtherArgumentTypesThenBroadcastError) {
    Listener listener{&calls, "l"};
    EventCenter::AddListener(EventSysType::GetXuanShangTask, CallBack<int>(&listener, &Listener::OnItem));
    const std::string error = "广播事件错误：事件GetXuanShangTask对应委托具有不同的类型";
    ExpectEventError([] { EventCenter::Broadcast(EventSysType::GetXuanShangTask); }, error);
    // 2L is a long, and no conversion to the registered int is tried. Callers must therefore pass
    // exactly the types the listeners were registered with.
    ExpectEventError([] { EventCenter::Broadcast(EventSysType::GetXuanShangTask, 2L); }, error);
    ExpectEventError([] { EventCenter::Broadcast(EventSysType::GetXuanShangTask, 2, 3); }, error);
    // The type check comes before any call, so a refused broadcast leaves no partial effects.
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, GivenFailingListenerWhenBroadcastThenErrorReachesCallerAndLaterListenersSkipped) {
    Listener first{&calls, "first"};
    Listener failing{&calls, "failing"};
    Listener last{&calls, "last"};
    EventCenter::AddListener(EventSysType::ChangeEnergy, CallBack<>(&first, &Listener::OnEvent));
    EventCenter::AddListener(EventSysType::ChangeEnergy, CallBack<>(&failing, &Listener::OnFail));
    EventCenter::AddListener(EventSysType::ChangeEnergy, CallBack<>(&last, &Listener::OnEvent));
    // The exception leaves Broadcast unchanged instead of being wrapped in an EventCenterError.
    // The first listener has already run by then, and the one after the failing listener is not
    // reached.
    EXPECT_THROW(EventCenter::Broadcast(EventSysType::ChangeEnergy), std::runtime_error);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

namespace {

// Removes `victim`'s listener and adds `late` when called.
struct Remover {
    Listener* victim;
    Listener* late;
    // Builds a fresh CallBack for the victim; removal finds the registered one because equality
    // goes by target and method. The remover itself stays registered, so the entry is not emptied
    // while it is being broadcast.
    void OnEvent() {
        EventCenter::RemoveListener(EventSysType::StartBattle, CallBack<>(victim, &Listener::OnEvent));
        EventCenter::AddListener(EventSysType::StartBattle, CallBack<>(late, &Listener::OnEvent));
    }
};

}  // namespace

TEST_F(EventCenterTest, GivenListenerChangingListenersWhenBroadcastThenRemovedSkippedAndAddedWaitsForNextBroadcast) {
    Listener victim{&calls, "victim"};
    Listener late{&calls, "late"};
    Remover remover{&victim, &late};
    EventCenter::AddListener(EventSysType::StartBattle, CallBack<>(&remover, &Remover::OnEvent));
    EventCenter::AddListener(EventSysType::StartBattle, CallBack<>(&victim, &Listener::OnEvent));
    // The list starts as remover, victim. The remover runs first, takes out the victim before its
    // turn and adds `late`, which is not called in the round already under way. Neither records
    // anything, so the list of calls stays empty.
    EventCenter::Broadcast(EventSysType::StartBattle);
    EXPECT_TRUE(calls.empty());
    // Without this, the second broadcast would run the remover again and register `late` a second
    // time.
    EventCenter::RemoveListener(EventSysType::StartBattle, CallBack<>(&remover, &Remover::OnEvent));
    EventCenter::Broadcast(EventSysType::StartBattle);
    EXPECT_EQ(calls, std::vector<std::string>{"late"});
}

namespace {

struct PayloadListener {
    std::vector<std::string>* calls;
    // Class types arrive by const reference here, while the CallBack that wraps this method lists
    // them as plain value types.
    void OnAll(const std::map<int, int>& items, const std::vector<int>& ids, stand_in::ResType type,
               const stand_in::Task& task, stand_in::SceneObject* object) {
        // Joins one fact from each argument, in parameter order, so a swapped or lost payload
        // changes the text. The call to at throws if key 1001 did not arrive.
        calls->push_back(std::to_string(items.at(1001)) + "," + std::to_string(ids.size()) + "," +
                         std::to_string(static_cast<int>(type)) + "," + std::to_string(task.id) + "," +
                         (object != nullptr ? "object" : "null"));
    }
    void OnRes(stand_in::ResType type) { calls->push_back(std::to_string(static_cast<int>(type))); }
};

}  // namespace

TEST_F(EventCenterTest, GivenFiveArgumentListenerWhenBroadcastThenAllPayloadsArrive) {
    PayloadListener listener{&calls};
    using AllPayloads = CallBack<std::map<int, int>, std::vector<int>, stand_in::ResType, stand_in::Task, stand_in::SceneObject*>;
    EventCenter::AddListener(EventSysType::DuanZaoSuccess, AllPayloads(&listener, &PayloadListener::OnAll));
    stand_in::SceneObject object;
    // Traced through OnAll: the map holds 3 under 1001, the vector has 2 elements, Stone is 2, the
    // task id is 42 and the pointer is not null, giving "3,2,2,42,object".
    EventCenter::Broadcast(EventSysType::DuanZaoSuccess, std::map<int, int>{{1001, 3}}, std::vector<int>{7, 8},
                           stand_in::ResType::Stone, stand_in::Task{42}, &object);
    EXPECT_EQ(calls, std::vector<std::string>{"3,2,2,42,object"});
}

TEST_F(EventCenterTest, GivenPayloadTypesWhenTypesMixedThenErrorNamesBothTypes) {
    PayloadListener listener{&calls};
    EventCenter::AddListener(EventSysType::UnLockPlot, CallBack<stand_in::ResType>(&listener, &PayloadListener::OnRes));
    ExpectEventError(
        [&] {
            // The captureless lambda is cast to a plain function pointer, the form in which a free
            // function is passed to CallBack. Its parameter is a const reference, although the
            // CallBack type names the bare map.
            EventCenter::AddListener(EventSysType::UnLockPlot,
                                     CallBack<std::map<int, int>>(static_cast<void (*)(const std::map<int, int>&)>(
                                         [](const std::map<int, int>&) {})));
        },
        "尝试为事件UnLockPlot添加不同类型的委托，当前事件所对应的委托是CallBack<stand_in::ResType>，"
        "要添加的委托类型为CallBack<std::map<int, int>>");
    // The enum listener survives the refused add and receives Wood, whose value is 1.
    EventCenter::Broadcast(EventSysType::UnLockPlot, stand_in::ResType::Wood);
    EXPECT_EQ(calls, std::vector<std::string>{"1"});
}

TEST(EventSysTypeTest, GivenEveryEventWhenNamedThenMemberNameAndValueMatch) {
    // Pairs each listed event with its number and its name, so renumbering or renaming one of them
    // fails here. The list is kept by hand: a new event needs its own row to be checked.
    const std::vector<std::pair<EventSysType, std::pair<int, std::string>>> events = {
        {EventSysType::PingOutTime, {1, "PingOutTime"}},
        {EventSysType::LoginSuccess, {1000, "LoginSuccess"}},
        {EventSysType::ChangeItemNum, {1001, "ChangeItemNum"}},
        {EventSysType::ChangeEnergy, {1002, "ChangeEnergy"}},
        {EventSysType::ChangeLevel, {1003, "ChangeLevel"}},
        {EventSysType::ChangeBaoShiDu, {1004, "ChangeBaoShiDu"}},
        {EventSysType::BuildingOnClick, {2000, "BuildingOnClick"}},
        {EventSysType::ZongMenBuildingOnClick, {2001, "ZongMenBuildingOnClick"}},
        {EventSysType::RefreshBuilding, {2002, "RefreshBuilding"}},
        {EventSysType::UpBuildingAddTime, {2003, "UpBuildingAddTime"}},
        {EventSysType::StartProduction, {2004, "StartProduction"}},
        {EventSysType::StartLianDan, {2005, "StartLianDan"}},
        {EventSysType::UnLockPlot, {2006, "UnLockPlot"}},
        {EventSysType::UnLockPlotAddItem, {2007, "UnLockPlotAddItem"}},
        {EventSysType::RefreshCangKuItem, {2008, "RefreshCangKuItem"}},
        {EventSysType::ShowBuildCharacter, {2009, "ShowBuildCharacter"}},
        {EventSysType::CloseBuildCharacter, {2010, "CloseBuildCharacter"}},
        {EventSysType::ActionDuanZaoHuoYuan, {2011, "ActionDuanZaoHuoYuan"}},
        {EventSysType::DuanZaoSuccess, {2012, "DuanZaoSuccess"}},
        {EventSysType::DuanZaoOver, {2013, "DuanZaoOver"}},
        {EventSysType::CloseUseDanYaoWnd, {3000, "CloseUseDanYaoWnd"}},
        {EventSysType::UseXiuWeiDan, {3001, "UseXiuWeiDan"}},
        {EventSysType::DuJie, {3002, "DuJie"}},
        {EventSysType::GetChengJiuAwardSuccess, {4000, "GetChengJiuAwardSuccess"}},
        {EventSysType::UpZhiWuLevel, {4001, "UpZhiWuLevel"}},
        {EventSysType::XuanShangTaiChooseTask, {4002, "XuanShangTaiChooseTask"}},
        {EventSysType::GetXuanShangTask, {4003, "GetXuanShangTask"}},
        {EventSysType::MonsterDie, {5000, "MonsterDie"}},
        {EventSysType::RefreshSkillButtonStage, {5001, "RefreshSkillButtonStage"}},
        {EventSysType::StartBattle, {5002, "StartBattle"}},
        {EventSysType::BattleOver, {5003, "BattleOver"}},
        {EventSysType::ActivateJiGuan, {5004, "ActivateJiGuan"}},
        {EventSysType::ItemIntroduceWndClose, {6000, "ItemIntroduceWndClose"}},
        {EventSysType::UpEquipWndClose, {6001, "UpEquipWndClose"}},
        {EventSysType::ShopBuyItem, {7000, "ShopBuyItem"}},
        {EventSysType::ShowPlotOver, {8000, "ShowPlotOver"}},
        {EventSysType::NetShowBlackPlotOver, {9000, "NetShowBlackPlotOver"}},
        {EventSysType::NetShowNormalPlotOver, {9001, "NetShowNormalPlotOver"}},
        {EventSysType::NetShowAllPlotOver, {9002, "NetShowAllPlotOver"}},
    };
    for (const auto& [event, expected] : events) {
        // The name is streamed into the failure message because the loop would otherwise not show
        // which row failed.
        EXPECT_EQ(static_cast<int>(event), expected.first) << expected.second;
        EXPECT_EQ(EventSysTypeName(event), expected.second);
    }
    // 77 belongs to none of the events listed above; for such a value the function returns the
    // number as text, so a message can still identify the event.
    EXPECT_EQ(EventSysTypeName(static_cast<EventSysType>(77)), "77");
}
