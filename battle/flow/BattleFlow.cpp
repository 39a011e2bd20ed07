// The course of a battle: the three starts, loading and wiring the map, the
// goal line, the story hooks, and the three ends with their reports.
#include "base/events/CallBack.h"
#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "battle/damage/DamageMgr.h"
#include "battle/flow/BattleSys.h"
#include "battle/flow/BattlerMgr.h"
#include "battle/map/BattleMapMgr.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "shell/audio/AudioSvc.h"
#include "state/DataSvc.h"
#include "tables/ConfigTables.h"

namespace {

constexpr int kPlotBefore = 1;  // PlayPlot kinds
constexpr int kPlotAfter = 3;
constexpr float kSurvivalStep = 1;  // seconds between countdown steps
// Frame times summed in floats fall a hair short of a whole second.
constexpr float kStepSlack = 1e-4f;

/// The story of `kind` in a map's PlayPlot groups ("1_101;3_102"), or 0.
int PlotOf(const MapCfg* map, int kind) {
    if (!map) return 0;
    // The first group of the wanted kind wins: in "1_101;3_102", kind 3 gives 102 and kind 2 gives
    // 0. Groups with fewer than two integers are skipped.
    for (const std::vector<int>& group : StringTools::SplitString(map->PlayPlot))
        if (group.size() >= 2 && group[0] == kind) return group[1];
    return 0;
}

}  // namespace

// ----- listening -----

void BattlerMgr::Start() {
    EventCenter::AddListener(EventSysType::ShowPlotOver, CallBack<>(this, &BattlerMgr::OnPlotOver));
    EventCenter::AddListener(EventSysType::ActivateJiGuan, CallBack<std::vector<int>>(this, &BattlerMgr::OnMechanism));
}

void BattlerMgr::OnDestroy() {
    // Start adds the listeners, so a manager destroyed before it ran has nothing to remove. The
    // callbacks below are built again from the same object and methods as in Start, which is what
    // ties a removal to its entry.
    if (!Started()) return;
    EventCenter::RemoveListener(EventSysType::ShowPlotOver, CallBack<>(this, &BattlerMgr::OnPlotOver));
    EventCenter::RemoveListener(EventSysType::ActivateJiGuan,
                                CallBack<std::vector<int>>(this, &BattlerMgr::OnMechanism));
}

// ----- the three starts -----

void BattlerMgr::Init(int mapID, const NetWork::FangAnItem& plan) {
    // InitBase comes first because it looks up m_MapCfg, from which the scene name is read. The
    // map ID must not be -1 here: that value leaves m_MapCfg null.
    InitBase(BattleType::Challenge, mapID);
    m_Plan = plan;
    LoadScene(m_MapCfg->SceneName, &BattlerMgr::OnChallengeLoaded);
}

void BattlerMgr::InitSolo(const NetWork::CharacterBattleItem& own, const NetWork::CharacterBattleItem& opponent) {
    InitBase(BattleType::Solo_Shop, -1);
    m_Record = own;
    m_Opponent = opponent;
    LoadScene(kSoloScene, &BattlerMgr::OnSoloLoaded);
}

void BattlerMgr::InitPlot(int mapID, const NetWork::CharacterBattleItem& record, std::function<void()> startAction,
                          std::function<void()> overAction) {
    m_StartAction = std::move(startAction);
    m_OverAction = std::move(overAction);
    InitBase(BattleType::PlotMode, mapID);
    m_Record = record;
    LoadScene(m_MapCfg->SceneName, &BattlerMgr::OnPlotLoaded);
}

void BattlerMgr::LoadScene(const std::string& scene, void (BattlerMgr::*loaded)()) {
    // Captured by value, so the callback can compare the battle it was started for with the one
    // now set up. A scene is also dropped once the battle has left Start.
    const BattleType type = m_BattleType;
    resSvc->AsyncLoadScene(scene, [this, loaded, type] {
        // A later battle started before this scene came is the one that counts.
        if (m_BattleType != type || m_BattleState != BattleState::Start) return;
        (this->*loaded)();
    });
}

// Finds the map manager in the loaded scene and hands it this battle. On false the three loaded
// handlers return at once: no fighter is spawned, Begin is not called and Update steps nobody.
bool BattlerMgr::WireMap(const MapCfg* map) {
    engine::Node* root = engine::App::Get().GetWorld().FindWithTag(BattleMapMgr::kTag);
    battleMapMgr = root ? root->Get<BattleMapMgr>() : nullptr;
    if (!battleMapMgr) {
        engine::Log::Error("battle: the scene has no MapRoot with a BattleMapMgr");
        return false;
    }
    battleMapMgr->Init(*this, map);
    return true;
}

