/*
 * Releases a cage's monsters on a timer and keeps track of those alive. Init supplies the table
 * rows and limits, Awake subscribes to the death and switch events, and Update releases a monster
 * when the cage is active, has room and its time has come. Each release adds a reference to
 * m_Monsters and the death event removes it, which makes room for another.
 */
#include "battle/map/MonsterCageItem.h"

#include <algorithm>

#include "base/events/EventCenter.h"
#include "battle/entity/EntityBase.h"
#include "battle/flow/BattlerMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "tables/ConfigTables.h"

void MonsterCageItem::Init(BattlerMgr& battle, int mapMonsterGroup) {
    m_Battle = &battle;
    if (MonsterImage) MonsterImage->SetActive(false);
    m_MapMonster = battle.Tables().GetMapMonsterCfg(mapMonsterGroup, CageID);
    // The lookup takes two steps: group and CageID give the monster row, and that row's own CageID
    // with Position gives the cage row. Position must therefore be final before Init runs.
    m_Cage = m_MapMonster ? battle.Tables().GetMapMonsterCageCfg(m_MapMonster->CageID, Position) : nullptr;
    if (!m_Cage) {
        engine::Log::Error("map data: the cage " + node().Path() + " (CageID " + std::to_string(CageID) +
                           ", Position " + std::to_string(Position) + ") has no " +
                           (m_MapMonster ? "MapMonsterCageCfg" : "MapMonsterCfg") + " row in monster group " +
                           std::to_string(mapMonsterGroup) + "; it stays idle");
        return;
    }
    MaxCount = m_Cage->MaxCount;
    MaxCreatTimes = m_Cage->MaxCreatTimes;
    CreatMonsterTime = m_Cage->CreatMonsterTime;
    StartCreatMonsterTime = m_Cage->StartCreatMonsterTime;
}

void MonsterCageItem::Awake() {
    EventCenter::AddListener(EventSysType::MonsterDie, CallBack<engine::NodeRef>(this, &MonsterCageItem::OnMonsterDie));
    EventCenter::AddListener(EventSysType::ActivateJiGuan,
                             CallBack<std::vector<int>>(this, &MonsterCageItem::OnActivateJiGuan));
}

void MonsterCageItem::OnDestroy() {
    EventCenter::RemoveListener(EventSysType::MonsterDie,
                                CallBack<engine::NodeRef>(this, &MonsterCageItem::OnMonsterDie));
    EventCenter::RemoveListener(EventSysType::ActivateJiGuan,
                                CallBack<std::vector<int>>(this, &MonsterCageItem::OnActivateJiGuan));
}

void MonsterCageItem::Update(float dt) {
    if (!m_Cage || !IsAction) return;
    // The timer stands still while the cage is full, so a death starts the wait rather than
    // releasing a monster at once.
    if (static_cast<int>(m_Monsters.size()) >= MaxCount || m_CreatCount >= MaxCreatTimes) return;
    m_Timer += dt;
    // The first release comes at the smaller of the two times. With a start time of 2 and an
    // interval of 5 it comes after 2 seconds, and later ones after 5 seconds each while there is
    // room.
    const bool first = m_CreatCount == 0 && m_Timer >= StartCreatMonsterTime;
    if (first || m_Timer >= CreatMonsterTime) CreatMonster();
}

void MonsterCageItem::CreatMonster() {
    // Reset before loading, so a failed load waits out the timer again instead of retrying every
    // frame; it uses up none of MaxCreatTimes.
    m_Timer = 0;
    engine::Node* monster = m_Battle->LoadMonster(m_MapMonster, *m_Cage, m_EntityType, WarnRange);
    EntityBase* entity = monster ? m_Battle->GetEntity(monster) : nullptr;
    if (!entity) return;
    monster->SetWorldPosition({node().WorldPosition().xy() + entity->GetRandomPointInCircle(CageRange), 0});
    monster->SetParent(&node(), true);
    monster->SetName(monster->Name() + std::to_string(m_CreatCount));
    m_Monsters.push_back(monster->Ref());
    ++m_CreatCount;
}

// A reference that is not in this cage's list matches nothing, so the deaths of other monsters
// leave it unchanged.
void MonsterCageItem::OnMonsterDie(const engine::NodeRef& monster) { std::erase(m_Monsters, monster); }

void MonsterCageItem::OnActivateJiGuan(const std::vector<int>& ids) {
    if (std::find(ids.begin(), ids.end(), CageID) != ids.end()) IsAction = true;
}
