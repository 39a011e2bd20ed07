// Task counters: cumulative entries per key, snapshots at acceptance, and
// task types that are not recorded.
#include "tests/unit/state/DataSvcTestSupport.h"

using NetWork::TaskFunction;
using NetWork::TaskType;
using state_testing::DataSvcTest;

namespace {

class DataSvcTasksTest : public DataSvcTest {
protected:
    void SetUp() override {
        DataSvcTest::SetUp();
        // Counting needs a record to write into; with none set the store logs an error and counts
        // nothing, as the last test shows.
        store->SetTaskCollectData({});
    }
    // The key is the first number of each pair, so kHerb is filed under {10030001}; the 5 takes no
    // part in it.
    static inline const DataSvc::TaskParameters kHerb = std::vector<std::vector<int>>{{10030001, 5}};
    static inline const DataSvc::TaskParameters kWood = std::vector<std::vector<int>>{{10040001, 5}};
};

TEST_F(DataSvcTasksTest, GivenNewTask_WhenAdded_ThenCumulativeEntryStartsAtInitCountOnce) {
    EXPECT_EQ(store->AddTask(TaskType::GetLingCaoTimes, std::nullopt), -1);
    // The second call finds the entry made by the first: the list stays at one and the count at
    // the InitCount of 2 from the fixture table, not 4. A cumulative add returns -1, and absent
    // parameters are stored as the key {-1}.
    EXPECT_EQ(store->AddTask(TaskType::GetLingCaoTimes, std::nullopt), -1);
    const auto& entries = store->GetTaskCollectData()->LeiJiTask.at(TaskType::GetLingCaoTimes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Index, -1);
    EXPECT_EQ(entries[0].Parameter, std::vector<int>{-1});
    EXPECT_EQ(store->GetTask(TaskType::GetLingCaoTimes, std::nullopt), 2);
}

TEST_F(DataSvcTasksTest, GivenParameters_ThenTheKeyIsTheFirstNumberOfEachPair) {
    store->AddTask(TaskType::LianDanTimes, std::vector<std::vector<int>>{{7, 100}, {8, 200}});
    EXPECT_EQ(store->GetTaskCollectData()->LeiJiTask.at(TaskType::LianDanTimes)[0].Parameter, (std::vector<int>{7, 8}));
}

TEST_F(DataSvcTasksTest, GivenNoEntryForType_WhenChanged_ThenTheUnkeyedEntryIsCreatedAndCounted) {
    // No AddTask came first: with no list for the type, TaskChange makes the entry itself and then
    // counts 0 + 3 + 2 = 5.
    store->TaskChange(TaskType::LianDanTimes, 3, std::nullopt);
    store->TaskChange(TaskType::LianDanTimes, 2, std::nullopt);
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, std::nullopt), 5);
}

TEST_F(DataSvcTasksTest, GivenKeyedEntries_WhenChanged_ThenOnlyTheSameKeyCounts) {
    store->AddTask(TaskType::LianDanTimes, kHerb);
    store->TaskChange(TaskType::LianDanTimes, 4, kHerb);
    store->TaskChange(TaskType::LianDanTimes, 9, kWood);  // no entry of that key: nothing
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, kHerb), 4);
    // Once the type has a list, a missing key is not created by a change, and -1 reports it, which
    // differs from a real count of 0.
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, kWood), -1);
    EXPECT_EQ(store->GetTask(TaskType::GetLingCaoTimes, kHerb), -1) << "no list for the type";
}

TEST_F(DataSvcTasksTest, GivenTaskAcceptedAtProgress7_WhenThreeStepsFollow_ThenItsProgressIs3) {
    store->AddTask(TaskType::LianDanTimes, std::nullopt);
    store->TaskChange(TaskType::LianDanTimes, 7, std::nullopt);
    // Accepting the task stores the cumulative 7 as its snapshot. Three more steps bring the total
    // to 10, and the task reads 10 - 7 = 3.
    const int index = store->AddTask(TaskType::LianDanTimes, TaskFunction::XuanShangTai, std::nullopt);
    EXPECT_EQ(index, 0);
    for (int i = 0; i < 3; ++i) store->TaskChange(TaskType::LianDanTimes, 1, std::nullopt);
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, TaskFunction::XuanShangTai, std::nullopt, index), 3);
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, std::nullopt), 10);
}

