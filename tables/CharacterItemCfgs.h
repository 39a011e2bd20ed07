#pragma once
// Records of the character, cultivation, item, equipment, treasure and
// estate tables ("ResConfig/<table>"). Fields marked "not read" are carried
// because the server reads the same tables.
#include <string>

#include "tables/Record.h"

// One line of a story scene; all lines of a scene share ID, Order places the line.
#define LUMT_PLOT_CFG(F) \
    F(int, ID) F(int, Unlock) F(int, PlotType) F(int, Order) F(int, Character) F(int, Position) \
    F(int, EnterWay) F(int, QuitWay) F(std::string, Message)
LUMT_RECORD(PlotCfg, LUMT_PLOT_CFG)

// A story character; LiHui names the portrait under "UI/Character/".
#define LUMT_CHARACTER_CFG(F) F(int, ID) F(std::string, Name) F(std::string, LiHui)
LUMT_RECORD(CharacterCfg, LUMT_CHARACTER_CFG)

// Per realm level values of the player (ID = realm level).
#define LUMT_CHARACTER_ATTRIBUTE_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, Energy) F(std::string, UnLockPeiFang)
LUMT_RECORD(CharacterAttributeCfg, LUMT_CHARACTER_ATTRIBUTE_CFG)

// The realm ladder, one row per realm level (ID).
#define LUMT_XIU_LIAN_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, BigLevel) F(int, LittleLevel) F(int, XiuWei) F(int, Rate) \
    F(int, RateIncrease) F(int, ReduceXiuWeiZhi) F(int, DuJieHurt) F(int, BaoShiDu) F(int, DuJieDanNum)
LUMT_RECORD(XiuLianCfg, LUMT_XIU_LIAN_CFG)

// The effect of a pill item (ID = the pill's item id).
#define LUMT_USE_DAN_YAO_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, AddXiuWeiZhi) F(int, BaoShiDu) F(float, DuJieProbability)
LUMT_RECORD(UseDanYaoCfg, LUMT_USE_DAN_YAO_CFG)

// A sect rank, keyed by ZhiWuType.
#define LUMT_ZHI_WU_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, ZhiWuType) F(std::string, GongXianDian) F(std::string, ChengJiuDian) \
    F(std::string, UpLevelAward) F(std::string, KaoHeParameter) F(std::string, FunctionType)
LUMT_RECORD(ZhiWuCfg, LUMT_ZHI_WU_CFG)

// Every item, currency, material, equipment piece and treasure.
#define LUMT_ITEM_CFG(F) \
    F(int, ID) F(std::string, Name) F(int, Type) F(std::string, PropType) F(int, ItemLevel) F(int, Quality) \
    F(std::string, Icon) F(std::string, Description) F(int, UseLevel) F(std::string, UseLimit) F(int, UseType) \
    F(int, UseEffect) F(std::string, UseParameter) F(bool, IsUseMore) F(int, WuXing) F(std::string, GetItemType) \
    F(bool, IsCanSell) F(int, SellNum) F(int, ShangDianGongXian) F(std::string, ResolveHarvest)
LUMT_RECORD(ItemCfg, LUMT_ITEM_CFG)

// An equipment kind; EquipID is the PropType of its items.
#define LUMT_EQUIP_CFG(F) \
    F(int, ID) F(std::string, EquipID) F(int, EquipSlot) F(std::string, EquipType) F(int, WearLevel) \
    F(std::string, Skill)
LUMT_RECORD(EquipCfg, LUMT_EQUIP_CFG)

// Attributes of an equipment family at one enhancement level and item tier.
#define LUMT_EQUIP_ATTRIBUTE_CFG(F) \
    F(std::string, EquipType) F(int, ItemLevel) F(int, Level) F(std::string, Attribute) F(std::string, UpConsume)
LUMT_RECORD(EquipAttributeCfg, LUMT_EQUIP_ATTRIBUTE_CFG)

// One bonus of an equipment set.
#define LUMT_EQUIP_SUIT_CFG(F) \
    F(int, EquipSuitID) F(std::string, SuitName) F(int, SuitNum) F(std::string, Effect) F(std::string, Introduce)
LUMT_RECORD(EquipSuitCfg, LUMT_EQUIP_SUIT_CFG)

