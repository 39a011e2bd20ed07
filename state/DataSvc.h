#pragma once
// The client's mirror of the player's state: the character, held items,
// equipment pieces and treasures, dungeons with their loadout plans, tasks,
// shops, plots, the dice room and a few transient values of the estate.
// A service component on the root object, reached through Instance. The
// request layer's reply handlers fill and update it after login; windows and
// systems read it and call its mutators. Every change the main screen shows
// is broadcast through EventCenter (ChangeItemNum, ChangeEnergy, ChangeLevel,
// ChangeBaoShiDu).
//
// Lookups of missing entries write an error line to the developer log and
// return an empty value ("nothing" is a null pointer or an empty optional);
// no mutator fails on a missing entry. Main thread only.
//
// The state is private, one part per domain (character, items, gear, battle,
// estate, shop, tasks, dice, session). The fields the game reads directly
// are read through const accessors of the same name (IsWin(), PlotDataDic(),
// equipDataDic(), ...), and those other systems set have a setter of that
// name (SetIsWin, AddLogErrorData, ...). characterData, clickBuildingData,
// clickZongMenBuilding, MainTaskData and the m_ fields are read through the
// operations the game names for them: CharacterData(), ClickBuildingData(),
// ClickZongMenBuilding(), GetMainTaskData(), GetItemDataList(), PeifangDic(),
// GetZongMenMessageData(), GetXuanShangTaiData(), GetTaskCollectData(),
// GetMapData(), GetShopFloorNum(), GetShangDianData(), GetShopSellData() and
// GetBoBingRoom().
//
// A pointer or reference the store hands out points into its state: it stays
// valid until the next mutator of the same domain (a Set, Add, Reduce,
// Reduct, Remove, Change or Clear in that section below) or the next reply
// applied, whichever comes first; copy what is kept longer. Records returned
// by value are the caller's own.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "state/LogErrorData.h"
#include "state/TDSUser.h"

class DataSvc : public engine::Component {
public:
    static inline DataSvc* Instance = nullptr;

    /// Item id → count: what requests send and rewards hand out.
    using ItemCounts = std::map<int, int>;
    /// A task's parameter list as the tables give it (pairs such as
    /// "1001_5;1002_30" split); none when the task takes no parameters.
    using TaskParameters = std::optional<std::vector<std::vector<int>>>;


    /// The recipe map's reply: the result and, on success, the map.
    using PeiFangReply = std::function<void(NetWork::Result, std::map<NetWork::DanYaoType, std::vector<int>>)>;
    /// Asks the server for the recipe map, answering once with its reply.
    using PeiFangRequest = std::function<void(PeiFangReply)>;
    /// Queues a floating tip.
    using TipSink = std::function<void(const std::string&)>;

    /// Sets Instance and logs "Init DataSvc...".
    void InitSvc();
    /// What AddPeiFang needs from the layers above the store, handed down at start: the recipe request
    /// and the tip of its failure. Without a request, an unloaded recipe map learns nothing.
    void SetPeiFangRequest(PeiFangRequest request) { m_RequestPeiFang = std::move(request); }
    void SetTipSink(TipSink tips) { m_AddTips = std::move(tips); }
    void OnDestroy() override;

    // ----- character: energy, satiety, rank, scenes, attributes, sect -----
    /// The character, or null before login.
    NetWork::CharacterData* CharacterData();
    /// Stores the record; broadcasts ChangeLevel when a record was held and
    /// its Level differs from the new one.
    void SetCharacterData(NetWork::CharacterData characterData);
    /// Energy − energy, no bounds; broadcasts ChangeEnergy.
    void ReduceEnergy(int energy);
    /// Energy + energy, no bounds; broadcasts ChangeEnergy.
    void AddEnergy(int energy);
    /// BaoShiDu − baoshidu, not below 0; broadcasts ChangeBaoShiDu.
    void ReduceBaoShiDu(int baoshidu);
    /// BaoShiDu + baoshidu, no upper bound; broadcasts ChangeBaoShiDu.
    void AddBaoShiDu(int baoshidu);
    /// Raises ZhiWu by one rank, up to FengZhu.
    void UpZhiWu();
    /// The character's StayScene.
    NetWork::StayScene GetStayScene() const;
    /// The position in `stayScene` seen from the scene the player is leaving;
    /// then `stayScene` becomes the character's StayScene.
    engine::Vec2 ChangeStayScene(NetWork::StayScene stayScene);
    /// Where the player appears on entering `tagerScene` from the current
    /// StayScene; the first call of a run gives the start position instead.
    engine::Vec2 GetPlayerScenePos(NetWork::StayScene tagerScene);
    /// Where the player last stood in a walkable scene (world units), saved
    /// on leaving it; false for a scene that keeps no position.
    bool SetScenePlayerPos(NetWork::StayScene stayScene, engine::Vec2 position);
    engine::Vec2 ScenePlayerPos(NetWork::StayScene stayScene) const;
    /// True until the first scene position of the run is asked for.
    bool FirstEnterGame() const { return m_Character.FirstEnterGame; }
    /// The player's total of `attributeType` from worn equipment, plus the
    /// base row of the level for HP, MP, Attack and Defense.
    int GetAllAttribute(NetWork::AttributeType attributeType) const;
    /// The sect record, or null before it is loaded.
    NetWork::ZongMenMessageData* GetZongMenMessageData();
    void SetZongMenMessageData(NetWork::ZongMenMessageData zongMenMessageData);

