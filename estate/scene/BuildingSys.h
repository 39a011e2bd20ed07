#pragma once
// The estate's system: takes the player into the walkable scenes (through
// the server when the stay scene changes), remembers where the player stood,
// reaches the walking character for the main window and the scene's objects,
// and routes a building's entrance to the function behind it.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/core/SystemRoot.h"

class YangChengMgr;
class ChuanSongZhenWnd;
class LianDanFangWnd;
class ChooseLianDanWnd;
class LingShuItem;
class DaDianWnd;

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

    // ----- entrances, the sect's tapped buildings and the abyss battle -----
    /// The main window's movement pad, laid over the whole scene: a tap on
    /// it is a tap on the scene. The main screen sets it when it starts.
    static inline engine::NodeRef MovePad;
    /// True when the pointer is over no UI element but the movement pad, so
    /// a tap released now lands on the scene, not on a window over it.
    static bool TapReachesScene();
    /// A tapped sect building: remembered in the store, then its function
    /// runs (a system registers a tapped building's function as it does an
    /// entrance's; the tap is an entering).
    void ZongMenBuildingOnClickHandle(NetWork::BuildingType buildingType);
    /// The sect hall window, opened by tapping either of the sect's halls.
    DaDianWnd* daDianWnd = nullptr;
    void SetDaDianWndStage(bool isActive);
    /// Opens the bounty board through `open`, first fetching the board into
    /// the store when it lacks it; a fetch that brings no board opens nothing.
    void OpenXuanShangTai(std::function<void()> open);
    /// Asks the server to challenge the abyss map and, on its yes, starts the
    /// battle with what the character has in use.
    void EnterShenyuan(int mapID);
    /// The loadout of an abyss battle: the equipment pieces and treasures
    /// whose bound state is InUse, in the store's order.
    NetWork::FangAnItem ShenYuanFangAn() const;
    // ----- alchemy: the room window and the recipe window -----
    static constexpr const char* kGetPeiFangFailedTip = "获取配方失败了？_ ？";
    LianDanFangWnd* lianDanFangWnd = nullptr;
    ChooseLianDanWnd* chooseLianDanWnd = nullptr;
    /// Shows or hides the alchemy room window.
    void SetLianDanFangStage(bool isAction);
    /// Opens (fetching the recipes first when the store has none) or closes the recipe window.
    void SetChooseLianDanWndStage(bool isActive);
    /// Lights the room's furnace for the server's yield (item id → count).
    void StartLianDian(const std::map<int, int>& datas);
    // ----- production: carried resources, storages, the chopping game -----
    /// The herb and wood a player carries at most, each.
    static constexpr int kCarryCap = 300;
    /// Shows (true) or hides the main window's chop button; the main screen sets it.
    static inline std::function<void(bool)> MainWndLingMuGame;
    /// Shows the chop cooldown left, in seconds; the main screen sets it.
    static inline std::function<void(float)> MainWndKanShuTime;

    /// The inventory item of a resource kind (herb, wood), else 0.
    static int BaseResItemID(NetWork::BaseResType type);
    /// Adds `count` to what the player carries; a negative count unloads that
    /// much into the inventory. False, changing nothing, when picking up at
    /// the cap. Reports the unloaded pieces once nothing is carried any more.
    bool ChangeBaseResCount(int count, NetWork::BaseResType type);
    /// Reports every unloaded piece of the kind not yet reported to the server.
    void AddItemListProtocol(NetWork::BaseResType type);
    /// The player left a storage (`isActive` false): what was unloaded there is reported.
    void ExitCangKu(bool isActive, NetWork::BaseResType type);
    /// The tree the player stands at, or null.
    void LingMuGame(LingShuItem* lingShuItem);
    /// Chops the tree the player stands at; false when there is none or it is cooling down.
    bool OnClickKanShuButtonHandle();

private:
    void LoadSecen(NetWork::StayScene stayScene, bool hideMainWnd);
    void OnChanged(const NetWork::Result& result, const engine::Vec2& pos);
    void Load(NetWork::StayScene stayScene, engine::Vec2 pos, std::function<void()> action);
    void OnLoaded(engine::Vec2 pos, const std::function<void()>& action);
    /// The entrances whose function is the estate's own: the scene doors.
    void RegisterDoors();
    /// The sect's tapped halls, which open the sect hall window.
    void RegisterHalls();
    void OnChallengeShenYuan(int mapID, NetWork::Result result);
    void OnPeiFang(NetWork::Result result, std::map<NetWork::DanYaoType, std::vector<int>> peiFang);

    std::map<NetWork::BuildingType, BuildingFunction> m_BuildingFunctions;
    engine::NodeRef m_MapRoot;
    NetWork::StayScene m_Pending = NetWork::StayScene::DongFu;  // the scene asked of the server
};