void BattlerMgr::OnChallengeLoaded() {
    if (!WireMap(m_MapCfg)) return;
    LoadPlayer(m_Plan);
    ShowFirstGoal();
    PlayMusic();
    Begin();
}

void BattlerMgr::OnSoloLoaded() {
    if (!WireMap(nullptr)) return;
    LoadSoloPlayer(m_Record, EntityType::Teammate, true);
    LoadSoloPlayer(m_Opponent, EntityType::Enemy, false);
    if (BattleSys::Instance) BattleSys::Instance->SetTaskTipAction(false);
    PlayMusic();
    Begin();
}

void BattlerMgr::OnPlotLoaded() {
    if (!WireMap(m_MapCfg)) return;
    LoadPlayer(m_Record, kPlayerSpawn);
    if (BattleSys::Instance) BattleSys::Instance->SetTaskTipAction(false);
    PlayMusic();
    // The fight begins when the story before it is over (ShowPlotOver); a
    // map without one would otherwise never begin.
    if (PlayStory(kPlotBefore, m_StartAction)) return;
    if (m_StartAction) m_StartAction();
    Begin();
}

void BattlerMgr::PlayMusic() {
    if (audioSvc) audioSvc->PlayBGMusic(kMusic, true);
}

// Returns whether the map names a story of this kind, not whether one was really shown. Without a
// PlayPlot handler the action runs and ShowPlotOver is sent from here, so whoever waits for that
// event goes on as after a played story.
bool BattlerMgr::PlayStory(int kind, std::function<void()> action) {
    const int plot = PlotOf(m_MapCfg, kind);
    if (plot == 0) return false;
    if (PlayPlot) {
        PlayPlot(plot, std::move(action));
        return true;
    }
    engine::Log::Warn("battle: no story system to play story " + std::to_string(plot) + "; it counts as over");
    if (action) action();
    EventCenter::Broadcast(EventSysType::ShowPlotOver);
    return true;
}

// ShowPlotOver can also follow the closing story. Begin acts in the Start state alone, so the
// event cannot restart a battle that has ended.
void BattlerMgr::OnPlotOver() { Begin(); }

// ----- the goal -----

void BattlerMgr::ShowFirstGoal() {
    BattleSys* sys = BattleSys::Instance;
    if (sys) sys->SetTaskTipAction(true);
    std::string text;
    switch (m_Goal.Type) {
        case SuccessConditionType::ProtectCar:
            text = "任务目标：运送车队到指定位置";
            break;
        case SuccessConditionType::SurvivalTime:
            // The wait starts at 0 because StepSurvival adds the first second itself. It also
            // writes the goal line, hence the return past the SetTaskTip below.
            m_SurvivalRunning = true;
            m_SurvivalWait = 0;
            StepSurvival();
            return;
        case SuccessConditionType::SkillMonsterCount:
            text = KillCountText(m_KillMonsterCount, m_Goal.Param(0));
            break;
        case SuccessConditionType::SkillMonsterID:
            text = KillTargetText(0, m_Goal.Param(1, 1), Tables().GetMonsterCfg(m_Goal.Param(0)).Name, false);
            break;
        case SuccessConditionType::ActionMechanism:
            text = "任务目标：激活所有机关";
            break;
        case SuccessConditionType::None:
            break;
    }
    if (sys) sys->SetTaskTip(text);
}

// Counts a kill for the whole battle and for the monster's ID, then tests the map's goal. With the
// condition "4_205_3" the third kill of monster 205 reaches it, and other monsters change neither
// the line nor the result. Further kills call GameState(true) again, which in an exploration just
// sets the win flag once more.
void BattlerMgr::killMonster(const MonsterCfg& monster) {
    ++m_KillMonsterCount;
    const int ofThis = ++m_KillMonsterIDDic[monster.ID];
    BattleSys* sys = BattleSys::Instance;
    if (m_Goal.Type == SuccessConditionType::SkillMonsterCount) {
        const int count = m_Goal.Param(0);
        if (sys) sys->SetTaskTip(KillCountText(m_KillMonsterCount, count));
        if (m_KillMonsterCount >= count) GameState(true);
    } else if (m_Goal.Type == SuccessConditionType::SkillMonsterID && monster.ID == m_Goal.Param(0)) {
        const int count = m_Goal.Param(1, 1);
        if (sys) sys->SetTaskTip(KillTargetText(ofThis, count, monster.Name, true));
        if (ofThis >= count) GameState(true);
    }
}