    // ----- items -----
    /// Puts each entry under its ItemID (replacing), creating the map.
    void SetItemDataList(const std::vector<NetWork::ItemData>& itemDataList);
    /// The item map, or null before it is loaded.
    std::map<int, NetWork::ItemData>* GetItemDataList();
    /// The entry of `itemID`, or null (logged).
    NetWork::ItemData* GetItemData(int itemID);
    /// The held count, 0 when absent.
    int GetItemNum(int itemID) const;
    /// Adds `num` (creating the entry); broadcasts ChangeItemNum with the id.
    void AddItemNum(int itemID, int num);
    /// Subtracts `num`, possibly below 0; broadcasts ChangeItemNum. An absent
    /// entry is logged and left alone.
    void ReduceItem(int itemID, int num);
    /// Adds a reward bundle; returns what was gained by item id (each piece
    /// and treasure counts 1 under its ItemID).
    ItemCounts AddItemList(const NetWork::ItemList& itemList);
    /// Takes a bundle out: items, pieces and treasures.
    void ReduceItemList(const NetWork::ItemList& itemList);
    /// Sum of held counts over the items of the "ziyuan" (resource) category.
    int GetZiYuanAllNum() const;
    /// Created empty; kept for the record layout.
    const std::map<int, NetWork::ItemData>& DanYaoDic() const { return m_Items.DanYaoDic; }

    // ----- gear: equipment pieces and treasures, by Index -----
    /// All pieces by Index; none before the map is loaded.
    const std::optional<std::map<int, NetWork::EquipData>>& equipDataDic() const { return m_Gear.EquipDataDic; }
    /// A new list of all pieces; none before the map is loaded.
    std::optional<std::vector<NetWork::EquipData>> GetEquipDataList() const;
    void SetEquipDataList(std::map<int, NetWork::EquipData> equipDic);
    /// Puts the piece under its Index (replacing).
    void AddEquipData(const NetWork::EquipData& equipData);
    /// Removes the piece's Index; an absent one is logged.
    void ReductEquipData(const NetWork::EquipData& equipData);
    /// A copy of the piece, or (logged) a piece with Index −1 that is not stored.
    NetWork::EquipData GetEquipItem(int index) const;
    /// Replaces the stored piece of the same Index; nothing when absent.
    void ChangeEquipItem(const NetWork::EquipData& equipData);

    /// All treasures by Index; none before the map is loaded.
    const std::optional<std::map<int, NetWork::FaBaoData>>& fabaoDataDic() const { return m_Gear.FaBaoDataDic; }
    std::optional<std::vector<NetWork::FaBaoData>> GetFaBaoDataList() const;
    void SetFaBaoDataList(std::map<int, NetWork::FaBaoData> fabaoDic);
    void AddFaBaoData(const NetWork::FaBaoData& fabaoData);
    void ReductFaBaoData(const NetWork::FaBaoData& fabaoData);
    NetWork::FaBaoData GetFaBaoItem(int index) const;
    void ChangeFaBaoItem(const NetWork::FaBaoData& fabaoData);

