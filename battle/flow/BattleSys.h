#pragma once
// The battle subsystem's entry: other subsystems start a battle through one
// of its three entry points, and the battle's own parts (map objects, the
// HUD) reach the running battle and each other through it.
#include <functional>
#include <string>
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "battle/flow/BattlerMgr.h"
#include "engine/core/Math.h"
#include "net/proto/Records.h"
#include "shell/core/SystemRoot.h"

class PlayerCtrlWnd;
class GameOverWnd;
struct SkillData;

class BattleSys : public SystemRoot {
public:
    static inline BattleSys* Instance = nullptr;

    PlayerCtrlWnd* playerCtrlWnd = nullptr;
    GameOverWnd* gameOverWnd = nullptr;
    /// The manager on "BattleRoot"; made by the first battle.
    BattlerMgr* battlerMgr = nullptr;

    void InitSys() override;
    void OnDestroy() override;

    // ----- the three ways into a battle -----
    /// An exploration battle (abyss floor or dungeon) with a loadout plan.
    void StartBattle(int mapID, const NetWork::FangAnItem& plan);
    /// The automatic one-against-one shop battle.
    void StartSolo(const NetWork::CharacterBattleItem& own, const NetWork::CharacterBattleItem& opponent);
    /// A story battle with a fixed character; the callbacks go to the stories
    /// played before and after it (either may be empty).
    void StartPlotBattle(int mapID, const NetWork::CharacterBattleItem& record, std::function<void()> startAction,
                         std::function<void()> overAction);

    // ----- the HUD and the result window -----
    void SetPlayerCtrlWndState(bool open);
    void InitPlayerCtrlWndSkillGroup(std::vector<SkillData>& skills, bool usable);
    /// Gives the player's fighter one more skill.
    void AddSkill(const SkillData& skill);
    void SetGameOverWndState(bool open, BattleType type);
    void SetTaskTip(const std::string& text);
    void SetTaskTipAction(bool shown);

    // ----- forwarded to the running battle -----
    void SetMoveDir(engine::Vec2 dir);
    bool SetReleaseSkill(int slot);
    engine::Vec2 GetDirInput() const;
    void SetBulletParent(engine::Node& bullet, SkillParent parent);
    void SetAwardItemParent(engine::Node& item);
    void GetItem(int itemID, int count);
    void GameState(bool won);
    void GameOver();
    EntityBase* GetEntity(const engine::Node* obj) const;

private:
    BattlerMgr& Battle();
    /// The battle, with the estate's windows out of the way.
    BattlerMgr& Enter();
};