TEST_F(DataSvcTasksTest, GivenSnapshots_WhenAcceptedAgainAndRemoved_ThenNumberedPerKey) {
    // AddTask with a function also sets up the cumulative entry for that key, which is why the
    // later changes count without a plain AddTask.
    EXPECT_EQ(store->AddTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb), 0);
    store->TaskChange(TaskType::LianDanTimes, 5, kHerb);
    EXPECT_EQ(store->AddTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb), 1);
    EXPECT_EQ(store->AddTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kWood), 0) << "another key counts alone";
    store->TaskChange(TaskType::LianDanTimes, 2, kHerb);
    // The snapshots were taken at 0 and 5 and the total is now 5 + 2 = 7, so they read 7 and 2.
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb, 0), 7);
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb, 1), 2);

    store->RemoveTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb, 0);
    const auto& snapshots =
        store->GetTaskCollectData()->FunctionTask.at(TaskFunction::ChengJiu).at(TaskType::LianDanTimes);
    ASSERT_EQ(snapshots.size(), 2u);
    // Removal leaves the other numbers alone: herb 1 and wood 0 remain, and herb 1 is not
    // renumbered to 0.
    EXPECT_EQ(snapshots[0].Index, 1);
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, TaskFunction::ChengJiu, kHerb, 0), 7)
        << "without a snapshot the whole cumulative progress counts";
}

TEST_F(DataSvcTasksTest, GivenFunctionWithoutList_WhenAsked_ThenZero) {
    store->TaskChange(TaskType::LianDanTimes, 4, std::nullopt);
    // The total is 4, but a function with no list reads 0; a list that merely lacks the snapshot
    // gives the whole total instead.
    EXPECT_EQ(store->GetTask(TaskType::LianDanTimes, TaskFunction::MainTask, std::nullopt, 0), 0);
}

TEST_F(DataSvcTasksTest, GivenTypeNotRecorded_ThenEveryOperationLeavesTheRecordAlone) {
    EXPECT_EQ(store->AddTask(TaskType::GetLingCaoNum, kHerb), -1);
    store->TaskChange(TaskType::GetLingCaoNum, 3, kHerb);
    // An unrecorded type reads as 0 here, while a recorded type with no matching entry reads as
    // -1.
    EXPECT_EQ(store->GetTask(TaskType::GetLingCaoNum, kHerb), 0);
    EXPECT_EQ(store->GetTask(TaskType::GetLingCaoNum, TaskFunction::ChengJiu, kHerb, 0), 0);
    EXPECT_TRUE(store->GetTaskCollectData()->LeiJiTask.empty());
    EXPECT_TRUE(store->GetTaskCollectData()->FunctionTask.empty());
}

TEST_F(DataSvcTasksTest, GivenTypeWithoutTableRow_ThenLoggedAndNotRecorded) {
    store->TaskChange(TaskType::KillMonster, 1, std::nullopt);
    EXPECT_EQ(store->GetTask(TaskType::KillMonster, std::nullopt), 0);
    EXPECT_TRUE(log.Contains("获取 TaskEnumCfg 信息报错", engine::LogLevel::Error));
    EXPECT_TRUE(store->GetTaskCollectData()->LeiJiTask.empty());
}

TEST_F(DataSvcTest, GivenNoTaskRecord_WhenCounted_ThenLoggedAndNothingHappens) {
    store->TaskChange(TaskType::LianDanTimes, 1, std::nullopt);
    EXPECT_EQ(store->GetTaskCollectData(), nullptr);
    EXPECT_TRUE(log.Contains("no task progress", engine::LogLevel::Error));
}

}  // namespace