    // ----- battle: dungeons and loadout plans (FangAn), abyss, the last battle -----
    /// The dungeon records by dungeon id.
    const std::map<std::string, NetWork::FuBenData>& fubenDataDic() const { return m_Battle.FuBenDataDic; }
    /// Stores the record under its FuBenID (replacing).
    void SetFuBenData(NetWork::FuBenData fuBenData);
    /// The record, or null.
    NetWork::FuBenData* GetFuBenData(const std::string& fubenID);
    /// Plans at that difficulty; −1 (logged) when the dungeon or difficulty is missing.
    int GetFuBenFangAnCount(const std::string& fubenID, int hardLevel);
    /// The plan numbered `index`, or null (logged).
    NetWork::FangAnItem* GetFuBenFangAnItem(const std::string& fubenID, int hardLevel, int index);
    /// That plan's equipment piece keys, or null (logged).
    std::vector<int>* GetFuBenEquipList(const std::string& fubenID, int hardLevel, int index);
    /// That plan's treasure key → slot map, or null (logged).
    std::map<int, int>* GetFuBenFaBaoDic(const std::string& fubenID, int hardLevel, int index);
    /// Appends an empty plan numbered after the plans already at that difficulty.
    void AddFangAnItem(const std::string& fubenID, int hardLevel);
    /// Appends `equipIndex` to every plan numbered `index`.
    void AddFuBenEquipList(const std::string& fubenID, int hardLevel, int index, int equipIndex);
    /// Removes the first `equipIndex` from the plan numbered `index`.
    void RemoveFuBenEquipList(const std::string& fubenID, int hardLevel, int index, int equipIndex);
    /// Sets fabaoIndex → dressIndex in the plan numbered `fanganIndex`.
    void AddFuBenFaBao(const std::string& fubenID, int hardLevel, int fanganIndex, int fabaoIndex, int dressIndex);
    /// Removes `fabaoIndex` from the plan numbered `index`.
    void RemoveFuBenFaBao(const std::string& fubenID, int hardLevel, int index, int fabaoIndex);
    /// The abyss progress, or null before it is loaded.
    NetWork::MapData* GetMapData();
    void SetMpaData(NetWork::MapData mapData);
    /// Highest floor reached in that abyss area; 0 when none.
    int GetShenYuanMap(NetWork::ShenYuanType shenYuanType) const;
    /// Outcome of the last battle.
    bool IsWin() const { return m_Battle.IsWin; }
    void SetIsWin(bool isWin) { m_Battle.IsWin = isWin; }
    /// Rewards of the last battle, for display.
    const ItemCounts& BattleGetDataList() const { return m_Battle.BattleGetDataList; }
    void SetBattleGetDataList(ItemCounts gained) { m_Battle.BattleGetDataList = std::move(gained); }

    // ----- estate: buildings, touches, plots, pill recipes (PeiFang) -----
    /// True from construction; nothing changes it.
    bool IsInDongFu() const { return m_Estate.IsInDongFu; }
    /// Replaces the building of the same Id in the character's list; never adds.
    void SetBuildingData(const NetWork::BuildingData& buildingData);
    /// A copy of the building with that Id, else an empty record.
    NetWork::BuildingData GetBuildingData(int buildingID) const;
    /// A copy of the first building of that type and position, else an empty record.
    NetWork::BuildingData GetBuildingData(NetWork::BuildingType buildingType, int position) const;
    /// The estate building last tapped.
    const NetWork::BuildingData& ClickBuildingData() const { return m_Estate.ClickBuildingData; }
    void SetClickDongFuBuildingData(const NetWork::BuildingData& buildingData) {
        m_Estate.ClickBuildingData = buildingData;
    }
    /// The sect building last tapped.
    NetWork::BuildingType ClickZongMenBuilding() const { return m_Estate.ClickZongMenBuilding; }
    void SetClickZongMenBuilding(NetWork::BuildingType buildingType) { m_Estate.ClickZongMenBuilding = buildingType; }
    /// Estate touch flags.
    bool IsClickBuilding() const { return m_Estate.IsClickBuilding; }
    void SetIsClickBuilding(bool isClickBuilding) { m_Estate.IsClickBuilding = isClickBuilding; }
    bool IsEnterBuilding() const { return m_Estate.IsEnterBuilding; }
    void SetIsEnterBuilding(bool isEnterBuilding) { m_Estate.IsEnterBuilding = isEnterBuilding; }

