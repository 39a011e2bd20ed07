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
#include <functional>
#include <map>
#include <optional>
#include <string>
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

    // ----- fields read directly -----
    std::optional<TDSUser> TapTapUser;              ///< the signed-in platform user
    bool IsInDongFu = true;                         ///< nothing changes it
    std::optional<NetWork::CharacterData> characterData;  ///< none until login
    std::optional<std::map<int, NetWork::EquipData>> equipDataDic;  ///< by Index; none until loaded
    std::optional<std::map<int, NetWork::FaBaoData>> fabaoDataDic;  ///< by Index; none until loaded
    std::map<std::string, NetWork::FuBenData> fubenDataDic;         ///< by dungeon id
    NetWork::BuildingData clickBuildingData;        ///< the estate building last tapped
    NetWork::BuildingType clickZongMenBuilding{};   ///< the sect building last tapped
    std::map<int, NetWork::ItemData> DanYaoDic;     ///< created empty; kept for the record layout
    std::optional<NetWork::MainTaskData> MainTaskData;  ///< the current main task; none until loaded
    bool IsWin = false;                             ///< outcome of the last battle
    ItemCounts BattleGetDataList;                   ///< rewards of the last battle, for display
    bool IsClickBuilding = false;                   ///< estate touch flags
    bool IsEnterBuilding = false;
    /// Where the player appears in each scene (world units).
    static constexpr engine::Vec2 DongFuPlayerPos{-6.0f, 8.5f};
    static constexpr engine::Vec2 ZongMenPlayerPos{-0.5f, -7.0f};
    static constexpr engine::Vec2 ShangDianPlayerPos{0.5f, -5.5f};
    static constexpr engine::Vec2 DuanZaoFangPlayerPos{0.5f, -5.5f};
    bool FirstEnterGame = true;                     ///< true until the first scene position is asked for
    std::map<NetWork::BaseResType, int> PlayerGetItemDic;  ///< running counters of gathered resources
    /// Items put toward the next plot unlock and not yet sent, per plot kind.
    std::map<NetWork::BaseResType, ItemCounts> unLockPlotAddItemDic;
    std::map<NetWork::BaseResType, int> ShouJiItemCountDic;  ///< collected resources waiting to be handed in
    std::map<NetWork::BaseResType, NetWork::PlotData> PlotDataDic;
    std::vector<LogErrorData> LogErrorDatas;        ///< the in-game error log, oldest first
    std::function<void()> ADAction;                 ///< award routine run when a reward video finishes

    /// Sets Instance and logs "Init DataSvc...".
    void InitSvc();
    void OnDestroy() override;

    // ----- character, energy and satiety -----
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
    /// The player's total of `attributeType` from worn equipment, plus the
    /// base row of the level for HP, MP, Attack and Defense.
    int GetAllAttribute(NetWork::AttributeType attributeType) const;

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

    // ----- equipment pieces, by Index -----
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

    // ----- treasures, by Index -----
    std::optional<std::vector<NetWork::FaBaoData>> GetFaBaoDataList() const;
    void SetFaBaoDataList(std::map<int, NetWork::FaBaoData> fabaoDic);
    void AddFaBaoData(const NetWork::FaBaoData& fabaoData);
    void ReductFaBaoData(const NetWork::FaBaoData& fabaoData);
    NetWork::FaBaoData GetFaBaoItem(int index) const;
    void ChangeFaBaoItem(const NetWork::FaBaoData& fabaoData);

    // ----- dungeons and loadout plans (FangAn) -----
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

    // ----- buildings -----
    /// Replaces the building of the same Id in the character's list; never adds.
    void SetBuildingData(const NetWork::BuildingData& buildingData);
    /// A copy of the building with that Id, else an empty record.
    NetWork::BuildingData GetBuildingData(int buildingID) const;
    /// A copy of the first building of that type and position, else an empty record.
    NetWork::BuildingData GetBuildingData(NetWork::BuildingType buildingType, int position) const;
    const NetWork::BuildingData& ClickBuildingData() const { return clickBuildingData; }
    void SetClickDongFuBuildingData(const NetWork::BuildingData& buildingData) { clickBuildingData = buildingData; }
    NetWork::BuildingType ClickZongMenBuilding() const { return clickZongMenBuilding; }
    void SetClickZongMenBuilding(NetWork::BuildingType buildingType) { clickZongMenBuilding = buildingType; }

    // ----- shops -----
    /// The offers of that shop and floor, or null.
    NetWork::ShopSellData* GetShopSellData(NetWork::BuildingType shopType, int shopFloor);
    /// Replaces the record of the same shop and floor, or appends it.
    void SetShopSellData(const NetWork::ShopSellData& shopSellData);
    /// The guard record (given an empty guard fighter when it has none), or null.
    NetWork::ShangDianData* GetShangDianData();
    void SetShangDianData(NetWork::ShangDianData shangDianData);
    int GetShopFloorNum() const { return m_ShopFloor; }
    void SetShopFloor(int shopFloor) { m_ShopFloor = shopFloor; }

    // ----- plots -----
    /// Stores the record under its ResType (replacing).
    void SetPlotData(const NetWork::PlotData& plotData);
    /// The record, or null.
    NetWork::PlotData* GetPlotData(NetWork::BaseResType type);
    int GetPlayerGetItemCount(NetWork::BaseResType type) const;
    /// Adds `count` to the gathered counter.
    void SetPlayerGetItemCount(NetWork::BaseResType type, int count);
    int GetShouJiItemCount(NetWork::BaseResType type) const;
    /// Adds `count` (negative to take out) to the waiting collection.
    void SetShouJiItemCount(NetWork::BaseResType type, int count);
    /// The count of `itemID` put toward the next unlock, 0 when absent.
    int GetUnLockPlotAddItem(NetWork::BaseResType type, int itemID) const;
    void AddUnLockPlotAddItem(NetWork::BaseResType type, int itemID, int num);
    /// A copy of the items put toward the next unlock (empty when none).
    ItemCounts GetUnLockPlotItemDic(NetWork::BaseResType type) const;
    void ClearUnLockPlotItemDic(NetWork::BaseResType type);

    // ----- pill recipes (PeiFang) -----
    /// The recipe map, or null before it is loaded.
    const std::map<NetWork::DanYaoType, std::vector<int>>* PeifangDic() const;
    void SetPeifangDic(std::map<NetWork::DanYaoType, std::vector<int>> peifangDic);
    /// The recipes of one kind, or null.
    std::vector<int>* GetPeiFangList(NetWork::DanYaoType type);
    /// Appends `danyaoID` to the recipes of `type`, first asking the server
    /// for the recipe map when it is not loaded (a failure shows a tip).
    void AddPeiFang(NetWork::DanYaoType type, int danyaoID);

    // ----- sect, bounty board, main task, abyss, dice -----
    NetWork::ZongMenMessageData* GetZongMenMessageData();
    void SetZongMenMessageData(NetWork::ZongMenMessageData zongMenMessageData);
    NetWork::XuanShangTaiData* GetXuanShangTaiData();
    void SetXuanShangTaiData(NetWork::XuanShangTaiData xuanShangTaiData);
    /// Puts the task on the board under its Index (replacing).
    void SetXuanShangTask(const NetWork::XuanShangTask& task);
    NetWork::MainTaskData* GetMainTaskData();
    void SetMainTaskData(NetWork::MainTaskData mainTaskData);
    NetWork::MapData* GetMapData();
    void SetMpaData(NetWork::MapData mapData);
    /// Highest floor reached in that abyss area; 0 when none.
    int GetShenYuanMap(NetWork::ShenYuanType shenYuanType) const;
    void SetBoBingRoom(NetWork::BoBingRoom boBingRoom);
    NetWork::BoBingRoom* GetBoBingRoom();

    // ----- task progress -----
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

private:
    std::optional<std::map<int, NetWork::ItemData>> m_ItemDataDic;
    std::optional<std::map<NetWork::DanYaoType, std::vector<int>>> m_PeifangDic;
    std::optional<NetWork::ZongMenMessageData> m_ZongMenMessageData;
    std::optional<NetWork::XuanShangTaiData> m_XuanShangTaiData;
    std::optional<NetWork::TaskCollectData> m_TaskCollectData;
    std::optional<NetWork::MapData> m_MapData;
    int m_ShopFloor = 1;
    std::optional<NetWork::ShangDianData> m_ShangDianData;
    std::vector<NetWork::ShopSellData> m_ShopSellDataList;
    std::optional<NetWork::BoBingRoom> m_BoBingRoom;
};
