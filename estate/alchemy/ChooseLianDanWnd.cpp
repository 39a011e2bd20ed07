/*
 * Runs the window where the player picks a recipe, sets a number of batches and starts production.
 * Start wires the widgets; each opening goes through InitWnd to ShowPage, which selects the first
 * recipe, and SelectRecipe works out the limit and calls SetNum to refresh number, energy and
 * materials. The slider itself holds the chosen number. ClickStart checks it and sends the
 * request, and stock changes only once a successful reply reaches OnLianDan.
 */
#include "estate/alchemy/ChooseLianDanWnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/text/StringTools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "estate/scene/BuildingSys.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

using NetWork::DanYaoType;

namespace {

// Each entry of the recipe list needs a descendant with this name to show the recipe's name.
const char* const kRecipeName = "DanYaoName_Text";

/// The first number of each group of a table's number list.
std::vector<int> FirstNumbers(const std::string& list) {
    // Empty groups are skipped, so positions can shift: {5, 2}, {}, {7} gives {5, 7}.
    std::vector<int> firsts;
    for (const std::vector<int>& group : StringTools::SplitString(list))
        if (!group.empty()) firsts.push_back(group.front());
    return firsts;
}

/// The yields line of a recipe: "每炉炼制出" first "~" last "颗 " name, nothing between.
std::string YieldTip(const LianDanCfg& cfg) {
    // Groups starting with 2, 3 and 5 read "2~5", a single group starting with 2 reads "2~2", and
    // an empty list reads "0~0".
    const std::vector<int> yields = FirstNumbers(cfg.Num);
    const int first = yields.empty() ? 0 : yields.front();
    const int last = yields.empty() ? 0 : yields.back();
    return "每炉炼制出" + std::to_string(first) + "~" + std::to_string(last) + "颗 " + cfg.Name;
}

engine::Toggle* RecipeToggle(engine::Node& content, size_t i) {
    return i < content.ChildCount() ? content.Child(i)->Get<engine::Toggle>() : nullptr;
}

}  // namespace

void ChooseLianDanWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    XiuWeiToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) ShowPage(DanYaoType::XiuWeiDan);
    });
    DuJieToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) ShowPage(DanYaoType::DuJieDan);
    });
    // Captures the position, not the recipe, because ShowPage refills DanFangList for each page.
    // The size check covers entries beyond the current list.
    for (size_t i = 0; i < DanYaoGroupContent->ChildCount(); ++i)
        if (engine::Toggle* toggle = RecipeToggle(*DanYaoGroupContent, i))
            toggle->OnValueChanged.AddListener([this, i](bool on) {
                if (on && i < DanFangList.size()) SelectRecipe(DanFangList[i]);
            });
    // Rounds to the nearest whole number, 2.6 to 3. SetNum writes it back without notifying, so
    // this listener isn't called again.
    ChooseNumSlider->OnValueChanged.AddListener([this](float v) { SetNum(static_cast<int>(std::lround(v))); });
    ReductNumButton->OnClick.AddListener([this] {
        if (Num() > 0) SetNum(Num() - 1);
    });
    AddNumButton->OnClick.AddListener([this] {
        if (Num() < MaxNum) SetNum(Num() + 1);
    });
    MaxNumButton->OnClick.AddListener([this] { ClickMax(); });
    StartLianDanButton->OnClick.AddListener([this] { ClickStart(); });
}

void ChooseLianDanWnd::InitWnd() {
    WindowRoot::InitWnd();
    // Set silently, since the next line loads the page itself.
    XiuWeiToggle->SetIsOnWithoutNotify(true);
    ShowPage(DanYaoType::XiuWeiDan);
}

void ChooseLianDanWnd::ShowPage(DanYaoType type) {
    if (!dataSvc) return;  // a page switched while the window is closed waits for the next opening
    const std::vector<int>* recipes = dataSvc->GetPeiFangList(type);
    DanFangList = recipes ? *recipes : std::vector<int>{};
    for (size_t i = 0; i < DanYaoGroupContent->ChildCount(); ++i) {
        engine::Node& entry = *DanYaoGroupContent->Child(i);
        // The entries are reused for both pages: with 10 entries and 8 recipes, the last two are
        // hidden.
        SetActive(&entry, i < DanFangList.size());
        if (i < DanFangList.size()) SetText(entry.FindDescendant(kRecipeName), resSvc->GetLianDanCfg(DanFangList[i]).Name);
    }
    if (DanFangList.empty()) return;
    SelectRecipe(DanFangList.front());
    if (engine::Toggle* first = RecipeToggle(*DanYaoGroupContent, 0)) first->SetIsOnWithoutNotify(true);
}

