/*
 * Takes the player between walkable scenes and passes calls on to the manager of the loaded one. A
 * change of scene goes from LoadSecen through the server's answer in OnChanged to Load and
 * OnLoaded; EnterScene starts at Load, with the position kept in the store. OnLoaded keeps a ref
 * to the MapRoot node, and the character methods find the manager through it on each call.
 * Building functions are kept apart from this, in a table by building type that other systems
 * fill.
 */
#include "estate/scene/BuildingSys.h"

#include "base/events/CallBack.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "estate/scene/StayScenes.h"
#include "estate/scene/YangChengMgr.h"
#include "estate/window/ChuanSongZhenWnd.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "state/DataSvc.h"

using NetWork::StayScene;

namespace {
const char* const kMusic = "bgMainCity";
}

void BuildingSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    RegisterDoors();
    RegisterHalls();
    LogInit("BuildingSys");
}

void BuildingSys::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a newer instance that has taken
    // over stays reachable.
    if (Instance == this) Instance = nullptr;
}

YangChengMgr* BuildingSys::SceneMgr() const {
    // The manager is looked up each time instead of being stored, so once the root node is gone
    // callers get null and do nothing.
    engine::Node* root = m_MapRoot.Get();
    return root ? root->Get<YangChengMgr>() : nullptr;
}

// ----- entering scenes -----

void BuildingSys::EnterScene(std::function<void()> action) {
    const StayScene stay = dataSvc->GetStayScene();
    Load(stay, dataSvc->GetPlayerScenePos(stay), std::move(action));
}

void BuildingSys::EnterDongfuScene() { LoadSecen(StayScene::DongFu, false); }
void BuildingSys::EnterZongMenScene() { LoadSecen(StayScene::ZongMen, false); }
void BuildingSys::EnterDuanZaoFang() { LoadSecen(StayScene::DuanZaoFang, true); }
void BuildingSys::EnterShop() { LoadSecen(StayScene::ShangDian, true); }

void BuildingSys::LoadSecen(StayScene stayScene, bool hideMainWnd) {
    if (hideMainWnd && SetMainWndStage) SetMainWndStage(false);
    // Saved before the request, while the character still stands in the scene being left.
    SetLastPos();
    // Only the server's yes moves the player; a refusal is in the error log already.
    ProtocolMgr::ChangeStayScene(stayScene, CallBack<NetWork::Result, engine::Vec2>(this, &BuildingSys::OnChanged));
    m_Pending = stayScene;
}

void BuildingSys::OnChanged(const NetWork::Result& result, const engine::Vec2& pos) {
    if (result != NetWork::Result::Success) {
        // Undoes the hiding done in LoadSecen; after a yes, OnLoaded shows the window again
        // instead.
        if (SetMainWndStage) SetMainWndStage(true);
        return;
    }
    Load(m_Pending, pos, {});
}

void BuildingSys::Load(StayScene stayScene, engine::Vec2 pos, std::function<void()> action) {
    const std::string scene = StaySceneName(stayScene);
    // An empty name means the stay scene has no map to walk on; the present scene then stays
    // loaded.
    if (scene.empty()) {
        engine::Log::Error("BuildingSys: stay scene " + std::to_string(static_cast<int>(stayScene)) +
                           " has no walkable scene");
        return;
    }
    resSvc->AsyncLoadScene(scene, [this, pos, action = std::move(action)] { OnLoaded(pos, action); });
}

void BuildingSys::OnLoaded(engine::Vec2 pos, const std::function<void()>& action) {
    engine::Node* root = engine::App::Get().GetWorld().FindWithTag("MapRoot");
    YangChengMgr* mgr = root ? root->Get<YangChengMgr>() : nullptr;
    if (!mgr) {
        engine::Log::Error("BuildingSys: the scene has no MapRoot with a YangChengMgr");
        return;
    }
    m_MapRoot = root->Ref();
    // The manager is set up at the given position before the main window opens and the caller's
    // action runs, so both find a character scene that is ready.
    mgr->Init(pos);
    if (SetMainWndStage) SetMainWndStage(true);
    if (audioSvc) audioSvc->PlayBGMusic(kMusic, true);
    if (action) action();
}

// ----- the character -----

void BuildingSys::SetLastPos() {
    if (YangChengMgr* mgr = SceneMgr()) mgr->SetLastPos();
}

void BuildingSys::SetMoveDir(engine::Vec2 dir) {
    if (YangChengMgr* mgr = SceneMgr()) mgr->SetSelfPlayerMoveDir(dir);
}

engine::Vec2 BuildingSys::GetPlayerPos() const {
    YangChengMgr* mgr = SceneMgr();
    // Without a manager this is the default vector, which a caller cannot tell from a real
    // position there.
    return mgr ? mgr->GetSelfPlayerPos() : engine::Vec2{};
}

void BuildingSys::LoadMoveEffect(engine::Vec2 pos) {
    if (YangChengMgr* mgr = SceneMgr()) mgr->LoadMoveEffectItem(pos);
}

engine::Node* BuildingSys::GetPlayer() const {
    YangChengMgr* mgr = SceneMgr();
    return mgr ? mgr->GetPlayer() : nullptr;
}

// ----- building functions -----

void BuildingSys::SetBuildingFunction(NetWork::BuildingType type, BuildingFunction function) {
    // One function is kept per type: registering again replaces the earlier one.
    m_BuildingFunctions[type] = std::move(function);
}

bool BuildingSys::RunBuildingFunction(NetWork::BuildingType type, bool enter) const {
    auto it = m_BuildingFunctions.find(type);
    // An empty function counts as unregistered, so it is never called and the caller gets false.
    if (it == m_BuildingFunctions.end() || !it->second) return false;
    it->second(enter);
    return true;
}

void BuildingSys::SetChuanSongZhenWndStage(bool open) {
    if (chuanSongZhenWnd) chuanSongZhenWnd->SetWndState(open);
}
