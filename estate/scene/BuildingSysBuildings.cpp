// The estate system's building side: the doors it owns, the sect's tapped
// buildings, the bounty board's first fetch and the abyss battle.
#include "battle/flow/BattleSys.h"
#include "cultivation/hall/DaDianWnd.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"
#include "estate/scene/BuildingSys.h"
#include "request/ProtocolMgr.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

using NetWork::BoundState;
using NetWork::BuildingType;
using NetWork::Result;

void BuildingSys::RegisterDoors() {
    // The door handlers act on entering only; a call with false does nothing.
    SetBuildingFunction(BuildingType::DF_Door, [this](bool enter) {
        if (enter) EnterDongfuScene();
    });
    SetBuildingFunction(BuildingType::ZongMen_Door, [this](bool enter) {
        if (enter) EnterZongMenScene();
    });
}

void BuildingSys::RegisterHalls() {
    // Both halls share one window. A call with false is ignored here, so leaving a hall does not
    // close it.
    for (BuildingType hall : {BuildingType::ZongMen_DaDian, BuildingType::ZongMen_XianFengDaDian})
        SetBuildingFunction(hall, [this](bool enter) {
            if (enter) SetDaDianWndStage(true);
        });
}

void BuildingSys::SetDaDianWndStage(bool isActive) {
    if (daDianWnd) daDianWnd->SetWndState(isActive);
}

// Decides in two steps: first where the press began, then what lies under the pointer now. The
// move pad counts as part of the scene in both, so a tap on it still gets through.
bool BuildingSys::TapReachesScene() {
    engine::App& app = engine::App::Get();
    const engine::Node* pad = MovePad.Get();
    // The pad's descendants count as the pad. With no pad or no hit this is false, so without a
    // pad any UI hit blocks the tap.
    const auto onPad = [pad](const engine::Node* hit) { return hit && pad && (hit == pad || pad->IsAncestorOf(hit)); };
    // A press that began on a window is the window's, also when its release closed the window.
    if (const engine::Node* pressed = app.Ui().PressedTop(); pressed && !onPad(pressed)) return false;
    return !app.Ui().IsPointerOverUi() || onPad(app.Ui().RaycastTop(app.GetInput().PointerPosition()));
}

void BuildingSys::ZongMenBuildingOnClickHandle(BuildingType buildingType) {
    // Recorded before the building's function runs, so that function can already read which
    // building was tapped.
    dataSvc->SetClickZongMenBuilding(buildingType);
    RunBuildingFunction(buildingType, true);
}

// Runs `open` at once when the board is held, otherwise after it has been fetched. A reply without
// a board stores nothing and does not call `open`, so the next attempt asks again.
void BuildingSys::OpenXuanShangTai(std::function<void()> open) {
    if (dataSvc->GetXuanShangTaiData()) return open();
    // `open` is captured by copy, so it stays valid if the reply comes after this call has
    // returned.
    ProtocolMgr::GetXuanShangTaiData([this, open](const std::optional<NetWork::XuanShangTaiData>& board) {
        if (!board) return;
        dataSvc->SetXuanShangTaiData(*board);
        open();
    });
}

void BuildingSys::EnterShenyuan(int mapID) {
    SetChuanSongZhenWndStage(false);
    ProtocolMgr::ChallengeShenYuan(mapID, [this, mapID](Result result) { OnChallengeShenYuan(mapID, result); });
}

void BuildingSys::OnChallengeShenYuan(int mapID, Result result) {
    // Only Failed is reported to the player and the log; other results that are not Success end
    // quietly below.
    if (result == Result::Failed) {
        GameRoot::AddTips("挑战报错了");
        GameRoot::AddLogError("深渊洞窟", "挑战洞窟失败，地图ID：" + std::to_string(mapID));
        return;
    }
    if (result != Result::Success || !BattleSys::Instance) return;
    // Starting the battle puts the main window away.
    BattleSys::Instance->StartBattle(mapID, ShenYuanFangAn());
}

// Builds the battle loadout from what is in use: equipment as a list of Index values, treasures as
// a map from Index to UseIndex. A treasure with Index 7 and UseIndex 2 becomes the entry 7 -> 2. A
// list that is not there counts as empty.
NetWork::FangAnItem BuildingSys::ShenYuanFangAn() const {
    NetWork::FangAnItem plan;
    // value_or returns its own vector, which the range-for keeps alive until the loop ends.
    for (const NetWork::EquipData& piece : dataSvc->GetEquipDataList().value_or(std::vector<NetWork::EquipData>{}))
        if (piece.EquipBoundState == BoundState::InUse) plan.FangAnByEquip.push_back(piece.Index);
    for (const NetWork::FaBaoData& treasure : dataSvc->GetFaBaoDataList().value_or(std::vector<NetWork::FaBaoData>{}))
        if (treasure.BoundState == BoundState::InUse) plan.FangAnByFaBaoDic[treasure.Index] = treasure.UseIndex;
    return plan;
}
