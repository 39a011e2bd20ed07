#pragma once
// One skill's button on the battle HUD: the icon and grade, the cooldown
// fill and countdown, the lack-of-mana cover and the auto or manual marker.
// A tap casts; a press held for a second opens the auto/manual choice,
// which closes itself after ten seconds unless a choice was made.
#include "battle/entity/SkillData.h"
#include "shell/item/ItemRoot.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
struct PointerEvent;
}  // namespace engine

class SkillButtonItem : public ItemRoot, public SkillButtonView {
public:
    /// Seconds a press is held before the choice panel opens.
    static constexpr float kLongPressSeconds = 1;
    /// Milliseconds the choice panel stays open untouched.
    static constexpr double kPanelCloseMs = 10000;

    engine::Node* imgTouch = nullptr;
    engine::Image* SkiillImage = nullptr;
    engine::Image* CountDownMaskImage = nullptr;
    engine::Text* CountDownText = nullptr;
    engine::Node* ToggleGroupObj = nullptr;
    engine::Toggle* AutoToggle = nullptr;
    engine::Toggle* UnAutoToggle = nullptr;
    engine::Node* AutoTipObj = nullptr;
    engine::Node* UnAutoTipObj = nullptr;
    engine::Node* ConsumeMaskObj = nullptr;
    engine::Text* PinJieText = nullptr;
    engine::Button* ReleaseSkillButton = nullptr;

    bool IsClick = false;
    float ClickTime = 0;  // seconds the current press has been held
    /// Bumped by every choice and close; a pending auto-close that sees it
    /// changed does nothing.
    int ClickCount = 0;

    /// Binds the button to `skill` (which points back to it); `usable` false
    /// leaves it dead (the shop battle fights by itself).
    void Init(SkillData& skill, bool usable);
    using ItemRoot::Init;

    // What the fighter's cooldown step shows.
    void ShowCooling(bool cooling) override;
    void ShowCountdown(float seconds) override;
    void ShowLackMp(bool lacking) override;

    /// The countdown's text: at most one decimal, none when whole (2 -> "2", 0.5 -> "0.5").
    static std::string CountdownText(float seconds);

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void OnTouchDown(const engine::PointerEvent&);
    void OnTouchUp(const engine::PointerEvent&);
    void Cast();
    void OpenChoicePanel();
    void CloseChoicePanel();
    void OnAutoToggle(bool on);
    void OnUnAutoToggle(bool on);
    /// Shows the auto or the manual marker.
    void ShowAutoMarker(bool isAuto);
    /// The all-manual switch changed: close the panel, show the skill's stage.
    void RefreshStage();

    SkillData* m_SkillData = nullptr;
    bool m_CanReleaseSkill = true;
    bool m_Listening = false;
};
