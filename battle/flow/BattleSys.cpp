/*
 * Opens battles and passes calls between the HUD, the result window and the one BattlerMgr. The
 * three entry points go through Enter, which clears other windows away and makes the manager if
 * there is none yet. Calls to a window do nothing while its pointer is null, so a battle can run
 * without a HUD.
 */
#include "battle/flow/BattleSys.h"

#include "battle/entity/EntityPlayer.h"
#include "battle/hud/GameOverWnd.h"
#include "battle/hud/PlayerCtrlWnd.h"
#include "engine/scene/Node.h"
#include "estate/scene/BuildingSys.h"

void BattleSys::InitSys() {
    SystemRoot::InitSys();
    Instance = this;
    LogInit("BattleSys");
}

void BattleSys::OnDestroy() {
    // Instance may already point to a newer BattleSys, which must not be cleared here.
    if (Instance == this) Instance = nullptr;
}

BattlerMgr& BattleSys::Enter() {
    // The estate's main window does not belong over a battle; the estate opens it again on return.
    if (BuildingSys::SetMainWndStage) BuildingSys::SetMainWndStage(false);
    // The result window of the battle before may still be open.
    if (gameOverWnd) gameOverWnd->SetWndState(false);
    return Battle();
}

BattlerMgr& BattleSys::Battle() {
    // Made on first use and kept for later battles, so callers get a manager even before a battle
    // has been started.
    if (!battlerMgr) battlerMgr = &BattlerMgr::Ensure(node());
    return *battlerMgr;
}

// ----- the three ways into a battle -----

void BattleSys::StartBattle(int mapID, const NetWork::FangAnItem& plan) { Enter().Init(mapID, plan); }

void BattleSys::StartSolo(const NetWork::CharacterBattleItem& own, const NetWork::CharacterBattleItem& opponent) {
    Enter().InitSolo(own, opponent);
}

void BattleSys::StartPlotBattle(int mapID, const NetWork::CharacterBattleItem& record,
                                std::function<void()> startAction, std::function<void()> overAction) {
    Enter().InitPlot(mapID, record, std::move(startAction), std::move(overAction));
}

// ----- the HUD and the result window -----

void BattleSys::SetPlayerCtrlWndState(bool open) {
    if (playerCtrlWnd) playerCtrlWnd->SetWndState(open);
}

void BattleSys::InitPlayerCtrlWndSkillGroup(std::vector<SkillData>& skills, bool usable) {
    if (playerCtrlWnd) playerCtrlWnd->InitSkillGroup(skills, usable);
}

void BattleSys::AddSkill(const SkillData& skill) {
    // Without a player fighter, as in a shop battle, the skill is dropped.
    if (EntityPlayer* player = Battle().entitySelfPlayer) player->skillDataList.push_back(skill);
}

void BattleSys::SetGameOverWndState(bool open, BattleType type) {
    if (!gameOverWnd) return;
    // The window is opened first and filled for the battle type afterwards; closing needs no Init.
    gameOverWnd->SetWndState(open);
    if (open) gameOverWnd->Init(type);
}

void BattleSys::SetTaskTip(const std::string& text) {
    if (playerCtrlWnd) playerCtrlWnd->SetTaskTip(text);
}

void BattleSys::SetTaskTipAction(bool shown) {
    if (playerCtrlWnd) playerCtrlWnd->SetTaskTipAction(shown);
}

// ----- forwarded to the running battle -----

void BattleSys::SetMoveDir(engine::Vec2 dir) {
    // The raw direction is stored even when the fighter cannot be controlled and ignores the
    // second call.
    Battle().SetDirInput(dir);
    Battle().SetSelfPlayerMoveDir(dir);
}
bool BattleSys::SetReleaseSkill(int slot) { return Battle().ReleaseSkill(slot); }

// Unlike the calls through Battle(), this query does not create a manager; without one the
// direction is zero.
engine::Vec2 BattleSys::GetDirInput() const { return battlerMgr ? battlerMgr->GetDirInput() : engine::Vec2{}; }

void BattleSys::SetBulletParent(engine::Node& bullet, SkillParent parent) { Battle().SetBulletParent(bullet, parent); }
void BattleSys::SetAwardItemParent(engine::Node& item) { Battle().SetAwardItemParent(item); }
void BattleSys::GetItem(int itemID, int count) { Battle().GetItem(itemID, count); }
void BattleSys::GameState(bool won) { Battle().GameState(won); }
void BattleSys::GameOver() { Battle().GameOver(); }

EntityBase* BattleSys::GetEntity(const engine::Node* obj) const {
    return battlerMgr ? battlerMgr->GetEntity(obj) : nullptr;
}
