#include "cultivation/UseDanYaoWnd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "cultivation/DanYaoItem.h"
#include "cultivation/PercentText.h"
#include "cultivation/XiuXingSys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {

constexpr int kPlayerAttributes = 0;  // the AttributeCfg type of the player's rows
const char* const kCultivationPill = "xiuweidan";

struct AttributeLine {
    const char* child;
    int AttributeCfg::*value;
};
const AttributeLine kAttributeLines[] = {
    {"Attack", &AttributeCfg::Attack},
    {"Defense", &AttributeCfg::Defense},
    {"Hp", &AttributeCfg::HP},
    {"ZhenYuan", &AttributeCfg::MP},
};

}  // namespace

void UseDanYaoWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    CloseButton->OnClick.AddListener([this] { Close(); });
    DuJieButton->OnClick.AddListener([] { XiuXingSys::Instance->SetDuJieWndStage(true, false, true); });
}

void UseDanYaoWnd::InitWnd() {
    WindowRoot::InitWnd();
    EventCenter::AddListener(EventSysType::UseXiuWeiDan, CallBack<>(this, &UseDanYaoWnd::Redraw));
    Redraw();
}

void UseDanYaoWnd::ClearWnd() {
    EventCenter::RemoveListener(EventSysType::UseXiuWeiDan, CallBack<>(this, &UseDanYaoWnd::Redraw));
    WindowRoot::ClearWnd();
    EventCenter::Broadcast(EventSysType::CloseUseDanYaoWnd);
}

void UseDanYaoWnd::Redraw() {
    if (!dataSvc->CharacterData() || !resSvc->GetXiuLianCfg(dataSvc->CharacterData()->Level)) return;
    ShowProgress();
    ShowAttributes();
    ShowPills();
    ShowSatiety();
}

void UseDanYaoWnd::ShowProgress() {
    const NetWork::CharacterData& character = *dataSvc->CharacterData();
    const XiuLianCfg& lv = *resSvc->GetXiuLianCfg(character.Level);
    SetText(XiuWeiZhiNumText, std::to_string(character.XiuWeiZhi) + " / " + std::to_string(lv.XiuWei));
    const float fill = lv.XiuWei > 0 ? static_cast<float>(character.XiuWeiZhi) / static_cast<float>(lv.XiuWei) : 1.0f;
    XiuWeiZhiSlider->FillAmount = std::min(fill, 1.0f);
    const bool duJie = fill >= 1 && lv.LittleLevel > 8;
    SetActive(DuJieButton, duJie);
    SetText(LevelText, duJie ? StringTools::SetStringLevel(lv.BigLevel, true) + "圆满" : lv.Name);
}

void UseDanYaoWnd::ShowAttributes() {
    const int level = dataSvc->CharacterData()->Level;
    const AttributeCfg* now = resSvc->GetAttributeCfg(level, kPlayerAttributes);
    if (!now) return;
    const AttributeCfg* next = resSvc->GetAttributeCfg(level + 1, kPlayerAttributes);
    if (!next) next = now;
    for (const AttributeLine& line : kAttributeLines) {
        engine::Node* row = AttributeGroupObj->FindDescendant(line.child);
        const int a = now->*line.value;
        const int b = next->*line.value;
        SetText(row->FindDescendant("Num_Text"), a);
        engine::Node* add = row->FindDescendant("AddNum_Text");
        SetActive(add, b != a);
        if (b != a) SetText(add, b);
    }
}

void UseDanYaoWnd::ShowPills() {
    const int bigLevel = resSvc->GetXiuLianCfg(dataSvc->CharacterData()->Level)->BigLevel;
    std::vector<const ItemCfg*> pills;
    for (const ItemCfg* item : resSvc->GetItemCfgList(kCultivationPill))
        if (item->ItemLevel <= bigLevel && dataSvc->GetItemNum(item->ID) > 0) pills.push_back(item);
    std::stable_sort(pills.begin(), pills.end(), [](const ItemCfg* a, const ItemCfg* b) {
        return a->ItemLevel != b->ItemLevel ? a->ItemLevel > b->ItemLevel : a->Quality > b->Quality;
    });
    FillList<DanYaoItem>(DanYaoContent, pills.size(), kRowTemplate,
                         [&pills](DanYaoItem& row, size_t i) { row.Init(pills[i]->ID); });
}

void UseDanYaoWnd::ShowSatiety() {
    const NetWork::CharacterData& character = *dataSvc->CharacterData();
    const XiuLianCfg& lv = *resSvc->GetXiuLianCfg(character.Level);
    const double percent = lv.BaoShiDu > 0 ? 100.0 * character.BaoShiDu / lv.BaoShiDu : 0;
    SetText(BaoShiDuText, "修为丹饱食度： " + PercentText(percent) + "%");
}
