/*
 * Brings the store to a fixed sect state over the courtyard scene, then opens the hall through the
 * building's own function. Both screens share OpenMainHall, and the post page is one more tap on
 * the open window. The scene has to be entered first, and the store written before the window
 * opens.
 */
#include "tools/screens/HallScreen.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "estate/scene/BuildingSys.h"
#include "state/DataSvc.h"
#include "tools/screens/EstateScreen.h"

using NetWork::TaskType;
using NetWork::ZhiYeType;

namespace {

constexpr int kGongXian = 10000011;  // contribution
constexpr int kChengJiu = 10000012;  // achievement points

// The sect record as the server keeps it; the window's own request goes
// unanswered with no server, so the store holds it before the hall opens.
NetWork::ZongMenMessageData SectRecord() {
    NetWork::ZongMenMessageData sect;
    sect.Id = 1001;
    const std::map<ZhiYeType, int> levels{{ZhiYeType::ZhanXiu, 3}, {ZhiYeType::NongZhiFu, 7}, {ZhiYeType::LinZhiFu, 2},
                                          {ZhiYeType::LianDanShi, 5}, {ZhiYeType::CaiKuangShi, 1}};
    for (const auto& level : levels)
        sect.ZhiYeDic[level.first] = {static_cast<int>(level.first) + 1, level.first, level.second, 0};
    sect.ChengJiuOrder[TaskType::GetLingCaoTimes] = 1;
    sect.ChengJiuOrder[TaskType::LianDanTimes] = 1;
    return sect;
}

// Sets the task to exactly `count` by adding the difference: with 5 counted and 12 wanted, it adds
// 7. A negative answer from GetTask is taken as 0, so that it does not swell the difference.
void Count(TaskType type, int count) {
    DataSvc& store = *DataSvc::Instance;
    store.AddTask(type, std::nullopt);
    store.TaskChange(type, count - std::max(0, store.GetTask(type, std::nullopt)), std::nullopt);
}

void OpenMainHall(ScreenStage& stage) {
    StageEstate(stage, NetWork::StayScene::ZongMen);
    DataSvc& store = *DataSvc::Instance;
    store.CharacterData()->ZhiWu = NetWork::ZhiWuType::ZaYi;
    // AddItemNum takes a change, not a total: from the 1500 of the fixture's bag this adds -1436
    // and leaves 64.
    store.AddItemNum(kGongXian, 64 - store.GetItemNum(kGongXian));
    store.AddItemNum(kChengJiu, 6 - store.GetItemNum(kChengJiu));
    store.SetZongMenMessageData(SectRecord());
    store.SetTaskCollectData({});
    Count(TaskType::GetLingCaoTimes, 12);
    Count(TaskType::LianDanTimes, 3);
    store.SetClickZongMenBuilding(NetWork::BuildingType::ZongMen_DaDian);
    // Throws when nothing opens, so that no picture of the bare courtyard passes for the hall.
    if (!BuildingSys::Instance->RunBuildingFunction(NetWork::BuildingType::ZongMen_DaDian, true))
        throw std::runtime_error("screen: the main hall opens nothing");
}

}  // namespace

void StageHallMessage(ScreenStage& stage) { OpenMainHall(stage); }

void StageHallPosts(ScreenStage& stage) {
    OpenMainHall(stage);
    stage.bot.Frames(1);  // a window opened this frame starts before its toggles listen
    if (!stage.bot.Click("DaDianWnd.ZhiWuToggle")) throw std::runtime_error("screen: cannot tap the post page");
}
