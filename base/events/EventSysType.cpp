/*
 * Turns an event value into text through one switch over the enumeration. EventCenter::MakeError
 * puts the result into its messages, so a failed registration, removal or broadcast names the
 * event instead of showing a bare number.
 */
#include "base/events/EventSysType.h"

std::string EventSysTypeName(EventSysType type) {
    // No default: the compiler then reports a member added without a name.
    switch (type) {
        // Each case returns the member's own spelling, so a renamed member needs its string
        // changed by hand: the compiler checks the case label but not the text. The order of the
        // cases has no effect on the result.
        case EventSysType::PingOutTime: return "PingOutTime";
        case EventSysType::LoginSuccess: return "LoginSuccess";
        case EventSysType::ChangeItemNum: return "ChangeItemNum";
        case EventSysType::ChangeEnergy: return "ChangeEnergy";
        case EventSysType::ChangeLevel: return "ChangeLevel";
        case EventSysType::ChangeBaoShiDu: return "ChangeBaoShiDu";
        case EventSysType::BuildingOnClick: return "BuildingOnClick";
        case EventSysType::ZongMenBuildingOnClick: return "ZongMenBuildingOnClick";
        case EventSysType::RefreshBuilding: return "RefreshBuilding";
        case EventSysType::UpBuildingAddTime: return "UpBuildingAddTime";
        case EventSysType::StartProduction: return "StartProduction";
        case EventSysType::StartLianDan: return "StartLianDan";
        case EventSysType::UnLockPlot: return "UnLockPlot";
        case EventSysType::UnLockPlotAddItem: return "UnLockPlotAddItem";
        case EventSysType::RefreshCangKuItem: return "RefreshCangKuItem";
        case EventSysType::ShowBuildCharacter: return "ShowBuildCharacter";
        case EventSysType::CloseBuildCharacter: return "CloseBuildCharacter";
        case EventSysType::ActionDuanZaoHuoYuan: return "ActionDuanZaoHuoYuan";
        case EventSysType::DuanZaoSuccess: return "DuanZaoSuccess";
        case EventSysType::DuanZaoOver: return "DuanZaoOver";
        case EventSysType::CloseUseDanYaoWnd: return "CloseUseDanYaoWnd";
        case EventSysType::UseXiuWeiDan: return "UseXiuWeiDan";
        case EventSysType::DuJie: return "DuJie";
        case EventSysType::GetChengJiuAwardSuccess: return "GetChengJiuAwardSuccess";
        case EventSysType::UpZhiWuLevel: return "UpZhiWuLevel";
        case EventSysType::XuanShangTaiChooseTask: return "XuanShangTaiChooseTask";
        case EventSysType::GetXuanShangTask: return "GetXuanShangTask";
        case EventSysType::MonsterDie: return "MonsterDie";
        case EventSysType::RefreshSkillButtonStage: return "RefreshSkillButtonStage";
        case EventSysType::StartBattle: return "StartBattle";
        case EventSysType::BattleOver: return "BattleOver";
        case EventSysType::ActivateJiGuan: return "ActivateJiGuan";
        case EventSysType::ItemIntroduceWndClose: return "ItemIntroduceWndClose";
        case EventSysType::UpEquipWndClose: return "UpEquipWndClose";
        case EventSysType::ShopBuyItem: return "ShopBuyItem";
        case EventSysType::ShowPlotOver: return "ShowPlotOver";
        case EventSysType::NetShowBlackPlotOver: return "NetShowBlackPlotOver";
        case EventSysType::NetShowNormalPlotOver: return "NetShowNormalPlotOver";
        case EventSysType::NetShowAllPlotOver: return "NetShowAllPlotOver";
    }
    // Reached when no case matches, which is possible because the enumeration has a fixed int type
    // and a cast can therefore produce a value without a member. For example,
    // static_cast<EventSysType>(7) gives "7". A member added without a case also ends here and
    // shows its number, so 7001 would read "7001". The return also keeps the function from running
    // off its end without a result.
    return std::to_string(static_cast<int>(type));
}
