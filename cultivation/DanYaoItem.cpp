#include "cultivation/DanYaoItem.h"

#include <string>

#include "base/events/EventCenter.h"
#include "engine/ui/Button.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "shell/item/ItemGroup.h"
#include "state/DataSvc.h"

void DanYaoItem::Start() { UseButton->OnClick.AddListener([this] { ClickUse(); }); }

void DanYaoItem::Init(int itemID) {
    ItemRoot::Init();
    m_ItemID = itemID;
    ItemGroup->Init(itemID, dataSvc->GetItemNum(itemID), ShowItemType::Normal, {}, ClickItemType::None);
    const ItemCfg* item = resSvc->GetItemCfg(itemID);
    SetText(ItemNameText, item ? item->Name : std::string());
    SetText(AddXiuWeiZhiText, "修为 +" + std::to_string(resSvc->GetUseDanYaoCfg(itemID).AddXiuWeiZhi));
}

void DanYaoItem::ClickUse() {
    NetWork::CharacterData* character = DataSvc::Instance->CharacterData();
    const XiuLianCfg* lv = character ? ResSvc::Instance->GetXiuLianCfg(character->Level) : nullptr;
    if (!lv) return;
    if (character->XiuWeiZhi >= lv->XiuWei && lv->LittleLevel > 8) {
        GameRoot::AddTips(kDuJieSoonTip);
        return;
    }
    // Any satiety below the cap allows one more pill, so satiety may end above it.
    if (character->BaoShiDu >= lv->BaoShiDu) {
        GameRoot::AddTips(kTooFullTip);
        return;
    }
    const UseDanYaoCfg& pill = ResSvc::Instance->GetUseDanYaoCfg(m_ItemID);
    DataSvc::Instance->AddBaoShiDu(pill.BaoShiDu);
    // The tables live as long as the game, so the reply finds both rows.
    ProtocolMgr::UseXiuWeiDan(m_ItemID, [this, &pill, lv](NetWork::Result result) { OnUsed(result, pill, *lv); });
}

void DanYaoItem::OnUsed(NetWork::Result result, const UseDanYaoCfg& pill, const XiuLianCfg& lv) {
    DataSvc& store = *DataSvc::Instance;
    if (result == NetWork::Result::Failed) store.ReduceBaoShiDu(pill.BaoShiDu);
    if (result != NetWork::Result::Success) return;
    NetWork::CharacterData character = *store.CharacterData();
    character.XiuWeiZhi += pill.AddXiuWeiZhi;
    if (character.XiuWeiZhi >= lv.XiuWei && lv.LittleLevel <= 8) {
        character.XiuWeiZhi -= lv.XiuWei;
        ++character.Level;
    }
    store.SetCharacterData(std::move(character));
    store.ReduceItem(pill.ID, 1);
    EventCenter::Broadcast(EventSysType::UseXiuWeiDan);
}
