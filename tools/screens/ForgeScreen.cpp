#include "tools/screens/ForgeScreen.h"

#include <stdexcept>
#include <string>

#include "gear/EquipSys.h"
#include "tools/screens/EstateScreen.h"

namespace {

constexpr const char* kHall = "GameRoot/Canvas/Function/DuanZaoFangWnd";
constexpr const char* kBench = "GameRoot/Canvas/Function/DuanZaoFangWorkWnd";

void Click(ScreenStage& stage, const std::string& path) {
    stage.bot.Frames(1);  // a window opened this frame starts before its buttons listen
    if (!stage.bot.Click(path)) throw std::runtime_error("screen: cannot tap " + path);
}

}  // namespace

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