    /// The plot records by kind.
    const std::map<NetWork::BaseResType, NetWork::PlotData>& PlotDataDic() const { return m_Estate.PlotDataDic; }
    /// Stores the record under its ResType (replacing).
    void SetPlotData(const NetWork::PlotData& plotData);
    /// The record, or null.
    NetWork::PlotData* GetPlotData(NetWork::BaseResType type);
    /// Running counters of gathered resources.
    const std::map<NetWork::BaseResType, int>& PlayerGetItemDic() const { return m_Estate.PlayerGetItemDic; }
    int GetPlayerGetItemCount(NetWork::BaseResType type) const;
    /// Adds `count` to the gathered counter.
    void SetPlayerGetItemCount(NetWork::BaseResType type, int count);
    /// Collected resources waiting to be handed in.
    const std::map<NetWork::BaseResType, int>& ShouJiItemCountDic() const { return m_Estate.ShouJiItemCountDic; }
    int GetShouJiItemCount(NetWork::BaseResType type) const;
    /// Adds `count` (negative to take out) to the waiting collection.
    void SetShouJiItemCount(NetWork::BaseResType type, int count);
    /// Items put toward the next plot unlock and not yet sent, per plot kind.
    const std::map<NetWork::BaseResType, ItemCounts>& unLockPlotAddItemDic() const {
        return m_Estate.UnLockPlotAddItemDic;
    }
    /// The count of `itemID` put toward the next unlock, 0 when absent.
    int GetUnLockPlotAddItem(NetWork::BaseResType type, int itemID) const;
    void AddUnLockPlotAddItem(NetWork::BaseResType type, int itemID, int num);
    /// A copy of the items put toward the next unlock (empty when none).
    ItemCounts GetUnLockPlotItemDic(NetWork::BaseResType type) const;
    void ClearUnLockPlotItemDic(NetWork::BaseResType type);

    /// The recipe map, or null before it is loaded.
    const std::map<NetWork::DanYaoType, std::vector<int>>* PeifangDic() const;
    void SetPeifangDic(std::map<NetWork::DanYaoType, std::vector<int>> peifangDic);
    /// The recipes of one kind, or null.
    std::vector<int>* GetPeiFangList(NetWork::DanYaoType type);
    /// Appends `danyaoID` to the recipes of `type`, first asking the server
    /// for the recipe map when it is not loaded (a failure shows a tip).
    void AddPeiFang(NetWork::DanYaoType type, int danyaoID);

    // ----- shop -----
    /// The offers of that shop and floor, or null.
    NetWork::ShopSellData* GetShopSellData(NetWork::BuildingType shopType, int shopFloor);
    /// Replaces the record of the same shop and floor, or appends it.
    void SetShopSellData(const NetWork::ShopSellData& shopSellData);
    /// The guard record (given an empty guard fighter when it has none), or null.
    NetWork::ShangDianData* GetShangDianData();
    void SetShangDianData(NetWork::ShangDianData shangDianData);
    /// The current shop floor; 1 at start.
    int GetShopFloorNum() const { return m_Shop.ShopFloor; }
    void SetShopFloor(int shopFloor) { m_Shop.ShopFloor = shopFloor; }

    // ----- tasks: progress, main task, bounty board -----
    NetWork::TaskCollectData* GetTaskCollectData();
    /// Stores the record (its FunctionTask and LeiJiTask maps exist by construction).
    void SetTaskCollectData(NetWork::TaskCollectData taskData);
    /// Adds `count` to the cumulative progress of the task (creating its
    /// entry first when the type has none).
    void TaskChange(NetWork::TaskType type, int count, const TaskParameters& parameters);
    /// Ensures the cumulative entry of the task; returns −1.
    int AddTask(NetWork::TaskType taskType, const TaskParameters& parameters);
    /// Ensures the cumulative entry and records a snapshot of its progress
    /// for `taskFunction`; returns the snapshot's Index.
    int AddTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction, const TaskParameters& parameters);
    /// The cumulative progress; −1 when there is none, 0 when the task type is not recorded.
    int GetTask(NetWork::TaskType taskType, const TaskParameters& parameters) const;
    /// Progress since the snapshot `index` of `taskFunction` was taken.
    int GetTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction, const TaskParameters& parameters,
                int index) const;
    /// Removes the snapshots numbered `index` of the task from `taskFunction`.
    void RemoveTask(NetWork::TaskType taskType, NetWork::TaskFunction taskFunction, const TaskParameters& parameters,
                    int index);
    /// The current main task, or null before it is loaded.
    NetWork::MainTaskData* GetMainTaskData();
    void SetMainTaskData(NetWork::MainTaskData mainTaskData);
    /// The bounty board, or null before it is loaded.
    NetWork::XuanShangTaiData* GetXuanShangTaiData();
    void SetXuanShangTaiData(NetWork::XuanShangTaiData xuanShangTaiData);
    /// Puts the task on the board under its Index (replacing).
    void SetXuanShangTask(const NetWork::XuanShangTask& task);

    // ----- dice -----
    /// The current dice room, or null.
    NetWork::BoBingRoom* GetBoBingRoom();
    void SetBoBingRoom(NetWork::BoBingRoom boBingRoom);

    // ----- session: platform user, error log, advert award -----
    /// The signed-in platform user; none before the platform login.
    const std::optional<TDSUser>& TapTapUser() const { return m_Session.TapTapUser; }
    void SetTapTapUser(TDSUser user) { m_Session.TapTapUser = std::move(user); }
    /// The in-game error log, oldest first; never trimmed.
    const std::vector<LogErrorData>& LogErrorDatas() const { return m_Session.LogErrorDatas; }
    void AddLogErrorData(LogErrorData entry) { m_Session.LogErrorDatas.push_back(std::move(entry)); }
    /// The award routine run when a reward video finishes; empty when none.
    const std::function<void()>& ADAction() const { return m_Session.ADAction; }
    void SetADAction(std::function<void()> award) { m_Session.ADAction = std::move(award); }

