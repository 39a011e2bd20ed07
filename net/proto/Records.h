// The shared records of the protocol: the client's model of the player's
// state. Plain value holders; each class's field table drives its coding.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/DateTime.h"
#include "net/proto/FieldTable.h"
#include "net/proto/NetEnums.h"

namespace NetWork {

// One equipment piece (an instance; several pieces may share an item id).
struct EquipData {
    int CharacterID = 0;                    // owner
    int ItemID = 0;                         // item id of the piece (ItemCfg/EquipCfg)
    int Level = 0;                          // upgrade level
    int EquipSuit = 0;                      // suit id (0 none)
    NetWork::BoundState EquipBoundState{};  // BoundState: unbound, bound, or worn
    bool LockState = false;                 // locked against selling and breaking down
    bool NewItem = false;                   // not yet looked at
    int Index = -1;  // unique key of the piece among the player's pieces; -1 in a new record (no piece)

    static const RecordInfo& Fields();
    bool operator==(const EquipData&) const = default;
};

// One magic treasure (FaBao) instance.
struct FaBaoData {
    int CharacterID = 0;               // owner
    int ItemID = 0;                    // item id of the treasure
    NetWork::BoundState BoundState{};  // BoundState
    bool LockState = false;            // locked
    bool NewItem = false;              // not yet looked at
    int Index = -1;                    // unique key of the treasure; -1 in a new record (no treasure)
    int UseIndex = 0;                  // slot it is worn in

    static const RecordInfo& Fields();
    bool operator==(const FaBaoData&) const = default;
};

// A reward or loss bundle: plain items, equipment pieces and treasures.
struct ItemList {
    std::map<int, int> Items;                    // item id → count
    std::vector<NetWork::EquipData> EquipDatas;  // new equipment pieces
    std::vector<NetWork::FaBaoData> FaBaoDatas;  // new treasures

    static const RecordInfo& Fields();
    bool operator==(const ItemList&) const = default;
};

// One held item count.
struct ItemData {
    int CharacterID = 0;  // owner
    int ItemID = 0;       // item id (ItemCfg)
    int Num = 0;          // count held

    static const RecordInfo& Fields();
    bool operator==(const ItemData&) const = default;
};

// One estate building.
struct BuildingData {
    int Id = 0;                                            // building record id
    NetWork::BuildingType BuildingType{};                  // BuildingType
    int Level = 0;                                         // building level
    int Position = 0;                                      // index among buildings of the same type
    NetWork::BuildingStage BuildStage{};                   // BuildingStage
    NetWork::DateTime StartUpTime;                         // start of the current upgrade
    std::map<NetWork::FunctionType, int> FunctionByIDDic;  // per building function (FunctionType), an int
    std::map<int, int> ConsumeItemDic;                     // item id → count paid so far

    static const RecordInfo& Fields();
    bool operator==(const BuildingData&) const = default;
};

// The player's character.
struct CharacterData {
    int CharacterId = 0;                              // character id
    std::optional<std::string> Name;                  // character name
    bool Sex = false;                                 // sex flag chosen at creation
    NetWork::ZhiWuType ZhiWu{};                       // sect rank (ZhiWuType)
    int Level = 0;                                    // cultivation level
    std::vector<NetWork::BuildingData> BuildingList;  // the estate buildings
    int LiHui = 0;                                    // portrait number chosen at creation (LiHui, portrait)
    int XiuWeiZhi = 0;                                // cultivation points (XiuWei)
    int BaoShiDu = 0;                                 // satiety (BaoShiDu)
    NetWork::DateTime Logindate;                      // last login date
    int DuJieTimes = 0;                               // tribulation attempts (DuJie)
    int Energy = 0;                                   // energy (stamina)
    NetWork::StayScene StayScene{};                   // scene the player was last in

    static const RecordInfo& Fields();
    bool operator==(const CharacterData&) const = default;
};

// Production state of a building (carried by the four production kinds only).
struct ProductionData {
    int Id = 0;                                            // building id
    NetWork::DateTime StartProductionTime;                 // production start
    int ProductionPosition = 0;                            // slot
    std::map<int, NetWork::ItemData> HarvestItemDic;       // key → item produced
    int HarvesTimes = 0;                                   // harvest count
    std::map<NetWork::WuXingType, int> ProductionAddItem;  // element (WuXingType) → bonus

    static const RecordInfo& Fields();
    bool operator==(const ProductionData&) const = default;
};

// The resource plots of one kind (fields of herbs, wood, the forge fire source).
struct PlotData {
    int Id = 0;                           // record id
    NetWork::BaseResType ResType{};       // BaseResType
    int Level = 0;                        // level
    std::map<int, bool> PlotItemLockDic;  // plot position → unlocked
    int CurrentUnLockPosition = 0;        // next position to unlock
    std::map<int, int> ConsumeItemDic;    // item id → count paid toward the next unlock

