#pragma once
// The global events of the game. Each value names one kind of state change;
// the comment gives the arguments its Broadcast carries.
#include <string>

enum class EventSysType : int {
    PingOutTime = 1,
    LoginSuccess = 1000,
    ChangeItemNum = 1001,           // int item id
    ChangeEnergy = 1002,
    ChangeLevel = 1003,
    ChangeBaoShiDu = 1004,
    BuildingOnClick = 2000,         // int building record id
    ZongMenBuildingOnClick = 2001,
    RefreshBuilding = 2002,
    UpBuildingAddTime = 2003,       // int building record id
    StartProduction = 2004,
    StartLianDan = 2005,
    UnLockPlot = 2006,              // BaseResType
    UnLockPlotAddItem = 2007,
    RefreshCangKuItem = 2008,
    ShowBuildCharacter = 2009,      // BuildingType
    CloseBuildCharacter = 2010,     // BuildingType
    ActionDuanZaoHuoYuan = 2011,    // int position
    DuanZaoSuccess = 2012,          // map item id -> count
    DuanZaoOver = 2013,
    CloseUseDanYaoWnd = 3000,
    UseXiuWeiDan = 3001,
    DuJie = 3002,                   // DuJieResult
    GetChengJiuAwardSuccess = 4000,
    UpZhiWuLevel = 4001,
    XuanShangTaiChooseTask = 4002,  // XuanShangTask
    GetXuanShangTask = 4003,        // int task index
    MonsterDie = 5000,              // scene object of the dead monster's controller
    RefreshSkillButtonStage = 5001,
    StartBattle = 5002,
    BattleOver = 5003,
    ActivateJiGuan = 5004,          // list of int mechanism ids
    ItemIntroduceWndClose = 6000,
    UpEquipWndClose = 6001,
    ShopBuyItem = 7000,
    ShowPlotOver = 8000,
    NetShowBlackPlotOver = 9000,    // int
    NetShowNormalPlotOver = 9001,   // int
    NetShowAllPlotOver = 9002,
};

/// The member name of `type` ("ChangeItemNum"); a value outside the
/// enumeration gives its number in decimal.
std::string EventSysTypeName(EventSysType type);
