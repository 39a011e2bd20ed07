// One class per message kind; the class name is the kind's member name. A
// request and its reply share the class: the client fills some fields and the
// server answers in others of the same kind.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/MsgBase.h"
#include "net/proto/Records.h"

namespace NetWork {

// Key exchange; opens every connection.
struct MsgSecret : Message<MsgSecret, ProtocolEnum::MsgSecret> {
    std::optional<std::string> Srcret;
    std::optional<std::string> BanBenHao;

    static const RecordInfo& Fields();
    bool operator==(const MsgSecret&) const = default;
};

// Heartbeat; the reply is consumed by the message worker.
struct MsgPing : Message<MsgPing, ProtocolEnum::MsgPing> {
    static const RecordInfo& Fields();
    bool operator==(const MsgPing&) const = default;
};

// Register an account.
struct MsgRegister : Message<MsgRegister, ProtocolEnum::MsgRegister> {
    std::optional<std::string> Account;
    std::optional<std::string> Password;
    std::optional<std::string> Code;
    NetWork::RegisterType RegisterType{};
    NetWork::RegisterResult Result{};
    std::optional<std::string> Token;

    static const RecordInfo& Fields();
    bool operator==(const MsgRegister&) const = default;
};

// Log in; also the token re-login after a reconnect.
struct MsgLogin : Message<MsgLogin, ProtocolEnum::MsgLogin> {
    std::optional<std::string> Account;
    std::optional<std::string> Password;
    NetWork::LoginType LoginType{};
    NetWork::LoginResult Result{};
    std::optional<std::string> Token;
    std::optional<NetWork::CharacterData> CharacterData;
    std::optional<std::string> TapTapID;

    static const RecordInfo& Fields();
    bool operator==(const MsgLogin&) const = default;
};

// Is a character name free.
struct MsgCheckName : Message<MsgCheckName, ProtocolEnum::MsgCheckName> {
    std::optional<std::string> CharacterName;
    bool Result = false;

    static const RecordInfo& Fields();
    bool operator==(const MsgCheckName&) const = default;
};

// Create the character.
struct MsgCreateCharacter : Message<MsgCreateCharacter, ProtocolEnum::MsgCreateCharacter> {
    std::optional<std::string> CharacterName;
    bool Sex = false;
    int LiHui = 0;
    bool Result = false;
    std::optional<NetWork::CharacterData> CharacterData;

    static const RecordInfo& Fields();
    bool operator==(const MsgCreateCharacter&) const = default;
};

// Resource plot record of one kind.
struct MsgGetPlotData : Message<MsgGetPlotData, ProtocolEnum::MsgGetPlotData> {
    NetWork::BaseResType BaseResType{};
    std::optional<NetWork::PlotData> PlotData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetPlotData&) const = default;
};

// Unlock the next plot position.
struct MsgUnLockPlot : Message<MsgUnLockPlot, ProtocolEnum::MsgUnLockPlot> {
    NetWork::BaseResType BaseResType{};
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgUnLockPlot&) const = default;
};

// Pay items toward the next plot unlock.
struct MsgUnLockConsumePlot : Message<MsgUnLockConsumePlot, ProtocolEnum::MsgUnLockConsumePlot> {
    NetWork::BaseResType BaseResType{};
    NetWork::Result Result{};
    std::map<int, int> AddItemDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnLockConsumePlot&) const = default;
};

// Record the scene the player is in.
struct MsgChangeStayScene : Message<MsgChangeStayScene, ProtocolEnum::MsgChangeStayScene> {
    NetWork::Result Result{};
    NetWork::StayScene StayScene{};

    static const RecordInfo& Fields();
    bool operator==(const MsgChangeStayScene&) const = default;
};

// Production record of a building.
struct MsgGetProductionData : Message<MsgGetProductionData, ProtocolEnum::MsgGetProductionData> {
    int BuildingId = 0;
    std::optional<NetWork::ProductionData> ProductionData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetProductionData&) const = default;
};

// Start production.
struct MsgProduction : Message<MsgProduction, ProtocolEnum::MsgProduction> {
    int ChooseBuildingId = 0;
    int Position = 0;
    std::map<int, int> AddConsumeIdDic;
    std::optional<NetWork::ProductionData> productionData;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgProduction&) const = default;
};