private:
    PeiFangRequest m_RequestPeiFang;
    TipSink m_AddTips;

    struct CharacterPart {
        std::optional<NetWork::CharacterData> Data;  ///< none until login
        bool FirstEnterGame = true;
        // Saved by the estate on leaving each scene; the starting values are the scenes' doors.
        engine::Vec2 DongFuPlayerPos{-6.0f, 8.5f};
        engine::Vec2 ZongMenPlayerPos{-0.5f, -7.0f};
        engine::Vec2 ShangDianPlayerPos{0.5f, -5.5f};
        engine::Vec2 DuanZaoFangPlayerPos{0.5f, -5.5f};
        std::optional<NetWork::ZongMenMessageData> ZongMenMessageData;
    };
    struct ItemPart {
        std::optional<std::map<int, NetWork::ItemData>> ItemDataDic;  ///< by ItemID; none until loaded
        std::map<int, NetWork::ItemData> DanYaoDic;
    };
    struct GearPart {
        std::optional<std::map<int, NetWork::EquipData>> EquipDataDic;  ///< by Index; none until loaded
        std::optional<std::map<int, NetWork::FaBaoData>> FaBaoDataDic;  ///< by Index; none until loaded
    };
    struct BattlePart {
        std::map<std::string, NetWork::FuBenData> FuBenDataDic;
        std::optional<NetWork::MapData> MapData;
        bool IsWin = false;
        ItemCounts BattleGetDataList;
    };
    struct EstatePart {
        bool IsInDongFu = true;
        NetWork::BuildingData ClickBuildingData;
        NetWork::BuildingType ClickZongMenBuilding{};
        bool IsClickBuilding = false;
        bool IsEnterBuilding = false;
        std::map<NetWork::BaseResType, NetWork::PlotData> PlotDataDic;
        std::map<NetWork::BaseResType, int> PlayerGetItemDic;
        std::map<NetWork::BaseResType, int> ShouJiItemCountDic;
        std::map<NetWork::BaseResType, ItemCounts> UnLockPlotAddItemDic;
        std::optional<std::map<NetWork::DanYaoType, std::vector<int>>> PeifangDic;  ///< none until loaded
    };
    struct ShopPart {
        int ShopFloor = 1;
        std::optional<NetWork::ShangDianData> ShangDianData;
        std::vector<NetWork::ShopSellData> ShopSellDataList;  ///< per (shop type, floor)
    };
    struct TaskPart {
        std::optional<NetWork::TaskCollectData> TaskCollectData;
        std::optional<NetWork::MainTaskData> MainTaskData;
        std::optional<NetWork::XuanShangTaiData> XuanShangTaiData;
    };
    struct DicePart {
        std::optional<NetWork::BoBingRoom> BoBingRoom;
    };
    struct SessionPart {
        std::optional<TDSUser> TapTapUser;
        std::vector<LogErrorData> LogErrorDatas;
        std::function<void()> ADAction;
    };

    CharacterPart m_Character;
    ItemPart m_Items;
    GearPart m_Gear;
    BattlePart m_Battle;
    EstatePart m_Estate;
    ShopPart m_Shop;
    TaskPart m_Tasks;
    DicePart m_Dice;
    SessionPart m_Session;
};
