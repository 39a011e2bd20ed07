/*
 * Runs one battle at a time on a manager that is reused for the next. InitBase clears what the
 * battle before left, the fighters are spawned, and Begin turns Start into UnderWay, the state in
 * which Update steps them. m_Entities owns the fighters; entityObjDic, m_Order and entityDic hold
 * plain pointers to them for lookup, stepping and side lists, and must change together. GameState
 * and GameOver lead to the ends, which put the battle into the GameOver state.
 */
#include "battle/flow/BattlerMgr.h"

#include <algorithm>

#include "battle/controller/Controller.h"
#include "battle/controller/PlayerController.h"
#include "battle/damage/DamageMgr.h"
#include "battle/damage/PlayerAttributes.h"
#include "battle/entity/EntityMonster.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/entity/EntitySoloPlayer.h"
#include "battle/entity/EntityTrap.h"
#include "battle/flow/BattleSys.h"
#include "battle/flow/PlayerSkills.h"
#include "battle/map/BattleAwardItem.h"
#include "battle/skill/SkillMgr.h"
#include "battle/state/StateMgr.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "estate/scene/BuildingSys.h"
#include "res/ResSvc.h"
#include "shell/timer/TimerSvc.h"
#include "state/DataSvc.h"
#include "tables/ConfigTables.h"

using engine::Vec2;

namespace {

const engine::Vec2 kSoloTeammatePosition{0, -2};
const engine::Vec2 kSoloEnemyPosition{0, 2};

// The enum value is the index into entityDic, so that array needs a list for each side used here,
// JiGuan included.
size_t SideIndex(EntityType side) { return static_cast<size_t>(side); }

}  // namespace

BattlerMgr& BattlerMgr::Ensure(engine::Node& parent) {
    engine::Node* root = parent.FindChild(kRootName);
    if (!root) root = &parent.CreateChild(kRootName);
    return root->GetOrAdd<BattlerMgr>();
}

const ConfigTables& BattlerMgr::Tables() const { return *resSvc; }

// ----- starting -----

void BattlerMgr::InitBase(BattleType type, int mapID) {
    // The services come first, since the setup below and Tables() dereference them.
    TakeServices();
    if (!stateMgr) {
        stateMgr = &node().GetOrAdd<StateMgr>();
        stateMgr->Init();
    }
    if (!skillMgr) skillMgr = &node().GetOrAdd<SkillMgr>();
    skillMgr->Init(*resSvc, *timerSvc, *resSvc, *this);
    if (!damageMgr) damageMgr = &node().GetOrAdd<DamageMgr>();
    damageMgr->Init(*resSvc, *this);
    damageMgr->GameOverHandle();
    if (auto* physics = engine::Physics2D::Current()) {
        const int bullets = engine::Layers::Index("Bullet");
        physics->SetLayerCollision(bullets, bullets, false);
    }

    m_BattleType = type;
    m_MapCfg = mapID == -1 ? nullptr : &resSvc->GetMapCfg(mapID);
    m_BattleState = BattleState::Start;
    m_KillMonsterCount = 0;
    m_KillMonsterIDDic.clear();
    GetItemDataDic.clear();
    m_SurvivalTime = 0;
    StopSurvival();
    // Every kind of battle ends by its map's goal; only exploration shows it.
    m_Goal = BattleGoal::Of(m_MapCfg);
    battleMapMgr = nullptr;
    BulletGroupObj = {};
    AwardItemGroup = {};

    // Monsters whose drop is still on its way stay until it arrives.
    std::erase_if(m_Retired, [](const auto& e) { return !static_cast<EntityMonster&>(*e).AwaitsDrop(); });
    // m_Retired takes shared ownership of these monsters before m_Entities is cleared, or they
    // would be destroyed here. It receives EntityMonster objects alone, which is what allows the
    // static_cast above.
    for (auto& e : m_Entities)
        if (auto* monster = dynamic_cast<EntityMonster*>(e.get()); monster && monster->AwaitsDrop())
            m_Retired.push_back(e);
    m_Entities.clear();
    for (auto& list : entityDic) list.clear();
    entityObjDic.clear();
    m_Order.clear();
    entitySelfPlayer = nullptr;
    m_DirInput = {};
    // Until GameState says otherwise, the battle counts as lost.
    if (dataSvc) dataSvc->SetIsWin(false);
    // The estate remembers where the player stood, to return there after the battle.
    if (type != BattleType::PlotMode && BuildingSys::Instance) BuildingSys::Instance->SetLastPos();
}