// Compute a harvest.
struct MsgCalculateHarves : Message<MsgCalculateHarves, ProtocolEnum::MsgCalculateHarves> {
    int BuildingId = 0;
    NetWork::Result Result{};
    std::optional<NetWork::ProductionData> ProductionData;

    static const RecordInfo& Fields();
    bool operator==(const MsgCalculateHarves&) const = default;
};

// Collect a harvest.
struct MsgGetHarves : Message<MsgGetHarves, ProtocolEnum::MsgGetHarves> {
    int BuildingId = 0;
    std::map<int, NetWork::ItemData> HarvestItemDic;
    int CalculateTimes = 0;
    NetWork::BuildingStage BuildingStage{};
    NetWork::HarvesResult Result{};
    std::optional<NetWork::ProductionData> ProductionData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetHarves&) const = default;
};

// Known pill recipes (PeiFang, recipe).
struct MsgGetLianDanPeiFang : Message<MsgGetLianDanPeiFang, ProtocolEnum::MsgGetLianDanPeiFang> {
    std::map<NetWork::DanYaoType, std::vector<int>> PeiFangDic;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGetLianDanPeiFang&) const = default;
};

// Refine pills.
struct MsgLianDan : Message<MsgLianDan, ProtocolEnum::MsgLianDan> {
    int PeiFangID = 0;
    int LianDanCount = 0;
    std::map<int, int> DanyaoDic;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgLianDan&) const = default;
};

// Sect record (professions, achievement order); no caller in this client.
struct MsgGetZongMenMessage : Message<MsgGetZongMenMessage, ProtocolEnum::MsgGetZongMenMessage> {
    std::optional<NetWork::ZongMenMessageData> ZongMenMessageData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetZongMenMessage&) const = default;
};

// Claim an achievement reward.
struct MsgGetChengJiuAward : Message<MsgGetChengJiuAward, ProtocolEnum::MsgGetChengJiuAward> {
    NetWork::TaskType TaskType{};
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGetChengJiuAward&) const = default;
};

// Rise one sect rank.
struct MsgUpZhiWuLevel : Message<MsgUpZhiWuLevel, ProtocolEnum::MsgUpZhiWuLevel> {
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgUpZhiWuLevel&) const = default;
};

// Bounty-board record.
struct MsgGetXiuLianTaiData : Message<MsgGetXiuLianTaiData, ProtocolEnum::MsgGetXiuLianTaiData> {
    std::optional<NetWork::XuanShangTaiData> XuanShangTaiData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetXiuLianTaiData&) const = default;
};

// Take a bounty task.
struct MsgGetXuanShangTask : Message<MsgGetXuanShangTask, ProtocolEnum::MsgGetXuanShangTask> {
    int Index = 0;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGetXuanShangTask&) const = default;
};

// Hand in items for a bounty task.
struct MsgXuanShangSubmitItem : Message<MsgXuanShangSubmitItem, ProtocolEnum::MsgXuanShangSubmitItem> {
    int Index = 0;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgXuanShangSubmitItem&) const = default;
};

// Finish a bounty task; returns the new board.
struct MsgXuanShangFinishTask : Message<MsgXuanShangFinishTask, ProtocolEnum::MsgXuanShangFinishTask> {
    int Index = 0;
    NetWork::Result Result{};
    std::map<int, NetWork::XuanShangTask> XuanShangTaskDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgXuanShangFinishTask&) const = default;
};

// Developer: grant items.
struct MsgGMGetItem : Message<MsgGMGetItem, ProtocolEnum::MsgGMGetItem> {
    std::map<int, int> ItemDic;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGMGetItem&) const = default;
};

// Developer: raise the level.
struct MsgGMUpLevel : Message<MsgGMUpLevel, ProtocolEnum::MsgGMUpLevel> {
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGMUpLevel&) const = default;
};

// Developer: raise the sect rank.
struct MsgGMUpZhiWu : Message<MsgGMUpZhiWu, ProtocolEnum::MsgGMUpZhiWu> {
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGMUpZhiWu&) const = default;
};

