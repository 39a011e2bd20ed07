/*
 * Shows the estate at work by preparing the store, entering the scene, letting the plants ripen
 * and only then placing the walker. The three screens differ in where the walker stands, and the
 * last also in what it carries.
 */
#include "tools/screens/ProductionScreen.h"

#include "estate/scene/BuildingSys.h"
#include "estate/walker/YangChengController.h"
#include "mainscreen/MainSys.h"
#include "state/DataSvc.h"
#include "tools/screens/EstateScreen.h"

namespace {

// The margin of 0.2 s past the trees' 5 s leaves both kinds ripe.
constexpr double kRipeSec = 5.2;  // herbs ripen 3 s after the scene loads, trees 5 s
constexpr int kCarried = 120;

// Two fields open and a third half paid.
void OpenTwoFields() {
    NetWork::PlotData herbs;
    herbs.ResType = NetWork::BaseResType::LingCao;
    // Positions count from 0: with 0 and 1 open, 2 is the next to unlock.
    herbs.CurrentUnLockPosition = 2;
    herbs.PlotItemLockDic = {{0, true}, {1, true}};
    herbs.ConsumeItemDic = {{10010001, 320}};
    DataSvc::Instance->SetPlotData(herbs);
}

void EnterAndWalkTo(ScreenStage& stage, engine::Vec2 at) {
    OpenTwoFields();
    StageEstate(stage, NetWork::StayScene::DongFu);
    if (MainSys::Instance) MainSys::Instance->SetMainWndStage(true);
    stage.bot.Seconds(kRipeSec);
    engine::Node& walker = *BuildingSys::Instance->GetPlayer();
    walker.SetWorldPosition({at, 0});
    // The walker is placed directly, not by a step, so the camera has to be moved here.
    if (auto* view = walker.Get<YangChengController>()) view->MoveCamera();
    stage.bot.Frames(2);
}

}  // namespace

void StageFieldMarker(ScreenStage& stage) { EnterAndWalkTo(stage, {-4, -8.35f}); }

void StageChoppingGame(ScreenStage& stage) { EnterAndWalkTo(stage, {6, -9.55f}); }

void StageUnloading(ScreenStage& stage) {
    DataSvc::Instance->SetPlayerGetItemCount(NetWork::BaseResType::LingCao, kCarried);
    EnterAndWalkTo(stage, {-3, -4.85f});
    stage.bot.Seconds(0.3);
}
