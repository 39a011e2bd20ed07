/*
 * Puts the alchemy windows into a chosen state by writing to the data store first and then opening
 * the window through BuildingSys, so the window opens on the staged values.
 */
#include "tools/screens/AlchemyScreen.h"

#include "estate/scene/BuildingSys.h"
#include "state/DataSvc.h"

namespace {

constexpr int kHerb = 10030001;

void KnowRecipes(int herbs) {
    DataSvc& store = *DataSvc::Instance;
    store.SetPeifangDic({{NetWork::DanYaoType::XiuWeiDan, {1, 2}}, {NetWork::DanYaoType::DuJieDan, {3, 4}}});
    // Adds the difference, so the stock ends at exactly herbs: with 12 held and 20 wanted it adds
    // 8.
    store.AddItemNum(kHerb, herbs - store.GetItemNum(kHerb));
}

}  // namespace

void StageLianDanFang(ScreenStage& stage, bool burning) {
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);
    BuildingSys::Instance->SetLianDanFangStage(true);
    if (!burning) return;
    BuildingSys::Instance->StartLianDian({{20200011, 3}});
    stage.bot.Seconds(1);
}

void StageChooseLianDan(ScreenStage& stage, bool shortOfEnergy) {
    stage.At("GameRoot/Canvas/Base/LoginWnd").SetActive(false);
    KnowRecipes(shortOfEnergy ? 25 : 20);
    if (shortOfEnergy) DataSvc::Instance->CharacterData()->Energy = 5;
    BuildingSys::Instance->SetChooseLianDanWndStage(true);
    if (shortOfEnergy) stage.bot.Click("ChooseLianDanWnd.DuJieToggle");
}