// Shows what is left, or reaches the goal once the time is up. A goal of 3 seconds shows 3 at the
// start, then 2 and 1, and is won when the third second has passed.
void BattlerMgr::StepSurvival() {
    const int seconds = m_Goal.Param(0);
    if (m_SurvivalTime >= seconds) {
        StopSurvival();
        GameState(true);
        return;
    }
    if (BattleSys::Instance) BattleSys::Instance->SetTaskTip(SurvivalText(seconds - m_SurvivalTime));
    // What a frame overshot counts toward the next second, so the countdown keeps game time.
    m_SurvivalWait += kSurvivalStep;
}

// m_SurvivalWait counts down to the next step. With frames of 0.3 s it goes 0.7, 0.4, 0.1, -0.2;
// the step then adds 1, leaving 0.8 for the next second. One call takes at most one step, so a
// frame longer than a second is made up for over the following frames.
void BattlerMgr::TickSurvival(float dt) {
    if (!m_SurvivalRunning) return;
    m_SurvivalWait -= dt;
    if (m_SurvivalWait > kStepSlack) return;
    ++m_SurvivalTime;
    StepSurvival();
}

// Throwing every switch of a goal-5 map reaches its goal; the exit door
// then ends the battle as a win, as on the other maps.
void BattlerMgr::OnMechanism(const std::vector<int>&) {
    // The event's data is not needed, since the map is asked about its switches as a whole. The
    // state check ignores switches thrown before the fight begins or after it ends.
    if (m_Goal.Type != SuccessConditionType::ActionMechanism || m_BattleState != BattleState::UnderWay) return;
    if (battleMapMgr && battleMapMgr->AllSwitchesActivated()) GameState(true);
}

// ----- the three ends -----

void BattlerMgr::EndChallenge() {
    StopFighters();
    StopSurvival();
    damageMgr->GameOverHandle();
    if (!m_MapCfg) return;  // an arena without a map has nothing to report
    // On a win the map's awards are added to what was picked up; the group "1001_5" adds 5 of item
    // 1001. The report carries GetItemDataDic on a loss too.
    if (dataSvc->IsWin())
        for (const std::vector<int>& award : StringTools::SplitString(m_MapCfg->Award))
            if (award.size() >= 2) GetItem(award[0], award[1]);
    // The answer may come after this manager's node is gone, so the captured Ref is tested before
    // `this` is used.
    ProtocolMgr::BattleGameOver(
        dataSvc->IsWin(), m_MapCfg->ID, GetItemDataDic,
        [this, alive = node().Ref()](NetWork::Result result, bool accepted, std::map<int, int> credited) {
            if (alive.Get()) OnBattleReported(result, accepted, credited);
        });
}

// The result window shows what the server accepted, never what the client claimed.
void BattlerMgr::OnBattleReported(const NetWork::Result& result, const bool& accepted,
                                  const std::map<int, int>& credited) {
    if (result != NetWork::Result::Success)
        engine::Log::Warn("battle: the server refused the report of map " + std::to_string(m_MapCfg->ID));
    dataSvc->SetIsWin(accepted);
    dataSvc->SetBattleGetDataList(credited);
    ShowResult();
}

void BattlerMgr::EndSolo() {
    // GameState comes here directly, past the check in GameOver, so the state is tested again.
    // StopFighters then sets it, and the robbery is reported once per battle.
    if (m_BattleState == BattleState::GameOver) return;
    StopFighters();
    ProtocolMgr::RobShopGameOver(
        dataSvc->IsWin(),
        [this, alive = node().Ref()](NetWork::Result result, std::optional<std::map<int, int>> granted) {
            if (alive.Get()) OnRobberyReported(result, granted);
        });
    damageMgr->GameOverHandle();
}

void BattlerMgr::OnRobberyReported(const NetWork::Result& result, const std::optional<std::map<int, int>>& granted) {
    if (result != NetWork::Result::Success) return;
    dataSvc->SetBattleGetDataList(granted.value_or(std::map<int, int>{}));
    ShowResult();
}

void BattlerMgr::ShowResult() {
    if (!BattleSys::Instance) return;
    BattleSys::Instance->SetPlayerCtrlWndState(false);
    BattleSys::Instance->SetGameOverWndState(true, m_BattleType);
}

// A story battle ends with its closing story, without a report to the server or a result window.
void BattlerMgr::EndPlot() {
    if (m_BattleState == BattleState::GameOver) return;
    StopFighters();
    damageMgr->GameOverHandle();
    if (BattleSys::Instance) BattleSys::Instance->SetPlayerCtrlWndState(false);
    PlayStory(kPlotAfter, m_OverAction);
}