void BattlerMgr::Begin() {
    // Acts in Start alone, so a late or repeated call cannot reopen a finished battle.
    if (m_BattleState == BattleState::Start) m_BattleState = BattleState::UnderWay;
}

// ----- spawning -----

engine::Node* BattlerMgr::LoadFighter(const std::string& path, bool cache) {
    engine::Node* obj = resSvc->LoadTemplate(path, cache);
    if (!obj) throw std::runtime_error("no fighter template " + path);
    return obj;
}

Controller* BattlerMgr::Wire(EntityBase& entity, engine::Node& obj) {
    entity.battlerMgr = this;
    entity.stateMgr = stateMgr;
    entity.skillMgr = skillMgr;
    entity.damageMgr = damageMgr;
    entity.obj = obj.Ref();
    Controller* controller = obj.Get<Controller>();
    if (controller) {
        entity.controller = controller;
        controller->SetEntity(&entity);
        controller->SetSide(entity.m_EntityType);
    }
    return controller;
}

// Fighters are stepped in the order they were registered. With `listed` false the entity is still
// stepped and found by its node, but is missing from its side's list.
void BattlerMgr::Register(EntityBase& entity, engine::Node& obj, bool listed) {
    entityObjDic[obj.Ref()] = &entity;
    m_Order.push_back(&entity);
    if (listed) entityDic[SideIndex(entity.m_EntityType)].push_back(&entity);
}

template <class E>
E& BattlerMgr::Adopt(std::shared_ptr<E> entity, engine::Node* obj, EntityType side) {
    // The side is set first because Wire passes it on to the controller.
    entity->m_EntityType = side;
    if (obj) Wire(*entity, *obj);
    m_Entities.push_back(entity);
    return *entity;
}

std::vector<int> BattlerMgr::RecordSkills(const NetWork::CharacterBattleItem& record) const {
    std::vector<int> treasures;
    for (const NetWork::FaBaoData& t : record.FaBaoData) treasures.push_back(t.ItemID);
    return PlayerSkills(Tables(), record.EquipData, treasures);
}

// The shared last part of spawning a player or a shop fighter. The order matters: the skills are
// filled in before the HUD gets the list by reference, the controller is set up before
// entity.Init, and the attributes follow Init but precede the first RefreshUI.
void BattlerMgr::SpawnFighter(EntityBase& entity, int level, const std::vector<int>& skillIDs,
                              const AttributeCfg& attributes, std::optional<bool> hudButtons) {
    entity.Level = level;
    entity.CanReduceMask = true;
    entity.skillDataList.clear();
    for (int id : skillIDs) entity.AddSkill(Tables().GetSkillCfg(id), false);
    if (entity.controller) entity.controller->Init(timerSvc, resSvc);
    // No value means no HUD buttons for this fighter; false or true is passed on as the buttons'
    // usable flag.
    if (hudButtons && BattleSys::Instance) {
        BattleSys::Instance->InitPlayerCtrlWndSkillGroup(entity.skillDataList, *hudButtons);
        BattleSys::Instance->SetPlayerCtrlWndState(true);
    }
    entity.Init();
    entity.SetBattleProps(attributes);
    entity.RefreshUI(BulletEffect::None, 0);
    entity.Idle();
}

void BattlerMgr::SpawnFromRecord(EntityBase& entity, const NetWork::CharacterBattleItem& record,
                                 std::optional<bool> hudButtons) {
    entity.CharacterBattleItem = record;
    SpawnFighter(entity, record.Level, RecordSkills(record), LoadAttributeByBattleItem(record.Level, record),
                 hudButtons);
}

EntityPlayer& BattlerMgr::SpawnPlayer(Vec2 position) {
    engine::Node* obj = LoadFighter(kPlayerTemplate, false);
    obj->SetWorldPosition({position, 0});
    EntityPlayer& player = Adopt(std::make_shared<EntityPlayer>(), obj, EntityType::Teammate);
    // The input methods act on this pointer. A shop battle leaves it null, so they do nothing
    // there.
    entitySelfPlayer = &player;
    Register(player, *obj);
    return player;
}

