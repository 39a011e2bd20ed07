#pragma once
// The estate's system: takes the player into the walkable scenes (through
// the server when the stay scene changes), remembers where the player stood,
// reaches the walking character for the main window and the scene's objects,
// and routes a building's entrance to the function behind it.
#include <functional>
#include <map>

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
    /// The main tasks' completion check after work that may finish a task
    /// (a hand-in, a refining); the task system sets it when it starts.
    static inline std::function<void()> CheckTaskOver;

    /// What entering (true) or leaving (false) a building's area does. A
    /// system registers the buildings whose windows it owns when it starts,
    /// so an entrance reaches its window without the estate knowing it.
    using BuildingFunction = std::function<void(bool enter)>;
    void SetBuildingFunction(NetWork::BuildingType type, BuildingFunction function);
    /// Runs the building's function; false when none is registered.
    bool RunBuildingFunction(NetWork::BuildingType type, bool enter) const;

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

    std::map<NetWork::BuildingType, BuildingFunction> m_BuildingFunctions;
    engine::NodeRef m_MapRoot;
    NetWork::StayScene m_Pending = NetWork::StayScene::DongFu;  // the scene asked of the server
};
