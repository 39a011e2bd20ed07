#include "tools/screens/PillsScreen.h"

#include <stdexcept>
#include <string>

#include "cultivation/XiuXingSys.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tools/screens/EstateScreen.h"

namespace {

constexpr int kEighth = 8;  // 练气八重
constexpr int kTop = 9;     // 练气九重, the realm's top sub-level

void Hold(int itemId, int count) {
    DataSvc& store = *DataSvc::Instance;
    store.AddItemNum(itemId, count - store.GetItemNum(itemId));
}

// Every pill of `kind` the first realm allows, a few of each.
void HoldRealmPills(const char* kind) {
    int count = 2;
    for (const ItemCfg* pill : ResSvc::Instance->GetItemCfgList(kind))
        if (pill->ItemLevel == 1) Hold(pill->ID, count++);
}

void Click(ScreenStage& stage, const std::string& path) {
    stage.bot.Frames(1);  // a window opened this frame starts before its buttons listen
    if (!stage.bot.Click(path)) throw std::runtime_error("screen: cannot tap " + path);
}

// Through the character panel's pill button, as a player opens it, or (once
// the sub-level is full and the panel offers the tribulation instead) as the
// window stays open after the last pill.
void OpenPills(ScreenStage& stage, int level, int points, int satiety) {
    NetWork::CharacterData& hero = *DataSvc::Instance->CharacterData();
    hero.Level = level;
    hero.XiuWeiZhi = points;
    hero.BaoShiDu = satiety;
    HoldRealmPills("xiuweidan");
    StageEstate(stage, NetWork::StayScene::DongFu);  // the top bar shows the realm set above
    const XiuLianCfg& lv = *ResSvc::Instance->GetXiuLianCfg(level);
    if (points >= lv.XiuWei && lv.LittleLevel > 8) return XiuXingSys::Instance->SetUseDanYaoWndStage(true);
    XiuXingSys::Instance->SetXiuXingWndStage(true);
    Click(stage, "CharacterMessageWnd.UseDanYaoButton");
}

}  // namespace

void StagePills(ScreenStage& stage) { OpenPills(stage, kEighth, 183, 47); }

void StagePillsTopFull(ScreenStage& stage) {
    OpenPills(stage, kTop, ResSvc::Instance->GetXiuLianCfg(kTop)->XiuWei, 82);
}

void StageDuJie(ScreenStage& stage) {
    HoldRealmPills("dujiedan");
    StagePillsTopFull(stage);
    Click(stage, "UseDanYaoWnd.DuJieButton");
    Click(stage, "DuJieWnd.UseDanYao_Button");
}