EntityPlayer& BattlerMgr::LoadPlayer(const NetWork::CharacterBattleItem& record, Vec2 position) {
    EntityPlayer& player = SpawnPlayer(position);
    SpawnFromRecord(player, record, true);
    return player;
}

// A dungeon with a FuBenCfg row sets the level itself: with LimitLevel 30, characters of level 12
// and level 50 both fight at 30. Elsewhere the character's own level counts, or 1 without
// character data.
int BattlerMgr::PlanLevel() const {
    if (m_MapCfg && m_MapCfg->MapType == static_cast<int>(NetWork::MapType::FuBen))
        if (const FuBenCfg* dungeon = Tables().GetFuBenCfg(m_MapCfg->ID)) return dungeon->LimitLevel;
    const NetWork::CharacterData* character = dataSvc->CharacterData();
    return character ? character->Level : 1;
}

EntityPlayer& BattlerMgr::LoadPlayer(const NetWork::FangAnItem& plan) {
    EntityPlayer& player = SpawnPlayer(kPlayerSpawn);
    const int level = PlanLevel();
    std::vector<NetWork::EquipData> equips;
    // The plan holds indices into the player's stored items, not item IDs, so they are looked up
    // in DataSvc first.
    for (int index : plan.FangAnByEquip) equips.push_back(dataSvc->GetEquipItem(index));
    std::vector<int> treasures;
    for (const auto& [index, slot] : plan.FangAnByFaBaoDic) treasures.push_back(dataSvc->GetFaBaoItem(index).ItemID);
    SpawnFighter(player, level, PlayerSkills(Tables(), equips, treasures), LoadAttribute(level, plan), true);
    return player;
}

EntitySoloPlayer& BattlerMgr::LoadSoloPlayer(const NetWork::CharacterBattleItem& record, EntityType side, bool isMain) {
    engine::Node* obj = LoadFighter(kSoloPlayerTemplate, false);
    obj->SetName(side == EntityType::Teammate ? "Teammate" : "Enemy");
    EntitySoloPlayer& fighter = Adopt(std::make_shared<EntitySoloPlayer>(), obj, side);
    fighter.IsMainPlayer = isMain;
    if (auto* view = obj->Get<SoloPlayerController>()) view->IsMainPlayer = isMain;
    obj->SetWorldPosition({side == EntityType::Teammate ? kSoloTeammatePosition : kSoloEnemyPosition, 0});
    Register(fighter, *obj);
    // The main fighter's skills appear on the HUD with usable set to false, since it casts by
    // itself; the opponent gets no buttons.
    SpawnFromRecord(fighter, record, isMain ? std::optional<bool>(false) : std::nullopt);
    return fighter;
}

// A map entry's level takes precedence over the cage's. The monster is placed at the origin and
// its node returned. The map and cage rows are assigned after SpawnMonster, so monster.Init runs
// without them.
engine::Node* BattlerMgr::LoadMonster(const MapMonsterCfg* mapMonster, const MapMonsterCageCfg& cage, EntityType side,
                                      float warnRange) {
    const int level = mapMonster ? mapMonster->MonsterLevel : cage.MonsterLevel;
    EntityMonster& monster = SpawnMonster(cage.MonsterID, level, side, {}, warnRange);
    if (mapMonster) monster.MapMonsterCfg = *mapMonster;
    monster.MapMonsterCage = cage;
    return monster.Object();
}

EntityMonster& BattlerMgr::SpawnMonster(int monsterID, int level, EntityType side, Vec2 position, float warnRange) {
    const MonsterCfg& cfg = Tables().GetMonsterCfg(monsterID);
    engine::Node* obj = LoadFighter(kMonsterTemplates + cfg.Model, true);
    obj->SetWorldPosition({position, 0});
    EntityMonster& monster = Adopt(std::make_shared<EntityMonster>(), obj, side);
    // Row, range and level go in before Init. Registration follows it, so a throw in Init leaves
    // no entry in the lookups.
    monster.monsterCfg = &cfg;
    monster.WarnRange = warnRange;
    monster.Level = level;
    if (monster.controller) monster.controller->Init(timerSvc, resSvc);
    monster.Init();
    Register(monster, *obj);
    monster.RefreshUI(BulletEffect::None, 0);
    return monster;
}

