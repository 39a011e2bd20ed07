/*
 * Takes the player from the login window into the estate. When the store holds a character, the
 * requests for missing data are counted in m_DataCount, and Update enters the estate once the
 * count is back at zero. An account without a character fights the opening battle first and then
 * gets the creation window, whose success leads back to LoginSuccessHandle. isEnter keeps Update
 * idle until an entry is pending.
 */
#include "login/LoginSys.h"

#include "base/core/Constants.h"
#include "battle/flow/BattleSys.h"
#include "engine/core/Log.h"
#include "estate/scene/BuildingSys.h"
#include "login/CreateCharacterWnd.h"
#include "login/LoginWnd.h"
#include "login/platform/TapAntiAddictionManager.h"
#include "login/platform/TapLoginManager.h"
#include "login/plot/PlotSys.h"
#include "request/ProtocolMgr.h"
#include "shell/audio/AudioSvc.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

using namespace NetWork;

namespace {

constexpr int kOpeningBattleMap = 40001;
// The story scene of a character made in this login.
constexpr int kNewCharacterPlot = 100;
constexpr int kElderEquipment = 40700015;
constexpr int kElderEquipmentLevel = 20;
constexpr int kElderTreasures[] = {50100055, 50100115, 50200025, 50200035, 50200045, 50200065};

// The sect elder the new player fights the opening battle as.
CharacterBattleItem Elder() {
    CharacterBattleItem elder;
    elder.Name = "白眉长老";
    elder.CharacterId = -1;
    elder.Level = 60;
    EquipData piece;
    piece.ItemID = kElderEquipment;
    piece.Level = kElderEquipmentLevel;
    elder.EquipData.push_back(piece);
    for (int id : kElderTreasures) {
        FaBaoData treasure;
        treasure.ItemID = id;
        elder.FaBaoData.push_back(treasure);
    }
    return elder;
}

// A reply the count waits for, whatever it says.
void Arrived() {
    // Goes through Instance, so a reply that comes after OnDestroy is dropped.
    if (LoginSys::Instance) --LoginSys::Instance->m_DataCount;
}

}  // namespace

void LoginSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    // The root cannot see the login: it hands over the end of its start and its own end.
    GameRoot::OnStarted = [] {
        TapLoginManager::Instance().Init();
        TapAntiAddictionManager::Instance().Init();
        if (Instance) Instance->EnterLogin();
    };
    // Uses only the TapLoginManager singleton, so unlike OnStarted it does not depend on this
    // object being alive.
    GameRoot::OnEnded = [] { TapLoginManager::Instance().LoginOut(); };
    LogInit("LoginSys");
}

void LoginSys::OnDestroy() {
    // If another LoginSys has taken over Instance, its pointer and start hook must stay.
    if (Instance != this) return;
    Instance = nullptr;
    GameRoot::OnStarted = nullptr;
}

void LoginSys::Update(float) {
    if (isEnter || m_DataCount > 0) return;
    // Raised before anything else, so one login enters once, and a failure below is logged once
    // instead of on every update.
    isEnter = true;
    SetLoginWndStage(false);
    if (!BuildingSys::Instance) return engine::Log::Error("LoginSys: no estate to enter");
    // The flag is copied now; a later change of m_IsCreateCharacter does not affect this entry's
    // story scene.
    BuildingSys::Instance->EnterScene([created = m_IsCreateCharacter] {
        // A returning player's main-task check joins here once the task system exists.
        if (created && PlotSys::Instance) PlotSys::Instance->PlayPlot(kNewCharacterPlot, {});
    });
}

void LoginSys::EnterLogin() {
    SetLoginWndStage(true);
    if (audioSvc) audioSvc->PlayBGMusic(Constants::BGLogin, true);
}

void LoginSys::LoginSuccessHandle(bool isCreateCharacter) {
    m_IsCreateCharacter = isCreateCharacter;
    // With nothing missing, LoadMissing adds nothing to the count and a count of 0 lets the next
    // Update enter.
    if (dataSvc->CharacterData()) {
        isEnter = false;
        LoadMissing();
    } else {
        StartOpeningBattle();
    }
    if (loginWnd) loginWnd->CloseLoginGroup();
}

void LoginSys::NotCharacterHandle() {
    StartOpeningBattle();
    if (loginWnd) loginWnd->CloseLoginGroup();
}

void LoginSys::RegisterSuccessHandle() {
    // Once there is a character, the end of the battle opens nothing.
    if (dataSvc->CharacterData()) return;
    engine::Log::Info("无角色");
    if (createCharacterWnd) createCharacterWnd->SetWndState(true);
}

void LoginSys::SetLoginWndStage(bool isAction) {
    if (loginWnd) loginWnd->SetWndState(isAction);
}

void LoginSys::StartOpeningBattle() {
    SetLoginWndStage(false);
    BattleSys::Instance->StartPlotBattle(kOpeningBattleMap, Elder(), {}, [] {
        if (Instance) Instance->RegisterSuccessHandle();
    });
}

ProtocolMgr::ResultCallBack LoginSys::Counted(const char* failTip) {
    // The count rises while the request's argument is built, before the request goes out, so even
    // an immediate reply finds itself counted. The reply keeps only the pointer failTip, which
    // must outlive it; string literals do.
    ++m_DataCount;
    return [failTip](Result result) {
        // A failed reply keeps its place in the count, so Update goes on waiting.
        if (result == Result::Failed) return GameRoot::AddTips(failTip);
        Arrived();
    };
}

template <class... Reply>
std::function<void(Reply...)> LoginSys::Counted() {
    // The reply's content is ignored, so a Failed main-task result lowers the count as well.
    ++m_DataCount;
    return [](Reply...) { Arrived(); };
}

void LoginSys::LoadMissing() {
    // With an empty store the count rises by 4 + 2 + 1 + 1 = 8; data already there costs no
    // request.
    DataSvc& store = *dataSvc;
    if (!store.equipDataDic()) ProtocolMgr::GetEquipData(Counted("获取装备数据报错了"));
    if (!store.fabaoDataDic()) ProtocolMgr::GetFaBaoData(Counted("获取法宝数据报错了"));
    if (!store.GetItemDataList()) ProtocolMgr::GetItemData(Counted("获取道具数据报错了"));
    if (!store.GetShangDianData()) ProtocolMgr::GetShangDianData(Counted("获取商店数据报错了"));
    for (BaseResType plot : {BaseResType::LingCao, BaseResType::DuanZaoFangHuoYuan})
        if (!store.GetPlotData(plot)) ProtocolMgr::GetPlotData(plot, Counted<bool>());
    if (!store.GetMainTaskData()) ProtocolMgr::GetMainTaskData(Counted<Result>());
    if (!store.GetTaskCollectData()) ProtocolMgr::GetTaskCollectData(Counted<std::optional<TaskCollectData>>());
}