// Grant the reward of a watched advert.
struct MsgShowAD : Message<MsgShowAD, ProtocolEnum::MsgShowAD> {
    std::map<int, int> ItemDic;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgShowAD&) const = default;
};

// Redeem a code (DuiHuan, exchange).
struct MsgDuiHuanCDK : Message<MsgDuiHuanCDK, ProtocolEnum::MsgDuiHuanCDK> {
    std::optional<std::string> CDKCode;
    NetWork::CDKResult Result{};
    std::optional<std::string> ResultTip;
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgDuiHuanCDK&) const = default;
};

// All held item counts.
struct MsgGetItemData : Message<MsgGetItemData, ProtocolEnum::MsgGetItemData> {
    NetWork::Result Result{};
    std::vector<NetWork::ItemData> ItemData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetItemData&) const = default;
};

// Hand in the herbs or wood collected in the estate.
struct MsgAddResItem : Message<MsgAddResItem, ProtocolEnum::MsgAddResItem> {
    NetWork::Result Result{};
    std::map<int, int> ItemDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgAddResItem&) const = default;
};

// Developer: grant treasures.
struct MsgGMAddFaBao : Message<MsgGMAddFaBao, ProtocolEnum::MsgGMAddFaBao> {
    std::map<int, int> ItemDic;
    NetWork::Result Result{};
    std::vector<NetWork::FaBaoData> FaBaoDataList;

    static const RecordInfo& Fields();
    bool operator==(const MsgGMAddFaBao&) const = default;
};

// Take a cultivation pill.
struct MsgUseXiuWeiDan : Message<MsgUseXiuWeiDan, ProtocolEnum::MsgUseXiuWeiDan> {
    int ItemID = 0;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgUseXiuWeiDan&) const = default;
};

// Attempt a tribulation with tribulation pills.
struct MsgDuJie : Message<MsgDuJie, ProtocolEnum::MsgDuJie> {
    std::map<int, int> DuJieDanDic;
    NetWork::DuJieResult Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgDuJie&) const = default;
};

// Task progress record.
struct MsgGetTaskCollectData : Message<MsgGetTaskCollectData, ProtocolEnum::MsgGetTaskCollectData> {
    std::optional<NetWork::TaskCollectData> TaskCollectData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetTaskCollectData&) const = default;
};

// Roll the drop of a killed monster.
struct MsgMonsterDrop : Message<MsgMonsterDrop, ProtocolEnum::MsgMonsterDrop> {
    std::optional<std::string> RandomID;
    std::map<int, int> DropItemDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgMonsterDrop&) const = default;
};

// Roll the drop of a mined ore.
struct MsgKuangShiDrop : Message<MsgKuangShiDrop, ProtocolEnum::MsgKuangShiDrop> {
    int ResourceID = 0;
    int PositionID = 0;
    std::map<int, int> DropItemDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgKuangShiDrop&) const = default;
};

// Report the end of a battle.
struct MsgBattleGameOver : Message<MsgBattleGameOver, ProtocolEnum::MsgBattleGameOver> {
    std::map<int, int> ItemDic;
    NetWork::Result Result{};
    int MapID = 0;
    bool GameResult = false;
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgBattleGameOver&) const = default;
};

// Enter an abyss cave map (ShenYuan, abyss).
struct MsgChallengeShenYuan : Message<MsgChallengeShenYuan, ProtocolEnum::MsgChallengeShenYuan> {
    int MapID = 0;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgChallengeShenYuan&) const = default;
};

// All equipment pieces.
struct MsgGetEquipData : Message<MsgGetEquipData, ProtocolEnum::MsgGetEquipData> {
    NetWork::Result Result{};
    std::map<int, NetWork::EquipData> EquipData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetEquipData&) const = default;
};

// Wear a piece.
struct MsgDressEquip : Message<MsgDressEquip, ProtocolEnum::MsgDressEquip> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgDressEquip&) const = default;
};

// Swap a worn piece.
struct MsgChangeEquip : Message<MsgChangeEquip, ProtocolEnum::MsgChangeEquip> {
    NetWork::Result Result{};
    int OldIndex = 0;
    int NewIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgChangeEquip&) const = default;
};