EntityZhaoHuanMonster* BattlerMgr::LoadZhaoHuanMonster(int monsterID, int level, EntityBase& follow,
                                                       float followRange) {
    const MonsterCfg& cfg = Tables().GetMonsterCfg(monsterID);
    engine::Node* obj = LoadFighter(kMonsterTemplates + cfg.Model, true);
    // The summon starts where the fighter it follows stands, and takes that fighter's side below.
    obj->SetWorldPosition({follow.Position(), 0});
    EntityZhaoHuanMonster& summon = Adopt(std::make_shared<EntityZhaoHuanMonster>(), obj, follow.m_EntityType);
    summon.monsterCfg = &cfg;
    summon.Level = level;
    summon.FollowEntity = &follow;
    summon.FollowRange = followRange;
    if (summon.controller) summon.controller->Init(timerSvc, resSvc);
    summon.Init();
    Register(summon, *obj);
    summon.RefreshUI(BulletEffect::None, 0);
    return &summon;
}

EntityTrap& BattlerMgr::LoadTrap(engine::Node& trapObj, EntityType side, int level) {
    EntityTrap& trap = Adopt(std::make_shared<EntityTrap>(), &trapObj, side);
    // Init picks the attribute row by Level, so the level has to be in place first.
    trap.Level = level;
    trap.Init();
    // Register would list the trap under its own side. It goes under JiGuan instead, so EntityList
    // of a fighter's side does not return it, while m_EntityType still tells whose trap it is.
    entityObjDic[trapObj.Ref()] = &trap;
    m_Order.push_back(&trap);
    entityDic[SideIndex(EntityType::JiGuan)].push_back(&trap);
    return trap;
}

// ----- a player's attributes -----

AttributeCfg BattlerMgr::Assemble(int level, const std::vector<NetWork::EquipData>& equips) const {
    std::optional<AttributeCfg> attributes = AssemblePlayerAttributes(Tables(), level, equips);
    if (!attributes) throw std::runtime_error("no player AttributeCfg row for level " + std::to_string(level));
    return *attributes;
}

AttributeCfg BattlerMgr::LoadAttribute(int level, const NetWork::FangAnItem& plan) const {
    std::vector<NetWork::EquipData> equips;
    for (int index : plan.FangAnByEquip) equips.push_back(dataSvc->GetEquipItem(index));
    return Assemble(level, equips);
}

AttributeCfg BattlerMgr::LoadAttributeByBattleItem(int level, const NetWork::CharacterBattleItem& record) const {
    return Assemble(level, record.EquipData);
}

// ----- registry -----

EntityBase* BattlerMgr::GetEntity(const engine::Node* obj) const {
    if (!obj) return nullptr;
    const auto found = entityObjDic.find(obj->Ref());
    return found == entityObjDic.end() ? nullptr : found->second;
}

// This is the live list, not a copy: spawning and Unregister change it, so a caller must not loop
// over it while doing either.
const std::vector<EntityBase*>& BattlerMgr::EntityList(EntityType side) const { return entityDic[SideIndex(side)]; }

// Ends stepping and lookup but leaves the entity in m_Entities, so pointers to it, such as those
// in m_Ticking, stay valid. Every side's list is searched because a trap is not listed under its
// m_EntityType.
void BattlerMgr::Unregister(EntityBase& entity) {
    entityObjDic.erase(entity.obj);
    std::erase(m_Order, &entity);
    for (auto& list : entityDic) std::erase(list, &entity);
}

// Tells whether the entity is still owned, which Unregister does not change.
bool BattlerMgr::Holds(const EntityBase& entity) const {
    return std::any_of(m_Entities.begin(), m_Entities.end(), [&](const auto& e) { return e.get() == &entity; });
}

// ----- the frame -----

