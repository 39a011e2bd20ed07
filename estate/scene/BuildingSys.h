#pragma once
// The estate's system: takes the player into the walkable scenes (through
// the server when the stay scene changes), remembers where the player stood
// and reaches the walking character for the main window and the scene's
// objects. The buildings' windows join it with their issues.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/NetEnums.h"
#include "shell/core/SystemRoot.h"

class YangChengMgr;
class ChuanSongZhenWnd;

class BuildingSys : public SystemRoot {
public:
    static inline BuildingSys* Instance = nullptr;
    /// Opens or closes the main window; the main screen sets it when it starts.
    static inline std::function<void(bool)> SetMainWndStage;

    ChuanSongZhenWnd* chuanSongZhenWnd = nullptr;

    void InitSys() override;
    void OnDestroy() override;

    /// Loads the scene of the current stay scene without asking the server
    /// (after login and after a battle); `action` runs once it is ready.
    void EnterScene(std::function<void()> action = {});
    /// Change the stay scene through the server, then load it.
    void EnterDongfuScene();
    void EnterZongMenScene();
    void EnterDuanZaoFang();
    void EnterShop();
    /// Saves where the character stands for the current stay scene.
    void SetLastPos();

    void SetMoveDir(engine::Vec2 dir);
    engine::Vec2 GetPlayerPos() const;
    void LoadMoveEffect(engine::Vec2 pos);
    engine::Node* GetPlayer() const;
    void SetChuanSongZhenWndStage(bool open);
    /// The manager of the walkable scene shown now, or null.
    YangChengMgr* SceneMgr() const;

private:
    void LoadSecen(NetWork::StayScene stayScene, bool hideMainWnd);
    void OnChanged(const NetWork::Result& result, const engine::Vec2& pos);
    void Load(NetWork::StayScene stayScene, engine::Vec2 pos, std::function<void()> action);
    void OnLoaded(engine::Vec2 pos, const std::function<void()>& action);

    engine::NodeRef m_MapRoot;
    NetWork::StayScene m_Pending = NetWork::StayScene::DongFu;  // the scene asked of the server
};