// Take a piece off.
struct MsgUnfixEquip : Message<MsgUnfixEquip, ProtocolEnum::MsgUnfixEquip> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnfixEquip&) const = default;
};

// Clear the new mark of a piece.
struct MsgClickNewEquip : Message<MsgClickNewEquip, ProtocolEnum::MsgClickNewEquip> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgClickNewEquip&) const = default;
};

// Toggle the lock of a piece.
struct MsgLockEquip : Message<MsgLockEquip, ProtocolEnum::MsgLockEquip> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgLockEquip&) const = default;
};

// Break pieces down into materials.
struct MsgResolveEquip : Message<MsgResolveEquip, ProtocolEnum::MsgResolveEquip> {
    NetWork::Result Result{};
    std::map<int, std::vector<NetWork::EquipData>> ResolveEquipDic;
    std::map<int, int> ResolveHarvestDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgResolveEquip&) const = default;
};

// Forge pieces.
struct MsgDuanZaoEquip : Message<MsgDuanZaoEquip, ProtocolEnum::MsgDuanZaoEquip> {
    NetWork::Result Result{};
    std::map<int, int> DuanZaoEquipDic;
    std::vector<NetWork::EquipData> EquipDataList;

    static const RecordInfo& Fields();
    bool operator==(const MsgDuanZaoEquip&) const = default;
};

// Upgrade a piece by one level.
struct MsgUpEquipLevel : Message<MsgUpEquipLevel, ProtocolEnum::MsgUpEquipLevel> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgUpEquipLevel&) const = default;
};

// Open storage bags (QianKunDai, universe bag).
struct MsgUnlockQianKunDai : Message<MsgUnlockQianKunDai, ProtocolEnum::MsgUnlockQianKunDai> {
    NetWork::Result Result{};
    int UseItemID = 0;
    int UseCount = 0;
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnlockQianKunDai&) const = default;
};

// Abyss progress.
struct MsgGetMapData : Message<MsgGetMapData, ProtocolEnum::MsgGetMapData> {
    std::optional<NetWork::MapData> MapData;
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgGetMapData&) const = default;
};

// Shop-guard record (ShangDian, shop).
struct MsgGetShangDianData : Message<MsgGetShangDianData, ProtocolEnum::MsgGetShangDianData> {
    NetWork::Result Result{};
    std::optional<NetWork::ShangDianData> ShangDianData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetShangDianData&) const = default;
};

// Sell items and pieces.
struct MsgSellItem : Message<MsgSellItem, ProtocolEnum::MsgSellItem> {
    NetWork::Result Result{};
    std::map<int, int> SellPropDic;
    std::map<int, std::vector<NetWork::EquipData>> SellEquipDic;

    static const RecordInfo& Fields();
    bool operator==(const MsgSellItem&) const = default;
};

// Offers of one shop floor.
struct MsgGetShopSellData : Message<MsgGetShopSellData, ProtocolEnum::MsgGetShopSellData> {
    NetWork::Result Result{};
    std::optional<NetWork::ShopSellData> ShopSellData;
    NetWork::BuildingType ShopType{};
    int ShopFloor = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetShopSellData&) const = default;
};

// Buy an offer.
struct MsgBuyShopItem : Message<MsgBuyShopItem, ProtocolEnum::MsgBuyShopItem> {
    NetWork::Result Result{};
    NetWork::BuildingType ShopType{};
    int ShopFloor = 0;
    int ShopIndex = 0;
    int BuyCount = 0;
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgBuyShopItem&) const = default;
};

// Start guarding a shop floor.
struct MsgGuardShop : Message<MsgGuardShop, ProtocolEnum::MsgGuardShop> {
    NetWork::Result Result{};
    int ShopFloor = 0;
    std::optional<NetWork::CharacterBattleItem> CharacterBattleItem;

    static const RecordInfo& Fields();
    bool operator==(const MsgGuardShop&) const = default;
};