void BattlerMgr::Update(float dt) {
    // The countdown can end the battle, so it runs before the state is tested.
    TickSurvival(dt);
    if (m_BattleState != BattleState::UnderWay) return;
    // A step may register or unregister fighters, which would upset a loop over m_Order. With this
    // copy, a fighter spawned during the loop is first stepped in the next frame.
    m_Ticking = m_Order;
    for (EntityBase* entity : m_Ticking) {
        // An earlier step may have ended the battle; the remaining fighters then do not act.
        if (m_BattleState != BattleState::UnderWay) break;
        if (!entity->Alive()) continue;  // died earlier this frame
        // One fighter's fault ends only its own step.
        try {
            // A throw from TickAILogic also skips CalcSkillCD, so that fighter's cooldowns do not
            // advance in this frame.
            entity->TickAILogic(dt);
            entity->CalcSkillCD(dt);
        } catch (const std::exception& e) {
            const engine::Node* obj = entity->Object();
            engine::Log::Error("battle: the step of " + (obj ? obj->Path() : std::string("a fighter")) +
                               " failed: " + e.what());
        }
    }
}

// ----- the player's input -----

void BattlerMgr::SetSelfPlayerMoveDir(Vec2 dir) {
    if (!entitySelfPlayer || !entitySelfPlayer->canControl) return;
    if (dir == Vec2{}) {
        entitySelfPlayer->Idle();
    } else {
        entitySelfPlayer->Move();
        entitySelfPlayer->SetDir(dir);
    }
}

bool BattlerMgr::ReleaseSkill(int slot) {
    return entitySelfPlayer && m_BattleState == BattleState::UnderWay && entitySelfPlayer->ReleaskSkill(slot);
}

// ----- outcome -----

void BattlerMgr::GetItem(int itemID, int count) { GetItemDataDic[itemID] += count; }

// Records the outcome, then lets the type decide: story and shop battles end on either outcome, an
// exploration on a loss alone.
void BattlerMgr::GameState(bool won) {
    if (dataSvc) dataSvc->SetIsWin(won);
    if (m_BattleType == BattleType::PlotMode) {
        EndPlot();
    } else if (m_BattleType == BattleType::Solo_Shop) {
        EndSolo();
    } else if (!won) {
        GameOver();
    }
    // A won exploration goes on until the player leaves by the exit door.
}

void BattlerMgr::GameOver() {
    // EndChallenge has no such check of its own, so this one keeps its report from being sent
    // twice.
    if (m_BattleState == BattleState::GameOver) return;
    switch (m_BattleType) {
        case BattleType::Challenge:
            EndChallenge();
            break;
        case BattleType::Solo_Shop:
            EndSolo();
            break;
        case BattleType::PlotMode:
            EndPlot();
            break;
    }
}

void BattlerMgr::StopFighters() {
    m_BattleState = BattleState::GameOver;
    for (EntityBase* entity : m_Order) entity->SetMoveSpeed(0);
}

// ----- scene placement -----

void BattlerMgr::SetBulletParent(engine::Node& bullet, SkillParent parent) {
    // Bullets of another parent kind stay where they are, as do these two kinds while there is no
    // group node.
    if (parent != SkillParent::Middle && parent != SkillParent::Target) return;
    if (engine::Node* group = BulletGroupObj.Get()) bullet.SetParent(group, true);
}

void BattlerMgr::SetAwardItemParent(engine::Node& item) {
    if (engine::Node* group = AwardItemGroup.Get()) item.SetParent(group, true);
}

// Each piece becomes a node of its own: a count of 3 makes three, scattered within a square that
// reaches `scatter` to either side of the position on both axes. A count of 0 makes none, and a
// missing template ends the whole drop.
void BattlerMgr::CreatItem(Vec2 position, const std::map<int, int>& items, float scatter) {
    engine::Random& random = engine::App::Get().GetRandom();
    for (const auto& [itemID, count] : items)
        for (int i = 0; i < count; ++i) {
            engine::Node* award = resSvc->LoadTemplate(Controller::kAwardItemTemplate, true);
            if (!award) return;
            const Vec2 offset{random.Range(-scatter, scatter), random.Range(-scatter, scatter)};
            award->SetWorldPosition({position + offset, 0});
            SetAwardItemParent(*award);
            if (auto* item = award->Get<BattleAwardItem>()) item->Init(itemID, *this);
        }
}
