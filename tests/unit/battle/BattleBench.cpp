/*
 * Sets up a battle on top of the booted app and gives tests the means to place fighters and fix
 * their stats, skills and table rows. SetUp comes first, since the spawning helpers use the battle
 * it creates. Rows added by a test must be loaded before Skills looks up their ids.
 */
#include "tests/unit/battle/BattleBench.h"

#include <nlohmann/json.hpp>

#include "battle/flow/BattleSys.h"
#include "engine/scene/World.h"
#include "res/ResSvc.h"
#include "tables/ConfigTables.h"

namespace battletest {

void BattleBench::SetUp() {
    BootTest::SetUp();
    engine::Node* root = app->GetWorld().FindPath("GameRoot");
    ASSERT_NE(root, nullptr);
    m_Battle = &BattlerMgr::Ensure(*root);
    // The battle the boot scene's entry forwards to, as a started battle would make it.
    if (BattleSys::Instance) BattleSys::Instance->battlerMgr = m_Battle;
    m_Battle->InitBase(BattleType::Challenge, -1);
    engine::Node& arena = app->GetWorld().CreateNode("Arena");
    m_Battle->BulletGroupObj = arena.CreateChild("BulletGroup").Ref();
    m_Battle->AwardItemGroup = arena.CreateChild("AwardItemGroup").Ref();
    // Paused until a test starts the AI; effects, bullets and timers run regardless.
    m_Battle->Begin();
    // Set after Begin so that this state is the one that stands; StartAI later moves it to
    // UnderWay.
    m_Battle->m_BattleState = BattleState::Start;
}

void BattleBench::AddRows(const ExtraRows& rows) {
    const engine::Resources& resources = app->GetResources();
    const auto source = [&](std::string_view path) -> std::optional<std::string> {
        std::optional<std::string> text = resources.LoadText(path);
        // The table name is what follows the last slash. Without a slash, rfind gives npos, and
        // adding 1 wraps it to 0, so the whole path is the name.
        const std::string name(path.substr(path.rfind('/') + 1));
        const auto extra = rows.find(name);
        if (!text || extra == rows.end()) return text;
        nlohmann::json table = nlohmann::json::parse(*text);
        for (const std::string& row : extra->second) table.push_back(nlohmann::json::parse(row));
        return table.dump();
    };
    // Load returns a value only on failure, so an empty result means that the tables were read.
    ASSERT_FALSE(ResSvc::Instance->Load(source).has_value());
}

EntityMonster& BattleBench::Monster(EntityType side, engine::Vec2 pos, int monsterID) {
    return m_Battle->SpawnMonster(monsterID, 1, side, pos);
}

EntityPlayer& BattleBench::Player(engine::Vec2 pos) {
    NetWork::CharacterBattleItem record;
    record.Level = 10;
    record.Name = "试剑人";
    return m_Battle->LoadPlayer(record, pos);
}

void BattleBench::Stats(EntityBase& e, int attack, int defense, float hp, float mp) {
    e.damageUnit.AttackBase = attack;
    e.damageUnit.DefenseBase = defense;
    // Maximum and current hit points get the same value, so the fighter starts at full health.
    e.damageUnit.HpBase = e.damageUnit.CurrentHp = hp;
    // The mana maximum is a whole number, so a fraction is dropped here but kept in CurrentMp.
    e.damageUnit.MpBase = static_cast<int>(mp);
    e.damageUnit.CurrentMp = mp;
}

void BattleBench::Skills(EntityBase& e, std::initializer_list<int> skillIDs) {
    e.skillDataList.clear();
    // The cast gives null for a fighter that is not a monster, so the flag tells AddSkill which
    // kind it is dealing with.
    for (int id : skillIDs) e.AddSkill(ResSvc::Instance->GetSkillCfg(id), dynamic_cast<EntityMonster*>(&e) != nullptr);
}

}  // namespace battletest
