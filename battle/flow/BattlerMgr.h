#pragma once
// The battle: one component on the "BattleRoot" object, reused for every
// battle. It owns the fighters (registered by scene object and by side),
// spawns them from their templates, drives their decision and cooldown
// steps every frame while the battle is under way, takes the player's
// input, counts kills and collected items and decides the end. The map,
// goals and the report to the server are the battle flow's, which hangs its
// ending on OnBattleOver.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeRef.h"
#include "net/proto/Records.h"
#include "shell/core/ServiceRefs.h"
#include "tables/BattleCfgs.h"

class ConfigTables;
class StateMgr;
class SkillMgr;
class DamageMgr;
class EntityBase;
class EntityPlayer;
class EntitySoloPlayer;
class EntityMonster;
class EntityZhaoHuanMonster;
class EntityTrap;
class Controller;

enum class BattleType { Challenge = 0, Solo_Shop = 1, PlotMode = 2 };

class BattlerMgr : public engine::Component, public ServiceRefs {
public:
    static constexpr const char* kRootName = "BattleRoot";
    static constexpr const char* kPlayerTemplate = "Prefab/Player/BattlePlayer";
    static constexpr const char* kSoloPlayerTemplate = "Prefab/Player/BattleSoloPlayer";
    static constexpr const char* kMonsterTemplates = "Prefab/Monster/";
    /// The skill of a fighter without a weapon.
    static constexpr int kBareHandSkill = 40100011;

    StateMgr* stateMgr = nullptr;
    SkillMgr* skillMgr = nullptr;
    DamageMgr* damageMgr = nullptr;
    EntityPlayer* entitySelfPlayer = nullptr;
    std::map<int, int> GetItemDataDic;  // items collected, id -> count
    BattleType m_BattleType = BattleType::Challenge;
    const MapCfg* m_MapCfg = nullptr;
    int m_KillMonsterCount = 0;
    std::map<int, int> m_KillMonsterIDDic;
    int m_SurvivalTime = 0;
    BattleState m_BattleState = BattleState::Start;
    /// Where world-space bullets and pick-ups go (the map's groups); the scene's top level without.
    engine::NodeRef BulletGroupObj;
    engine::NodeRef AwardItemGroup;
    /// What the battle flow does once a battle has ended (report, result window).
    std::function<void()> OnBattleOver;

    /// The BattlerMgr on "BattleRoot" under `parent`, made on first use.
    static BattlerMgr& Ensure(engine::Node& parent);

    /// Starts a battle: the shared managers ready, registries and counters
    /// empty, state Start; map -1 = none.
    void InitBase(BattleType type, int mapID);
    /// Start -> UnderWay: the fighters begin to act.
    void Begin();

    // ----- the three kinds of battle -----
    /// An exploration battle on `mapID` with the plan's equipment and treasures.
    void Init(int mapID, const NetWork::FangAnItem& plan);
    /// The automatic shop battle on "Battle_Solo".
    void InitSolo(const NetWork::CharacterBattleItem& own, const NetWork::CharacterBattleItem& opponent);
    /// A story battle; the callbacks go to the stories before and after it.
    void InitPlot(int mapID, const NetWork::CharacterBattleItem& record, std::function<void()> startAction,
                  std::function<void()> overAction);

    // ----- spawning -----
    /// The player's fighter from a character record, at `position`.
    EntityPlayer& LoadPlayer(const NetWork::CharacterBattleItem& record, engine::Vec2 position);
    /// A shop-battle fighter: Teammate at (0, -2), Enemy at (0, 2).
    EntitySoloPlayer& LoadSoloPlayer(const NetWork::CharacterBattleItem& record, EntityType side, bool isMain);
    /// A map monster of a cage (the cage places and parents it).
    engine::Node* LoadMonster(const MapMonsterCfg* mapMonster, const MapMonsterCageCfg& cage, EntityType side,
                              float warnRange);
    /// A monster of `monsterID` at `level`, at `position`.
    EntityMonster& SpawnMonster(int monsterID, int level, EntityType side, engine::Vec2 position, float warnRange = -1);
    /// A summoned monster beside `follow`, on its side.
    EntityZhaoHuanMonster* LoadZhaoHuanMonster(int monsterID, int level, EntityBase& follow, float followRange);
    /// The fighter behind a trap object's hits.
    EntityTrap& LoadTrap(engine::Node& trapObj, EntityType side, int level);

    // ----- a player's attributes -----
    /// The attribute row of a player at `level` wearing the plan's equipment.
    AttributeCfg LoadAttribute(int level, const NetWork::FangAnItem& plan) const;
    /// The attribute row of a player at `level` wearing the record's equipment.
    AttributeCfg LoadAttributeByBattleItem(int level, const NetWork::CharacterBattleItem& record) const;

    // ----- registry -----
    /// The registered fighter of a scene object, or null.
    EntityBase* GetEntity(const engine::Node* obj) const;
    const std::vector<EntityBase*>& EntityList(EntityType side) const;
    /// Every registered fighter, in registration order.
    const std::vector<EntityBase*>& Fighters() const { return m_Order; }
    /// Takes a dead fighter out of every list.
    void Unregister(EntityBase& entity);
    /// True when `entity` belongs to the battle now running.
    bool Holds(const EntityBase& entity) const;

    // ----- the player's input -----
    void SetSelfPlayerMoveDir(engine::Vec2 dir);
    bool ReleaseSkill(int slot);
    /// The joystick vector, which the HUD sets.
    engine::Vec2 GetDirInput() const { return m_DirInput; }
    void SetDirInput(engine::Vec2 dir) { m_DirInput = dir; }

    // ----- outcome -----
    void GetItem(int itemID, int count);
    void killMonster(const MonsterCfg& monster);
    void GameState(bool won);
    void GameOver();

    // ----- scene placement -----
    void SetBulletParent(engine::Node& bullet, SkillParent parent);
    void SetAwardItemParent(engine::Node& item);
    /// Scatters pick-ups of `items` around `position`.
    void CreatItem(engine::Vec2 position, const std::map<int, int>& items);

    const ConfigTables& Tables() const;
    void Update(float dt) override;

private:
    template <class E>
    E& Adopt(std::shared_ptr<E> entity, engine::Node* obj, EntityType side);
    Controller* Wire(EntityBase& entity, engine::Node& obj);
    void Register(EntityBase& entity, engine::Node& obj, bool listed = true);
    engine::Node* LoadFighter(const std::string& path, bool cache);
    void LoadRecordSkills(EntityBase& entity, const NetWork::CharacterBattleItem& record);
    void SpawnFromRecord(EntityBase& entity, const NetWork::CharacterBattleItem& record);
    AttributeCfg Assemble(int level, const std::vector<NetWork::EquipData>& equips) const;

    std::vector<std::shared_ptr<EntityBase>> m_Entities;  // this battle's, alive or dead
    std::vector<std::shared_ptr<EntityBase>> m_Retired;   // earlier battles' monsters awaiting a drop reply
    std::array<std::vector<EntityBase*>, 4> entityDic;    // by side, in spawn order
    std::unordered_map<engine::NodeRef, EntityBase*> entityObjDic;
    std::vector<EntityBase*> m_Order;    // entityObjDic's fighters in registration order
    std::vector<EntityBase*> m_Ticking;  // the frame's copy of m_Order
    engine::Vec2 m_DirInput{};
};
