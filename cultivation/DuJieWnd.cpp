#include "cultivation/DuJieWnd.h"

#include <string>

#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "cultivation/PercentText.h"
#include "cultivation/XiuXingSys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

namespace {

const char* const kTribulationPill = "dujiedan";

const XiuLianCfg* CurrentLevel() {
    const NetWork::CharacterData* character = DataSvc::Instance->CharacterData();
    return character ? ResSvc::Instance->GetXiuLianCfg(character->Level) : nullptr;
}

}  // namespace

void DuJieWnd::Start() {
    ReturnButton->OnClick.AddListener([this] { ClickReturn(); });
    DuJieButton->OnClick.AddListener([this] { ClickDuJie(); });
    for (size_t i = 0; i < DanYaoGroupObj->ChildCount(); ++i)
        if (engine::Node* button = DanYaoGroupObj->Child(i)->FindDescendant("UseDanYao_Button"))
            button->Get<engine::Button>()->OnClick.AddListener([this, i] { ClickPutIn(i); });
}

void DuJieWnd::InitWnd() {
    WindowRoot::InitWnd();
    tuPoDanList.clear();
    Redraw();
}

void DuJieWnd::Redraw() {
    const XiuLianCfg* lv = CurrentLevel();
    if (!lv) return;
    const std::string realm = StringTools::BigLevelToString(lv->BigLevel);
    SetText(LevelText, realm + "圆满");
    m_ItemCfgs.clear();
    for (const ItemCfg* item : resSvc->GetItemCfgList(kTribulationPill))
        if (item->ItemLevel == lv->BigLevel) m_ItemCfgs.push_back(item);
    for (size_t i = 0; i < DanYaoGroupObj->ChildCount(); ++i) {
        engine::Node& child = *DanYaoGroupObj->Child(i);
        SetActive(&child, i < m_ItemCfgs.size());
        if (i < m_ItemCfgs.size()) ShowPillKind(child, *m_ItemCfgs[i]);
    }
    SetText(UseDanYaoNumText, std::to_string(PillsPutIn()) + " / " + std::to_string(lv->DuJieDanNum));
    SetText(DuJieProbabilityText, "突破" + realm + "成功率：" + PercentText(Chance(*lv)) + "%");
}

void DuJieWnd::ShowPillKind(engine::Node& child, const ItemCfg& item) {
    const int held = dataSvc->GetItemNum(item.ID);
    child.FindDescendant("ItemGroup")->Get<ItemGroup>()->Init(item.ID, held, ShowItemType::Normal, {},
                                                              ClickItemType::None);
    const float rise = resSvc->GetUseDanYaoCfg(item.ID).DuJieProbability;
    SetText(child.FindDescendant("tipBg")->FindDescendant("AddProbability_Text"), "+" + PercentText(rise) + "%");
    SetActive(child.FindDescendant("Mask_Obj"), held <= 0);
}

int DuJieWnd::PillsPutIn() const {
    int n = 0;
    for (const auto& [id, count] : tuPoDanList) n += count;
    return n;
}

float DuJieWnd::Chance(const XiuLianCfg& lv) const {
    float chance = static_cast<float>(lv.Rate + lv.RateIncrease * DataSvc::Instance->CharacterData()->DuJieTimes);
    for (const auto& [id, count] : tuPoDanList)
        chance += ResSvc::Instance->GetUseDanYaoCfg(id).DuJieProbability * static_cast<float>(count);
    return chance;
}

void DuJieWnd::ClickPutIn(size_t kind) {
    const XiuLianCfg* lv = CurrentLevel();
    if (!lv || kind >= m_ItemCfgs.size()) return;
    const int id = m_ItemCfgs[kind]->ID;
    if (DataSvc::Instance->GetItemNum(id) <= 0) {
        GameRoot::AddTips(kNoPillTip);
        return;
    }
    if (PillsPutIn() >= lv->DuJieDanNum) {
        GameRoot::AddTips(kFullTip);
        return;
    }
    ++tuPoDanList[id];
    DataSvc::Instance->ReduceItem(id, 1);
    Redraw();
}

void DuJieWnd::ClickReturn() {
    for (const auto& [id, count] : tuPoDanList) DataSvc::Instance->AddItemNum(id, count);
    tuPoDanList.clear();
    XiuXingSys::Instance->SetDuJieWndStage(false, false, true);
}

void DuJieWnd::ClickDuJie() {
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::DuJie(tuPoDanList, [this](NetWork::DuJieResult result) { OnDuJie(result); });
}

void DuJieWnd::OnDuJie(NetWork::DuJieResult result) {
    DataSvc& store = *DataSvc::Instance;
    const XiuLianCfg* lv = CurrentLevel();
    if (lv && (result == NetWork::DuJieResult::DuJieFailed || result == NetWork::DuJieResult::Success)) {
        // The pills put in are spent either way: they left the inventory when put in.
        tuPoDanList.clear();
        NetWork::CharacterData character = *store.CharacterData();
        const bool success = result == NetWork::DuJieResult::Success;
        if (success)
            Ascend(character, *lv);
        else
            ++character.DuJieTimes;
        store.SetCharacterData(std::move(character));
        GameRoot::AddTips(success ? kSuccessTip : kFailedTip);
        EventCenter::Broadcast(EventSysType::DuJie, result);
    }
    XiuXingSys::Instance->SetDuJieWndStage(false, false, false);
    // No cultivation window comes back: the main window's tabs go back to the scene.
    if (XiuXingSys::ReturnToMainWnd) XiuXingSys::ReturnToMainWnd();
}

void DuJieWnd::Ascend(NetWork::CharacterData& character, const XiuLianCfg& lv) {
    const int oldEnergy = ResSvc::Instance->GetCharacterAttributeCfg(character.Level).Energy;
    character.XiuWeiZhi -= lv.XiuWei;
    character.DuJieTimes = 0;
    ++character.Level;
    const CharacterAttributeCfg& reached = ResSvc::Instance->GetCharacterAttributeCfg(character.Level);
    character.Energy += reached.Energy - oldEnergy;
    for (const std::vector<int>& pair : StringTools::SplitString(reached.UnLockPeiFang))
        if (pair.size() >= 2) DataSvc::Instance->AddPeiFang(static_cast<NetWork::DanYaoType>(pair[0]), pair[1]);
}
