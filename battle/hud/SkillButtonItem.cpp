/*
 * Binds one button to one SkillData and keeps the two in step: the fighter's cooldown step drives
 * the display through the Show methods, while presses here cast or change AutoRelease. A press
 * runs from OnTouchDown through Update, which counts the time held, to OnTouchUp, which casts
 * unless the choice panel is open. Init has to come first, as casting and choosing do nothing
 * without a skill, and it may run again on a reused button.
 */
#include "battle/hud/SkillButtonItem.h"

#include <algorithm>
#include <cstdio>

#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "battle/flow/BattleSys.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/core/GameRoot.h"
#include "shell/timer/TimerSvc.h"
#include "tables/ConfigTables.h"

// ----- wiring -----

void SkillButtonItem::Start() {
    ReleaseSkillButton->OnClick.AddListener([this] { Cast(); });
    AutoToggle->OnValueChanged.AddListener([this](bool on) { OnAutoToggle(on); });
    UnAutoToggle->OnValueChanged.AddListener([this](bool on) { OnUnAutoToggle(on); });
    EventCenter::AddListener(EventSysType::RefreshSkillButtonStage, CallBack<>(this, &SkillButtonItem::RefreshStage));
    m_Listening = true;
}

void SkillButtonItem::OnDestroy() {
    // Start may not have run, and then there is no listener to remove.
    if (m_Listening)
        EventCenter::RemoveListener(EventSysType::RefreshSkillButtonStage,
                                    CallBack<>(this, &SkillButtonItem::RefreshStage));
}

void SkillButtonItem::Init(SkillData& skill, bool usable) {
    ItemRoot::Init();
    m_SkillData = &skill;
    m_CanReleaseSkill = usable;
    skill.SkillButtonItem = this;
    SetImage(SkiillImage, "UI/SkillIcon/" + skill.SkillCfg->SkillIcon);
    SetActive(CountDownMaskImage, false);
    SetActive(CountDownText, false);
    SetActive(ToggleGroupObj, false);
    SetActive(ConsumeMaskObj, false);
    SetActive(ReleaseSkillButton, true);
    const bool isAuto = skill.GetAutoStage();
    // Silent, because a notification would run the choice handlers and write AutoRelease during
    // binding.
    AutoToggle->SetIsOnWithoutNotify(isAuto);
    UnAutoToggle->SetIsOnWithoutNotify(!isAuto);
    ShowAutoMarker(isAuto);
    // A reused button may still hold the handlers of a battle it could play.
    OnClickDown(imgTouch, usable ? PEListener::PointerAction([this](const auto& e) { OnTouchDown(e); }) : nullptr);
    OnClickUp(imgTouch, usable ? PEListener::PointerAction([this](const auto& e) { OnTouchUp(e); }) : nullptr);
    IsClick = false;
    ClickTime = 0;
    SetText(PinJieText, StringTools::LevelToStringNum(skill.SkillCfg->Level) + "品");
}

// ----- pressing and casting -----

void SkillButtonItem::OnTouchDown(const engine::PointerEvent&) { IsClick = true; }

void SkillButtonItem::OnTouchUp(const engine::PointerEvent&) {
    // A long press has opened the panel by now, so its release must not cast as well.
    if (!ToggleGroupObj->ActiveSelf()) Cast();
    IsClick = false;
    ClickTime = 0;
}

void SkillButtonItem::Update(float dt) {
    if (!IsClick) return;
    ClickTime += dt;
    if (ClickTime >= kLongPressSeconds && !ToggleGroupObj->ActiveSelf()) OpenChoicePanel();
}

void SkillButtonItem::Cast() {
    if (!m_CanReleaseSkill || !m_SkillData || !BattleSys::Instance) return;
    if (!BattleSys::Instance->SetReleaseSkill(m_SkillData->Index)) GameRoot::AddTips("无法释放技能");
}

// ----- the auto/manual choice -----

void SkillButtonItem::OpenChoicePanel() {
    SetActive(ToggleGroupObj, true);
    IsClick = false;
    ClickTime = 0;
    // The count marks this opening. If it is 3 and the player chooses, it becomes 4, so the old
    // task, still holding 3, leaves a panel reopened meanwhile alone.
    const int opened = ClickCount;
    // Held instead of a plain pointer, because the button may be destroyed before the task runs.
    const engine::NodeRef self = node().Ref();
    timerSvc->AddTimeTask(
        [self, opened](int) {
            SkillButtonItem* button = self ? self->Get<SkillButtonItem>() : nullptr;
            if (button && button->ClickCount == opened) button->CloseChoicePanel();
        },
        kPanelCloseMs);
}

void SkillButtonItem::CloseChoicePanel() {
    SetActive(ToggleGroupObj, false);
    ++ClickCount;
}

void SkillButtonItem::OnAutoToggle(bool on) {
    // Only a toggle being switched on counts as a choice; a switch-off signal must not close the
    // panel or change the skill.
    if (!on || !m_SkillData) return;
    m_SkillData->AutoRelease = true;
    CloseChoicePanel();
    ShowAutoMarker(true);
}

void SkillButtonItem::OnUnAutoToggle(bool on) {
    if (!on || !m_SkillData) return;
    m_SkillData->AutoRelease = false;
    CloseChoicePanel();
    ShowAutoMarker(false);
}

void SkillButtonItem::ShowAutoMarker(bool isAuto) {
    SetActive(AutoTipObj, isAuto);
    SetActive(UnAutoTipObj, !isAuto);
}

void SkillButtonItem::RefreshStage() {
    // Hidden buttons are past the list and their skills may be gone.
    if (!node().ActiveInHierarchy() || !m_SkillData) return;
    // Going through CloseChoicePanel also raises ClickCount, which cancels the pending auto-close.
    if (ToggleGroupObj->ActiveSelf()) CloseChoicePanel();
    ShowAutoMarker(m_SkillData->GetAutoStage());
}

// ----- what the cooldown step shows -----

void SkillButtonItem::ShowCooling(bool cooling) {
    SetActive(CountDownMaskImage, cooling);
    SetActive(CountDownText, cooling);
    SetActive(ReleaseSkillButton, !cooling);
}

void SkillButtonItem::ShowCountdown(float seconds) {
    // A cooldown of 0 would be a division by zero, so the mask then keeps its last fill.
    if (m_SkillData && m_SkillData->SkillCfg->SkillCD > 0)
        CountDownMaskImage->FillAmount = m_SkillData->SkillFillCount / m_SkillData->SkillCfg->SkillCD;
    SetText(CountDownText, CountdownText(seconds));
}

void SkillButtonItem::ShowLackMp(bool lacking) { SetActive(ConsumeMaskObj, lacking); }

std::string SkillButtonItem::CountdownText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::max(0.0f, seconds));
    std::string shown = text;
    // Rounding comes first, so 1.96 prints as "2.0" and is cut to "2", while 0.5 keeps its
    // decimal; negative time is held at 0 and shows "0".
    if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) shown.resize(shown.size() - 2);
    return shown;
}