    static const RecordInfo& Fields();
    bool operator==(const PlotData&) const = default;
};

// A fighter snapshot used in shop guarding and robbing.
struct CharacterBattleItem {
    int CharacterId = 0;                        // character id
    int Level = 0;                              // level
    std::optional<std::string> Name;            // name
    std::vector<NetWork::EquipData> EquipData;  // worn pieces
    std::vector<NetWork::FaBaoData> FaBaoData;  // worn treasures

    static const RecordInfo& Fields();
    bool operator==(const CharacterBattleItem&) const = default;
};

// The player's shop-guard and robbery record (ShangDian, shop).
struct ShangDianData {
    int CharacterID = 0;                                              // owner
    int HuiYuanZhi = 0;                                               // member points
    int HuiYuanZhiAggregate = 0;                                      // member points in total
    int GuardFloor = 0;                                               // floor being guarded, -1 none
    NetWork::DateTime DateTime;                                       // record date
    int CanGuardCount = 0;                                            // guard turns left
    int RodCount = 0;                                                 // robbery turns left
    std::optional<NetWork::CharacterBattleItem> CharacterBattleItem;  // the guard fighter the player left on the floor
    std::map<int, int> FloorMaxRepelTimes;                            // floor → most robbers repelled
    int RepelCount = 0;                                               // robbers repelled in the current guard
    NetWork::GuardShopType GuardShopType{};                           // GuardShopType
    int RobShopFloor = 0;                                             // floor being robbed, -1 none
    NetWork::BuildingType RobShopType{};                              // shop being robbed (BuildingType)
    int CurrentRodCount = 0;  // robberies won (raised by one on each won robbery fight)

    static const RecordInfo& Fields();
    bool operator==(const ShangDianData&) const = default;
};

// Guard limits.
struct ShopGuardData {
    int MaxGuardTimes = 0;  // most guard turns

    static const RecordInfo& Fields();
    bool operator==(const ShopGuardData&) const = default;
};

// The offers of one shop floor and what the player bought there.
struct ShopSellData {
    int CharacterID = 0;                    // owner
    NetWork::BuildingType ShopType{};       // shop (BuildingType)
    int ShopFloor = 0;                      // floor
    std::map<int, int> ShopItemDic;         // offer index → units bought in total
    std::map<int, int> CurrentShopItemDic;  // offer index → units bought in the current period
    NetWork::DateTime RefreshTimeDate;      // start of the current period

    static const RecordInfo& Fields();
    bool operator==(const ShopSellData&) const = default;
};

// One loadout plan.
struct FangAnItem {
    int Index = 0;                        // plan number
    std::vector<int> FangAnByEquip;       // equipment piece keys (EquipData.Index) in the plan
    std::map<int, int> FangAnByFaBaoDic;  // treasure key (FaBaoData.Index) → slot it is worn in

    static const RecordInfo& Fields();
    bool operator==(const FangAnItem&) const = default;
};

// The player's record of one dungeon (FuBen).
struct FuBenData {
    int CharacterID = 0;                 // owner
    std::optional<std::string> FuBenID;  // dungeon id (FuBenCfg)
    int UnLockHardLevel = 0;             // highest unlocked difficulty
    int ChallengeCount = 0;              // challenges made
    NetWork::DateTime ChallengeDate;     // date of the counted challenges
    std::map<int, std::vector<NetWork::FangAnItem>>
        FangAnItemList;  // difficulty → loadout plans (FangAn) of that difficulty

    static const RecordInfo& Fields();
    bool operator==(const FuBenData&) const = default;
};

// Progress of one task.
struct TaskMessageData {
    int Index = 0;               // task index
    int Progress = 0;            // progress count
    std::vector<int> Parameter;  // task parameters

    static const RecordInfo& Fields();
    bool operator==(const TaskMessageData&) const = default;
};

// The player's task progress.
struct TaskCollectData {
    int Id = 0;  // record id
    std::map<NetWork::TaskType, std::vector<NetWork::TaskMessageData>>
        LeiJiTask;  // task type → progress entries of cumulative tasks (LeiJi, cumulative)
    std::map<NetWork::TaskFunction, std::map<NetWork::TaskType, std::vector<NetWork::TaskMessageData>>>
        FunctionTask;  // task family (TaskFunction) → task type → progress entries