// Display data of an attribute kind.
#define LUMT_ATTRIBUTE_ENUM_CFG(F) \
    F(int, ID) F(std::string, ShowName) F(std::string, Name) F(std::string, Introduce) F(bool, IsPercent)
LUMT_RECORD(AttributeEnumCfg, LUMT_ATTRIBUTE_ENUM_CFG)

// A magic treasure kind (ID = item id).
#define LUMT_FA_BAO_CFG(F) \
    F(int, ID) F(std::string, Type) F(std::string, BeiZhu) F(bool, CanUse) F(int, Skill)
LUMT_RECORD(FaBaoCfg, LUMT_FA_BAO_CFG)

// A spirit bag kind; ID is the bag item's UseParameter.
#define LUMT_QIAN_KUN_DAI_CFG(F) \
    F(std::string, ID) F(std::string, ConsumeCount) F(int, GetItemCount) F(std::string, RangeID)
LUMT_RECORD(QianKunDaiCfg, LUMT_QIAN_KUN_DAI_CFG)

// One possible content of a spirit bag; rows of a group share ID.
#define LUMT_QIAN_KUN_DAI_RANDOM_CFG(F) \
    F(std::string, ID) F(std::string, beizhu) F(int, Group) F(int, GroupSeed) F(int, TeamLevelMin) \
    F(int, TeamLevelMax) F(int, NumUpper) F(std::string, Type) F(int, ItemID) F(int, Num) F(int, Probability) \
    F(std::string, Wupinbeizhu)
LUMT_RECORD(QianKunDaiRandomCfg, LUMT_QIAN_KUN_DAI_RANDOM_CFG)

// A building at one level.
#define LUMT_BUILDING_CFG(F) \
    F(int, ID) F(int, Type) F(int, Level) F(std::string, Name) F(std::string, Image) \
    F(std::string, RepairDescription) F(int, UpCondition) F(int, UpParameter) F(std::string, UpConsume) \
    F(int, UpTime) F(std::string, UpDescription) F(int, IsUp)
LUMT_RECORD(BuildingCfg, LUMT_BUILDING_CFG)

// Carried only: building production data.
#define LUMT_CREATE_BUILDING_CFG(F) \
    F(int, ID) F(int, Type) F(std::string, BuildingName) F(int, Level) F(std::string, Consume) \
    F(std::string, ProductionTime) F(std::string, Production) F(std::string, AddConsume) \
    F(std::string, SpecialtyProduction) F(std::string, SpecialtyProbability)
LUMT_RECORD(CreateBuildingCfg, LUMT_CREATE_BUILDING_CFG)

// Storage capacity per storage level and resource kind.
#define LUMT_CANG_KU_CFG(F) F(int, Level) F(int, CangKuType) F(int, Capacity)
LUMT_RECORD(CangKuCfg, LUMT_CANG_KU_CFG)

// Unlock condition and price of a resource plot (table "BulidingPlotCfg").
#define LUMT_BUILDING_PLOT_CFG(F) \
    F(int, ID) F(int, BaseResType) F(int, Position) F(std::string, UpConsume) F(int, UpCondition) \
    F(int, UpParameter) F(std::string, UnLockTip)
LUMT_RECORD(BuildingPlotCfg, LUMT_BUILDING_PLOT_CFG)

// An alchemy recipe (ID = recipe id).
#define LUMT_LIAN_DAN_CFG(F) \
    F(int, ID) F(int, Type) F(std::string, Name) F(int, Level) F(std::string, Consume) F(int, ConsumeEnergy) \
    F(std::string, Num) F(std::string, EffectIntroduce) F(std::string, Production)
LUMT_RECORD(LianDanCfg, LUMT_LIAN_DAN_CFG)

// A forgeable equipment piece.
#define LUMT_DUAN_ZAO_EQUIP_CFG(F) \
    F(int, ID) F(int, Level) F(std::string, EquipType) F(std::string, EquipName) F(int, EquipSlot) \
    F(int, ConsumeEnergy) F(std::string, Consume) F(std::string, Production) F(std::string, Introduce)
LUMT_RECORD(DuanZaoEquipCfg, LUMT_DUAN_ZAO_EQUIP_CFG)
