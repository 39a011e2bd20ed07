#include "tools/screens/ForgeScreen.h"

#include <stdexcept>
#include <string>

#include "base/events/EventCenter.h"
#include "estate/scene/BuildingSys.h"
#include "gear/EquipSys.h"
#include "state/DataSvc.h"
#include "tools/screens/EstateScreen.h"

namespace {

constexpr const char* kHall = "GameRoot/Canvas/Function/DuanZaoFangWnd";
constexpr const char* kBench = "GameRoot/Canvas/Function/DuanZaoFangWorkWnd";

void Click(ScreenStage& stage, const std::string& path) {
    stage.bot.Frames(1);  // a window opened this frame starts before its buttons listen
    if (!stage.bot.Click(path)) throw std::runtime_error("screen: cannot tap " + path);
}

// The first fire source open, the second's price partly paid.
void OpenFirstFire() {
    NetWork::PlotData fires;
    fires.ResType = NetWork::BaseResType::DuanZaoFangHuoYuan;
    fires.CurrentUnLockPosition = 1;
    fires.PlotItemLockDic = {{0, true}};
    fires.ConsumeItemDic = {{10010001, 120}};
    DataSvc::Instance->SetPlotData(fires);
}

// The walker steps into the first fire source, which lights it, and back out.
void LightFirstFire(ScreenStage& stage) {
    OpenFirstFire();
    StageEstate(stage, NetWork::StayScene::DuanZaoFang);
    BuildingSys& forge = *BuildingSys::Instance;
    forge.GetPlayer()->SetWorldPosition({-4, 3.0f, 0});
    stage.bot.Frames(3);
    forge.GetPlayer()->SetWorldPosition({-2, 0.2f, 0});
    forge.SetMoveDir({0, -1});  // a step brings the camera along
    stage.bot.Frames(1);
    forge.SetMoveDir({});
    stage.bot.Seconds(0.5);
}

}  // namespace

// The forge with one fire burning and the next fire's unlock marker.
void StageForgeLit(ScreenStage& stage) { LightFirstFire(stage); }

// A second into the anvil's five-second forging.
void StageAnvilForging(ScreenStage& stage) {
    LightFirstFire(stage);
    EventCenter::Broadcast(EventSysType::DuanZaoSuccess, std::map<int, int>{{40111001, 1}});
    stage.bot.Seconds(1);
}

// Over the estate, where the forge hall's building opens it.
void StageForgeHall(ScreenStage& stage) {
    StageEstate(stage, NetWork::StayScene::DongFu);
    EquipSys::Instance->SetDuanZaoFangWndStage(true);
}

// Two of the fixture's pieces chosen: a sword and a bow.
void StageForgeResolve(ScreenStage& stage) {
    StageForgeHall(stage);
    Click(stage, std::string(kHall) + "/ButtonGroupObj/OpenResolveButton");
    const std::string knapsack = std::string(kHall) + "/ResolveEquipObj/Panel/Knapsack/Viewport/ContentObj/ItemGroup";
    Click(stage, knapsack + "[6]/ClickButton");
    Click(stage, knapsack + "[7]/ClickButton");
}

// Tier 1 with two swords chosen on the weapon page.
void StageForging(ScreenStage& stage) {
    EquipSys::Instance->SetDuanZaoEquipWndStage(true, 1);
    const std::string row = "GameRoot/Canvas/Function/DuanZaoEquipWnd/Panel/List/Viewport/ContentObj/DuanZaoChooseItem";
    Click(stage, row + "/AddNumButton");
    Click(stage, row + "/AddNumButton");
}

// The fixture's plain bag chosen, one to open.
void StageWorkbench(ScreenStage& stage) {
    EquipSys::Instance->SetDuanZaoFangWorkWndWndStage(true);
    Click(stage, std::string(kBench) + "/ButtonGroupObj/QianKunDaiButton");
    const std::string panel = std::string(kBench) + "/OpenQianKunDaiObj/Panel";
    Click(stage, panel + "/Bags/Viewport/ContentObj/ItemGroup[1]/ClickButton");
}
