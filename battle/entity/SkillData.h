#pragma once
// One skill of a fighter: its row, its cooldown and what its HUD button shows.
#include <cstdint>

struct SkillCfg;

/// What a skill's button on the battle HUD shows; the HUD's button implements it.
class SkillButtonView {
public:
    virtual ~SkillButtonView() = default;
    /// The cooling look with its countdown (seconds), or the ready look.
    virtual void ShowCooling(bool cooling) = 0;
    virtual void ShowCountdown(float seconds) = 0;
    /// The look of a skill the fighter has too little mana for.
    virtual void ShowLackMp(bool lacking) = 0;
};

struct SkillData {
    /// A skill above this priority is never chosen automatically.
    static constexpr int32_t kMaxAutoPriority = 9998;

    int32_t Index = 0;  // slot of the player's skill buttons
    const ::SkillCfg* SkillCfg = nullptr;
    float SkillFillCount = 0;  // seconds into the current cooldown
    float SkillNumCount = 0;   // seconds toward the next countdown step
    float SkillsCount = 0;     // the countdown shown, in seconds
    bool AutoRelease = false;
    bool IsYiJian = false;  // switched to manual casting on the HUD
    bool IsSkillCD = false;
    int32_t Priority = 1;
    SkillButtonView* SkillButtonItem = nullptr;
    bool IsMonster = false;  // a monster's skill: always cast automatically

    bool GetAutoStage() const { return IsMonster || (AutoRelease && !IsYiJian); }
};
