/*
 * Shows one position either as a worn treasure or as an empty slot to tap. Start wires the buttons
 * to whatever callbacks are stored, and Init replaces those callbacks along with the data, so an
 * item can be redrawn repeatedly without adding listeners.
 */
#include "cultivation/panel/MessageFaBaoItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "res/ResSvc.h"
#include "shell/item/ItemGroup.h"

namespace {
const char* const kSkillIconPath = "UI/SkillIcon/";
}

void MessageFaBaoItem::Start() {
    ClickButton->OnClick.AddListener([this] {
        if (m_Action) m_Action(m_Position);
    });
    SkillClickButton->OnClick.AddListener([this] {
        if (m_OpenSkillIntroduce) m_OpenSkillIntroduce(m_Position);
    });
}

void MessageFaBaoItem::Init(const std::optional<NetWork::FaBaoData>& treasure, int position,
                            std::function<void(int)> action, std::function<void(int)> openSkillIntroduce, bool isLock) {
    ItemRoot::Init();
    m_Position = position;
    m_FBaoData = treasure;
    m_Action = std::move(action);
    m_OpenSkillIntroduce = std::move(openSkillIntroduce);
    SetActive(LockObj, isLock);
    SetActive(ItemGroup, treasure.has_value());
    SetActive(SkillObj, treasure.has_value());
    // Only an empty position uses this button; for a worn treasure ShowTreasure hands the same
    // action to the cell.
    SetActive(ClickButton, !treasure);
    if (treasure)
        ShowTreasure(*treasure);
    else
        SetText(UseTipText, kEmpty);
}

void MessageFaBaoItem::ShowTreasure(const NetWork::FaBaoData& treasure) {
    const FaBaoCfg& cfg = resSvc->GetFaBaoCfg(treasure.ItemID);
    SetText(UseTipText, cfg.CanUse ? kActive : kPassive);
    // Reads m_Action and m_Position, so Init must store both before it calls ShowTreasure.
    ItemGroup->Init(treasure, m_Action, ClickItemType::MessageFaBao, m_Position);
    const SkillCfg& skill = resSvc->GetSkillCfg(cfg.Skill);
    SetImage(SkillImage, kSkillIconPath + skill.SkillIcon);
    SetText(SkillLevelText, "LV:" + std::to_string(skill.Level));
}