void ChooseLianDanWnd::SelectRecipe(int recipeId) {
    // Keeps a pointer into the recipe table, so the table's entries must stay in place while the
    // window uses it.
    m_LianDanCfg = &resSvc->GetLianDanCfg(recipeId);
    const LianDanCfg& cfg = *m_LianDanCfg;
    const std::vector<int> product = FirstNumbers(cfg.Production);
    if (!product.empty()) ItemGroup->Init(product.front(), 1, ShowItemType::Show, {}, ClickItemType::None);
    SetText(DanYaoNameText, cfg.Name);
    SetText(DanYaoNumTipText, YieldTip(cfg));
    SetText(DanYaoEffectText, cfg.EffectIntroduce);
    MaxNum = kNoMaterialMax;
    // The scarcest material sets the limit: 7 in stock at 2 per batch allows 3, 10 at 5 allows 2,
    // so MaxNum becomes 2. Requiring a positive amount also avoids a division by zero.
    for (const std::vector<int>& pair : StringTools::SplitString(cfg.Consume))
        if (pair.size() >= 2 && pair[1] > 0) MaxNum = std::min(MaxNum, dataSvc->GetItemNum(pair[0]) / pair[1]);
    // The range goes first, so that SetNum's value meets the new maximum and not the previous
    // recipe's.
    ChooseNumSlider->SetMaxValue(static_cast<float>(MaxNum));
    SetNum(MaxNum > 0 ? 1 : 0);
}

int ChooseLianDanWnd::Num() const { return static_cast<int>(std::lround(ChooseNumSlider->Value())); }

int ChooseLianDanWnd::EnergyCost(int v) const { return m_LianDanCfg ? m_LianDanCfg->ConsumeEnergy * v : 0; }

bool ChooseLianDanWnd::HasEnergy(int v) const {
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    // Without character data the answer is no.
    return character && character->Energy >= EnergyCost(v);
}

bool ChooseLianDanWnd::HasMaterials(int v) const {
    // Counts the stock again, as it may have changed since SelectRecipe computed MaxNum. A recipe
    // must be selected, which ClickStart checks first.
    for (const std::vector<int>& pair : StringTools::SplitString(m_LianDanCfg->Consume))
        if (pair.size() >= 2 && v * pair[1] > dataSvc->GetItemNum(pair[0])) return false;
    return true;
}

void ChooseLianDanWnd::SetNum(int v) {
    if (!dataSvc) return;
    ChooseNumSlider->SetValueWithoutNotify(static_cast<float>(v));
    SetText(ChooseNumText, v);
    SetActive(UseTimeObj, v != 0);
    if (v != 0) {
        const std::string line = "消耗精力：" + std::to_string(EnergyCost(v));
        // Too little energy only turns the line red here; ClickStart is what refuses to start.
        SetText(UseTimeText, HasEnergy(v) ? line
                                          : StringTools::SetStringColor(line + " (无法开工)", StringTools::TextColor::Red));
    }
    ShowConsume(v);
}

void ChooseLianDanWnd::ShowConsume(int v) {
    if (!m_LianDanCfg) return;
    // At zero the cells show the cost of one batch, so the player sees what is needed: at 3 per
    // batch, 0 shows 3 and 4 shows 12.
    const int n = v == 0 ? 1 : v;
    const std::vector<std::vector<int>> consume = StringTools::SplitString(m_LianDanCfg->Consume);
    for (size_t i = 0; i < ConsumeGroupObj->ChildCount(); ++i) {
        engine::Node& cell = *ConsumeGroupObj->Child(i);
        const bool shown = i < consume.size() && consume[i].size() >= 2;
        SetActive(&cell, shown);
        // The leading :: is needed because the window's member ItemGroup hides the class of that
        // name.
        if (shown) cell.Get<::ItemGroup>()->Init(consume[i][0], n * consume[i][1], ShowItemType::Conmuse, {},
                                                 ClickItemType::None);
    }
}

void ChooseLianDanWnd::ClickMax() {
    if (MaxNum <= 0) {
        GameRoot::AddTips(kNoMaterialTip);
        return;
    }
    SetNum(MaxNum);
}

void ChooseLianDanWnd::ClickStart() {
    const int v = Num();
    if (v == 0) {
        GameRoot::AddTips(kEmptyFurnaceTip);
        return;
    }
    if (!m_LianDanCfg) return;
    if (!HasEnergy(v)) {
        GameRoot::AddTips(kNoEnergyTip);
        return;
    }
    if (!HasMaterials(v)) return;
    // The window lives as long as the root scene, so the reply always finds it.
    const LianDanCfg* recipe = m_LianDanCfg;
    // Recipe and number are captured as sent, because the player may select something else before
    // the reply comes.
    ProtocolMgr::LianDan(recipe->ID, v, [this, recipe, v](NetWork::Result result, ProtocolMgr::ItemMap made) {
        OnLianDan(result, made, *recipe, v);
    });
}

void ChooseLianDanWnd::OnLianDan(NetWork::Result result, const std::map<int, int>& made, const LianDanCfg& recipe,
                                 int batches) {
    // On failure the window stays as it is and no materials are deducted. Below, the store is
    // reached through DataSvc::Instance, not the window's dataSvc, which can be null while the
    // window is closed.
    if (result != NetWork::Result::Success) return;
    // The server took the materials of the batches it was asked for; the store mirrors that.
    for (const std::vector<int>& pair : StringTools::SplitString(recipe.Consume))
        if (pair.size() >= 2) DataSvc::Instance->ReduceItem(pair[0], pair[1] * batches);
    Close();
    // Both the building system and the task callback may be unset, and each is then skipped.
    if (BuildingSys::Instance) BuildingSys::Instance->StartLianDian(made);
    if (BuildingSys::CheckTaskOver) BuildingSys::CheckTaskOver();
}