    static const RecordInfo& Fields();
    bool operator==(const TaskCollectData&) const = default;
};

// Cumulative counters (not carried by any message of this client).
struct TaskData {
    int Id = 0;                                          // record id
    int LeiJiTimes = 0;                                  // count
    NetWork::TaskType TaskType{};                        // TaskType
    std::map<NetWork::FunctionType, int> FunctionTypes;  // FunctionType → count

    static const RecordInfo& Fields();
    bool operator==(const TaskData&) const = default;
};

// The current main task.
struct MainTaskData {
    int CharacterID = 0;             // owner
    int TaskID = 0;                  // main task id (MainTaskCfg)
    NetWork::TaskState TaskState{};  // TaskState

    static const RecordInfo& Fields();
    bool operator==(const MainTaskData&) const = default;
};

// One bounty task on the board.
struct XuanShangTask {
    int TaskID = 0;                  // task id (XuanShangTaskCfg)
    NetWork::TaskStage TaskStage{};  // TaskStage
    NetWork::TaskType TaskType{};    // TaskType
    int Index = 0;                   // board slot

    static const RecordInfo& Fields();
    bool operator==(const XuanShangTask&) const = default;
};

// The bounty board (XuanShangTai).
struct XuanShangTaiData {
    int Id = 0;                                          // record id
    std::map<int, NetWork::XuanShangTask> ShowTaskList;  // board slot → offered task
    int GetTaskCount = 0;                                // tasks taken
    int SameTimeTaskCount = 0;                           // tasks that may run at once
    int RefreshTaskCount = 0;                            // refreshes used
    int Level = 0;                                       // board level
    int OverTaskCount = 0;                               // tasks finished

    static const RecordInfo& Fields();
    bool operator==(const XuanShangTaiData&) const = default;
};

// One profession of the player (ZhiYe).
struct ZhiYeData {
    int ZhiYeId = 0;                 // record id
    NetWork::ZhiYeType ZhiYeType{};  // ZhiYeType
    int ZhiYeLevel = 0;              // level
    int ShuLianDu = 0;               // proficiency (ShuLianDu)

    static const RecordInfo& Fields();
    bool operator==(const ZhiYeData&) const = default;
};

// The player's sect record (ZongMen, sect).
struct ZongMenMessageData {
    int Id = 0;                                                 // record id
    std::map<NetWork::ZhiYeType, NetWork::ZhiYeData> ZhiYeDic;  // profession → record
    std::map<NetWork::TaskType, int> ChengJiuOrder;  // achievement task type → order value (ChengJiu, achievement)

    static const RecordInfo& Fields();
    bool operator==(const ZongMenMessageData&) const = default;
};

// Known pill recipes (not carried by any message of this client).
struct LianDanData {
    int Id = 0;                                                  // record id
    std::map<NetWork::DanYaoType, std::vector<int>> PeiFangDic;  // pill kind → recipe ids

    static const RecordInfo& Fields();
    bool operator==(const LianDanData&) const = default;
};

// Abyss progress (ShenYuan).
struct MapData {
    int CharacterID = 0;                                  // owner
    std::map<NetWork::ShenYuanType, int> ShenYuanMapDic;  // abyss area → highest floor reached (at most 72)

    static const RecordInfo& Fields();
    bool operator==(const MapData&) const = default;
};

// Redeemed codes (not carried by any message of this client).
struct CDKData {
    int CharacterID = 0;                   // owner
    std::map<std::string, int> UseCDKDic;  // code → times used

    static const RecordInfo& Fields();
    bool operator==(const CDKData&) const = default;
};

// One player in a dice room.
struct BoBingPlayerData {
    int CharacterID = 0;                           // character id
    std::optional<std::string> Name;               // name
    std::optional<NetWork::ItemList> AddItemList;  // stake paid in
    std::optional<NetWork::ItemList> GetItemList;  // winnings
    int PositionIndex = 0;                         // seat
    bool IsReady = false;                          // ready flag

    static const RecordInfo& Fields();
    bool operator==(const BoBingPlayerData&) const = default;
};

// A dice-game room (BoBing).
struct BoBingRoom {
    int RoomID = 0;                                              // room id
    int RoomLevel = 0;                                           // stake level
    std::vector<NetWork::BoBingPlayerData> BoBingCharacterData;  // players in seat order
    NetWork::BoBingRoomState BoBingRoomState{};                  // BoBingRoomState
    int CurrentPlayerIndex = 0;                                  // seat whose turn it is
    int StartPlayerIndex = 0;                                    // seat that started

    static const RecordInfo& Fields();
    bool operator==(const BoBingRoom&) const = default;
};

/// The field table of the record called `name`, or null.
const RecordInfo* FindRecordInfo(std::string_view name);

}  // namespace NetWork
