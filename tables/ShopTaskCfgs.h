#pragma once
// Records of the shop, task and dice tables.
#include <string>

#include "tables/Record.h"

// A goods slot of the shops; Index is the slot number sent in a purchase.
#define LUMT_SHOP_RANDOM_CFG(F) \
    F(std::string, ID) F(int, Index) F(int, Group) F(int, GroupSeed) F(int, ItemID) F(std::string, Wupinbeizhu) \
    F(int, Num) F(std::string, Price) F(int, Probability) F(int, BuyCount) F(int, LimitBuyCount) \
    F(bool, IsBuyLimit)
LUMT_RECORD(ShopRandomCfg, LUMT_SHOP_RANDOM_CFG)

// Terms of guarding a shop floor.
#define LUMT_SHOP_GUARD_CFG(F) \
    F(int, ShopFloor) F(int, GuardCount) F(std::string, Introduce) F(std::string, RandomID) \
    F(std::string, GuardLevel) F(std::string, Skill)
LUMT_RECORD(ShopGuardCfg, LUMT_SHOP_GUARD_CFG)

// The guard a robber fights.
#define LUMT_SHOP_GUARD_ATTRIBUTE_CFG(F) \
    F(int, ShopFloor) F(int, GuardCount) F(std::string, Introduce) F(int, GuardLevel) F(std::string, FaBaoItemID)
LUMT_RECORD(ShopGuardAttributeCfg, LUMT_SHOP_GUARD_ATTRIBUTE_CFG)

// An achievement step; ChengJiuType is a TaskType value.
#define LUMT_CHENG_JIU_CFG(F) \
    F(int, ID) F(int, ChengJiuType) F(std::string, Tip) F(int, BuildingType) F(int, Order) \
    F(std::string, Parameter) F(std::string, Introduce) F(std::string, Award)
LUMT_RECORD(ChengJiuCfg, LUMT_CHENG_JIU_CFG)

// A task kind (ID = TaskType value).
#define LUMT_TASK_ENUM_CFG(F) \
    F(int, ID) F(std::string, Name) F(std::string, Introduce) F(int, InitCount) F(bool, NeedRecord)
LUMT_RECORD(TaskEnumCfg, LUMT_TASK_ENUM_CFG)

// Limits of the bounty board at one board level.
#define LUMT_XUAN_SHANG_TAI_CFG(F) \
    F(int, Level) F(int, ShowTaskNum) F(int, GetTaskNum) F(int, RefreshNum) F(int, OngoingTaskNum) \
    F(int, OverTaskNum)
LUMT_RECORD(XuanShangTaiCfg, LUMT_XUAN_SHANG_TAI_CFG)

// A bounty task.
#define LUMT_XUAN_SHANG_TASK_CFG(F) \
    F(int, ID) F(int, Level) F(int, XuanShangType) F(std::string, TaskIntroduce) F(std::string, TaskParameter) \
    F(int, TaskProgress) F(int, Quality) F(std::string, Tip) F(std::string, Introduce) \
    F(std::string, GetCondition) F(std::string, Award) F(int, Weight) F(std::string, ButtonText)
LUMT_RECORD(XuanShangTaskCfg, LUMT_XUAN_SHANG_TASK_CFG)

// A step of the main task chain. Precondition and precondition are two
// fields whose keys differ only in letter case.
#define LUMT_MAIN_TASK_CFG(F) \
    F(int, ID) F(int, TaskType) F(std::string, BeiZhu) F(std::string, Precondition) \
    F(std::string, precondition) F(std::string, TaskParameter) F(int, TaskProgress) F(std::string, PlayPlot) \
    F(int, NextTaskID)
LUMT_RECORD(MainTaskCfg, LUMT_MAIN_TASK_CFG)

// A prize rule of the dice game.
#define LUMT_BO_BING_CFG(F) \
    F(int, ID) F(int, SceneLevel) F(int, TouZiLevel) F(int, AwardLevel) F(std::string, ShowTouZiNum) \
    F(std::string, Introduce) F(std::string, RandomID) F(int, AddCount) F(bool, IsNeed)
LUMT_RECORD(BoBingCfg, LUMT_BO_BING_CFG)

// A stake option of the dice game.
#define LUMT_BO_BING_CONSUME_CFG(F) \
    F(int, ID) F(int, SceneLevel) F(int, TouZiLevel) F(std::string, Consume) F(std::string, BeiZhu)
LUMT_RECORD(BoBingConsumeCfg, LUMT_BO_BING_CONSUME_CFG)