// Start robbing a shop floor; returns the guard to fight.
struct MsgRobShop : Message<MsgRobShop, ProtocolEnum::MsgRobShop> {
    NetWork::Result Result{};
    int ShopFloor = 0;
    NetWork::BuildingType ShopType{};
    std::optional<NetWork::CharacterBattleItem> CharacterBattleItem;

    static const RecordInfo& Fields();
    bool operator==(const MsgRobShop&) const = default;
};

// Collect the guard reward.
struct MsgGetGuardAward : Message<MsgGetGuardAward, ProtocolEnum::MsgGetGuardAward> {
    NetWork::Result Result{};
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetGuardAward&) const = default;
};

// Report the end of a robbery fight.
struct MsgRobShopGameOver : Message<MsgRobShopGameOver, ProtocolEnum::MsgRobShopGameOver> {
    NetWork::Result Result{};
    bool BattleResule = false;
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgRobShopGameOver&) const = default;
};

// All magic treasures (FaBao).
struct MsgGetFaBaoData : Message<MsgGetFaBaoData, ProtocolEnum::MsgGetFaBaoData> {
    NetWork::Result Result{};
    std::map<int, NetWork::FaBaoData> FaBaoData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetFaBaoData&) const = default;
};

// Wear a treasure in a slot.
struct MsgDressFaBao : Message<MsgDressFaBao, ProtocolEnum::MsgDressFaBao> {
    NetWork::Result Result{};
    int Index = 0;
    int DressPosition = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgDressFaBao&) const = default;
};

// Swap a worn treasure.
struct MsgChangeFaBao : Message<MsgChangeFaBao, ProtocolEnum::MsgChangeFaBao> {
    NetWork::Result Result{};
    int OldIndex = 0;
    int NewIndex = 0;
    int DressPosition = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgChangeFaBao&) const = default;
};

// Take a treasure off.
struct MsgUnfixFaBao : Message<MsgUnfixFaBao, ProtocolEnum::MsgUnfixFaBao> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnfixFaBao&) const = default;
};

// Clear the new mark of a treasure; offered by the request layer but not sent by this client.
struct MsgClickNewFaBao : Message<MsgClickNewFaBao, ProtocolEnum::MsgClickNewFaBao> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgClickNewFaBao&) const = default;
};

// Toggle the lock of a treasure.
struct MsgLockFaBao : Message<MsgLockFaBao, ProtocolEnum::MsgLockFaBao> {
    NetWork::Result Result{};
    int Index = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgLockFaBao&) const = default;
};

// Record of one dungeon.
struct MsgGetFuBenData : Message<MsgGetFuBenData, ProtocolEnum::MsgGetFuBenData> {
    NetWork::Result Result{};
    std::optional<NetWork::FuBenData> FuBenData;
    std::optional<std::string> FuBenID;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetFuBenData&) const = default;
};

// Enter a dungeon at a difficulty.
struct MsgChallengeFuBen : Message<MsgChallengeFuBen, ProtocolEnum::MsgChallengeFuBen> {
    NetWork::Result Result{};
    std::optional<std::string> FuBenID;
    int ChallengeHardLevel = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgChallengeFuBen&) const = default;
};

// Put a piece into a dungeon loadout plan (FangAn, plan).
struct MsgDressFuBenEquip : Message<MsgDressFuBenEquip, ProtocolEnum::MsgDressFuBenEquip> {
    NetWork::Result Result{};
    int EquipIndex = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgDressFuBenEquip&) const = default;
};

// Swap a piece in a loadout plan.
struct MsgChangeFuBenEquip : Message<MsgChangeFuBenEquip, ProtocolEnum::MsgChangeFuBenEquip> {
    NetWork::Result Result{};
    int OldIndex = 0;
    int NewIndex = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgChangeFuBenEquip&) const = default;
};

// Remove a piece from a loadout plan.
struct MsgUnfixFuBenEquip : Message<MsgUnfixFuBenEquip, ProtocolEnum::MsgUnfixFuBenEquip> {
    NetWork::Result Result{};
    int Index = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnfixFuBenEquip&) const = default;
};

// Put a treasure into a loadout plan.
struct MsgDressFuBenFaBao : Message<MsgDressFuBenFaBao, ProtocolEnum::MsgDressFuBenFaBao> {
    NetWork::Result Result{};
    int Index = 0;
    int DressPosition = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgDressFuBenFaBao&) const = default;
};

