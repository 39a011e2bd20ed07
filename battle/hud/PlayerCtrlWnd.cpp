/*
 * Turns touches, keys and the typed-skill entry into calls on BattleSys, and shows the buttons for
 * a skill list it does not own. InitSkillGroup stores a pointer to the caller's vector, so that
 * vector must outlive its use here; the all-manual switch and the typed-skill entry both work
 * through it. The usable flag given there also decides whether the joystick shows and whether
 * Update reads the keys.
 */
#include "battle/hud/PlayerCtrlWnd.h"

#include <array>
#include <charconv>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/flow/BattleSys.h"
#include "battle/hud/SkillButtonItem.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "res/ResSvc.h"
#include "tables/TableContainers.h"

using engine::Vec2;

namespace {

constexpr std::array<engine::Key, PlayerCtrlWnd::kKeySlots> kSkillKeys = {
    engine::Key::A, engine::Key::S, engine::Key::D, engine::Key::F, engine::Key::G};

void SendMoveDir(Vec2 dir) {
    if (BattleSys::Instance) BattleSys::Instance->SetMoveDir(dir);
}

}  // namespace

// ----- wiring and opening -----

void PlayerCtrlWnd::Start() {
    YiJianToggle->OnValueChanged.AddListener([this](bool on) { OnYiJianToggle(on); });
    GetSkillButton->OnClick.AddListener([this] { AddTypedSkill(); });
    OnClickDown(imgTouch, [this](const engine::PointerEvent& e) { OnTouchDown(e); });
    OnDrag(imgTouch, [this](const engine::PointerEvent& e) { OnTouchDrag(e); });
    OnClickUp(imgTouch, [this](const engine::PointerEvent& e) { OnTouchUp(e); });
}

void PlayerCtrlWnd::InitWnd() {
    WindowRoot::InitWnd();
    ResetJoystick();
    ShowControls();
    // Set without notifying, since OnYiJianToggle would write to every skill in the stored list;
    // the label is therefore set by hand below.
    YiJianToggle->SetIsOnWithoutNotify(false);
    SetText(YiJianTipText, "全部手动");
}

void PlayerCtrlWnd::SetTaskTip(const std::string& text) { SetText(TaskTipText, text); }

void PlayerCtrlWnd::SetTaskTipAction(bool shown) { TaskTipText->node().Parent()->SetActive(shown); }

// ----- the joystick and the keys -----

// The shop battle fights by itself: no joystick to touch.
// A shop battle fights by itself: no joystick, and no switch to stop its casting.
void PlayerCtrlWnd::ShowControls() {
    SetActive(DownBottomPinObj, m_CanReleaseSkill);
    SetActive(YiJianToggle, m_CanReleaseSkill);
}

void PlayerCtrlWnd::OnTouchDown(const engine::PointerEvent& e) { JoystickDown(e.position); }

void PlayerCtrlWnd::OnTouchDrag(const engine::PointerEvent& e) { SendMoveDir(JoystickDrag(e.position)); }

void PlayerCtrlWnd::OnTouchUp(const engine::PointerEvent&) {
    JoystickUp();
    // Without this zero vector the last drag direction would stay the one sent.
    SendMoveDir({});
}

void PlayerCtrlWnd::Update(float) {
    if (!isOpenWnd || !m_CanReleaseSkill) return;
    // An empty result sends nothing, so a direction set by the joystick is not overwritten each
    // frame.
    if (const std::optional<Vec2> dir = SteerByKeys()) SendMoveDir(*dir);
    CastByKeys();
}

void PlayerCtrlWnd::CastByKeys() {
    const engine::Input& input = engine::App::Get().GetInput();
    for (int slot = 0; slot < kKeySlots; ++slot)
        if (input.KeyDown(kSkillKeys[static_cast<size_t>(slot)]) && BattleSys::Instance)
            BattleSys::Instance->SetReleaseSkill(slot);
}

// ----- the skill buttons -----

void PlayerCtrlWnd::InitSkillGroup(std::vector<SkillData>& skills, bool usable) {
    SkillDatas = &skills;
    m_CanReleaseSkill = usable;
    ShowControls();
    SetActive(SkillGroupObj, true);
    FillList<SkillButtonItem>(SkillGroupObj, skills.size(), PathDefine::SkillButtonItem,
                              [&](SkillButtonItem& button, size_t i) { button.Init(skills[i], usable); });
}

void PlayerCtrlWnd::OnYiJianToggle(bool on) {
    if (SkillDatas)
        for (SkillData& skill : *SkillDatas) skill.IsYiJian = on;
    SetText(YiJianTipText, on ? "恢复" : "全部手动");
    EventCenter::Broadcast(EventSysType::RefreshSkillButtonStage);
}

void PlayerCtrlWnd::AddTypedSkill() {
    const std::string& typed = GetSkill_InputField->GetText();
    int id = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), id);
    // The whole text must be a number: "12a" parses as 12 but ends early, and empty text is an
    // error. Either way nothing is added.
    if (error != std::errc{} || end != typed.data() + typed.size() || !SkillDatas || !BattleSys::Instance) return;
    SkillData skill;
    try {
        skill.SkillCfg = &resSvc->GetSkillCfg(id);
    } catch (const MissingKeyError&) {
        engine::Log::Warn("PlayerCtrlWnd: no skill " + typed);
        return;
    }
    // The size before the insertion is the new skill's position: with four skills it gets index 4.
    skill.Index = static_cast<int32_t>(SkillDatas->size());
    skill.AutoRelease = skill.SkillCfg->AutoRelease;
    BattleSys::Instance->AddSkill(skill);
    // The list shown is normally the fighter's own, which AddSkill has grown.
    const BattlerMgr* battle = BattleSys::Instance->battlerMgr;
    const EntityPlayer* player = battle ? battle->entitySelfPlayer : nullptr;
    // Pushing again when AddSkill has already grown this same vector would list the skill twice.
    if (!player || &player->skillDataList != SkillDatas) SkillDatas->push_back(skill);
    // Growing the vector can move its elements, and each button holds a pointer to its skill, so
    // the buttons are all bound again.
    InitSkillGroup(*SkillDatas, m_CanReleaseSkill);
}
