#pragma once
// The battle: one component on the "BattleRoot" object, reused for every
// battle. It loads the battle scene and wires its map, owns the fighters
// (registered by scene object and by side), spawns them from their
// templates, drives their decision and cooldown steps every frame while the
// battle is under way, takes the player's input, tracks the map's goal, the
// kills and the collected items, decides the end, reports it to the server
// and opens the result window.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "battle/damage/BattleTypes.h"
#include "battle/flow/BattleGoal.h"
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
class BattleMapMgr;

enum class BattleType { Challenge = 0, Solo_Shop = 1, PlotMode = 2 };

class BattlerMgr : public engine::Component, public ServiceRefs {
public:
    static constexpr const char* kRootName = "BattleRoot";
    static constexpr const char* kPlayerTemplate = "Prefab/Player/BattlePlayer";
    static constexpr const char* kSoloPlayerTemplate = "Prefab/Player/BattleSoloPlayer";
    static constexpr const char* kMonsterTemplates = "Prefab/Monster/";
    static constexpr const char* kSoloScene = "Battle_Solo";
    static constexpr const char* kMusic = "bgHuangYe";
    /// Where the player's fighter enters an exploration or story map.
    static constexpr engine::Vec2 kPlayerSpawn{0, 1};
    /// The skill of a fighter without a weapon.
    static constexpr int kBareHandSkill = 40100011;

    StateMgr* stateMgr = nullptr;
    SkillMgr* skillMgr = nullptr;
    DamageMgr* damageMgr = nullptr;
    BattleMapMgr* battleMapMgr = nullptr;
    EntityPlayer* entitySelfPlayer = nullptr;
    std::map<int, int> GetItemDataDic;  // items collected, id -> count
    BattleType m_BattleType = BattleType::Challenge;
    const MapCfg* m_MapCfg = nullptr;
    int m_KillMonsterCount = 0;
    std::map<int, int> m_KillMonsterIDDic;
    int m_SurvivalTime = 0;
    BattleState m_BattleState = BattleState::Start;
    BattleGoal m_Goal;
    std::function<void()> m_StartAction, m_OverAction;
    /// Where world-space bullets and pick-ups go (the map's groups); the scene's top level without.
    engine::NodeRef BulletGroupObj;
    engine::NodeRef AwardItemGroup;
    /// Plays the story `plotID` and calls `action` when it is over; the
    /// story system sets it. Without one a story counts as over at once.
    static inline std::function<void(int plotID, std::function<void()> action)> PlayPlot;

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
    /// The player's fighter wearing a loadout plan, at the map's spawn point.
    EntityPlayer& LoadPlayer(const NetWork::FangAnItem& plan);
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
    /// How far (world units, on each axis) a monster's drop scatters.
    static constexpr float kAwardScatter = 0.7f;
    /// Scatters pick-ups of `items` within `scatter` of `position` on each axis.
    void CreatItem(engine::Vec2 position, const std::map<int, int>& items, float scatter = kAwardScatter);

    /// True while goal 2's countdown runs.
    bool SurvivalRunning() const { return m_SurvivalRunning; }

    const ConfigTables& Tables() const;
    void Start() override;
    void OnDestroy() override;
    void Update(float dt) override;

private:
    template <class E>
    E& Adopt(std::shared_ptr<E> entity, engine::Node* obj, EntityType side);
    Controller* Wire(EntityBase& entity, engine::Node& obj);
    void Register(EntityBase& entity, engine::Node& obj, bool listed = true);
    engine::Node* LoadFighter(const std::string& path, bool cache);
    std::vector<int> RecordSkills(const NetWork::CharacterBattleItem& record) const;
    /// Level, skills and attributes of a player-like fighter; `hudButtons`
    /// builds the HUD's skill group for it, usable or not.
    void SpawnFighter(EntityBase& entity, int level, const std::vector<int>& skillIDs, const AttributeCfg& attributes,
                      std::optional<bool> hudButtons);
    void SpawnFromRecord(EntityBase& entity, const NetWork::CharacterBattleItem& record,
                         std::optional<bool> hudButtons);
    EntityPlayer& SpawnPlayer(engine::Vec2 position);
    /// The level a plan fights at: the dungeon's limit, else the character's.
    int PlanLevel() const;

    // ----- the flow (BattleFlow.cpp) -----
    void LoadScene(const std::string& scene, void (BattlerMgr::*loaded)());
    bool WireMap(const MapCfg* map);
    void OnChallengeLoaded();
    void OnSoloLoaded();
    void OnPlotLoaded();
    void ShowFirstGoal();
    void PlayMusic();
    /// Plays the map's story of `kind`; false when it has none.
    bool PlayStory(int kind, std::function<void()> action);
    void OnPlotOver();
    void OnMechanism(const std::vector<int>& ids);
    void StepSurvival();
    void TickSurvival(float dt);
    void StopSurvival() { m_SurvivalRunning = false; }
    void EndChallenge();
    void EndSolo();
    void EndPlot();
    void StopFighters();
    void OnBattleReported(const NetWork::Result& result, const bool& accepted, const std::map<int, int>& credited);
    void OnRobberyReported(const NetWork::Result& result, const std::optional<std::map<int, int>>& granted);
    void ShowResult();

    NetWork::FangAnItem m_Plan;  // the plan of the exploration battle loading
    NetWork::CharacterBattleItem m_Record, m_Opponent;
    bool m_SurvivalRunning = false;
    float m_SurvivalWait = 0;  // seconds to the countdown's next step
    AttributeCfg Assemble(int level, const std::vector<NetWork::EquipData>& equips) const;

    std::vector<std::shared_ptr<EntityBase>> m_Entities;  // this battle's, alive or dead
    std::vector<std::shared_ptr<EntityBase>> m_Retired;   // earlier battles' monsters awaiting a drop reply
    std::array<std::vector<EntityBase*>, 4> entityDic;    // by side, in spawn order
    std::unordered_map<engine::NodeRef, EntityBase*> entityObjDic;
    std::vector<EntityBase*> m_Order;    // entityObjDic's fighters in registration order
    std::vector<EntityBase*> m_Ticking;  // the frame's copy of m_Order
    engine::Vec2 m_DirInput{};
};