// Swap a treasure in a loadout plan.
struct MsgChangeFuBenFaBao : Message<MsgChangeFuBenFaBao, ProtocolEnum::MsgChangeFuBenFaBao> {
    NetWork::Result Result{};
    int OldIndex = 0;
    int NewIndex = 0;
    int DressPosition = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgChangeFuBenFaBao&) const = default;
};

// Remove a treasure from a loadout plan.
struct MsgUnfixFuBenFaBao : Message<MsgUnfixFuBenFaBao, ProtocolEnum::MsgUnfixFuBenFaBao> {
    NetWork::Result Result{};
    int Index = 0;
    std::optional<std::string> FuBenID;
    int HardLevel = 0;
    int FangAnIndex = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgUnfixFuBenFaBao&) const = default;
};

// Add a loadout plan.
struct MsgAddFuBenFangAn : Message<MsgAddFuBenFangAn, ProtocolEnum::MsgAddFuBenFangAn> {
    NetWork::Result Result{};
    std::optional<std::string> FuBenID;
    int HardLevel = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgAddFuBenFangAn&) const = default;
};

// Use an item.
struct MsgUseItem : Message<MsgUseItem, ProtocolEnum::MsgUseItem> {
    int UseItemID = 0;
    int UseCount = 0;
    NetWork::Result Result{};
    std::optional<NetWork::ItemList> ItemList;

    static const RecordInfo& Fields();
    bool operator==(const MsgUseItem&) const = default;
};

// Current main task.
struct MsgGetMainTaskData : Message<MsgGetMainTaskData, ProtocolEnum::MsgGetMainTaskData> {
    NetWork::Result Result{};
    std::optional<NetWork::MainTaskData> MainTaskData;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetMainTaskData&) const = default;
};

// Accept a main task.
struct MsgGetMainTask : Message<MsgGetMainTask, ProtocolEnum::MsgGetMainTask> {
    NetWork::Result Result{};
    int MainTaskID = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetMainTask&) const = default;
};

// Complete a main task.
struct MsgFinishMainTask : Message<MsgFinishMainTask, ProtocolEnum::MsgFinishMainTask> {
    NetWork::Result Result{};
    int MainTaskID = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgFinishMainTask&) const = default;
};

// Move on to the next main task.
struct MsgGetNextMainTask : Message<MsgGetNextMainTask, ProtocolEnum::MsgGetNextMainTask> {
    NetWork::Result Result{};
    int MainTaskID = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgGetNextMainTask&) const = default;
};

// Ask to be matched into a dice room (PePei, matching).
struct MsgBoBingPePei : Message<MsgBoBingPePei, ProtocolEnum::MsgBoBingPePei> {
    NetWork::Result Result{};
    std::optional<NetWork::ItemList> ItemList;
    std::optional<std::string> Name;
    std::optional<NetWork::BoBingRoom> BoBingRoom;
    int RoomLevel = 0;

    static const RecordInfo& Fields();
    bool operator==(const MsgBoBingPePei&) const = default;
};

// Enter the matched room.
struct MsgBoBingEnterRoom : Message<MsgBoBingEnterRoom, ProtocolEnum::MsgBoBingEnterRoom> {
    NetWork::Result Result{};

    static const RecordInfo& Fields();
    bool operator==(const MsgBoBingEnterRoom&) const = default;
};

// Server push: the current dice-room state; never sent by the client.
struct MsgBoBingStartGame : Message<MsgBoBingStartGame, ProtocolEnum::MsgBoBingStartGame> {
    std::optional<NetWork::BoBingRoom> BoBingRoom;

    static const RecordInfo& Fields();
    bool operator==(const MsgBoBingStartGame&) const = default;
};

// Echo test of the development component.
struct MsgTest : Message<MsgTest, ProtocolEnum::MsgTest> {
    std::optional<std::string> ReqContent;
    std::optional<std::string> RecContent;

    static const RecordInfo& Fields();
    bool operator==(const MsgTest&) const = default;
};

}  // namespace NetWork
