#include "tests/unit/battle/BattleBench.h"

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "base/events/EventCenter.h"
#include "battle/damage/SplitTexts.h"
#include "engine/app/EngineComponents.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/World.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "tables/ConfigTables.h"

namespace battletest {

void BattleBench::SetUp() {
    EventCenter::Clear();
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    ASSERT_TRUE(app->Scenes().Load("Boot"));
    app.Frames(1);
    GameRoot::IsPingTimeOut = false;
    engine::Node* root = app->GetWorld().FindPath("GameRoot");
    ASSERT_NE(root, nullptr);
    m_Battle = &BattlerMgr::Ensure(*root);
    m_Battle->InitBase(BattleType::Challenge, -1);
    engine::Node& arena = app->GetWorld().CreateNode("Arena");
    m_Battle->BulletGroupObj = arena.CreateChild("BulletGroup").Ref();
    m_Battle->AwardItemGroup = arena.CreateChild("AwardItemGroup").Ref();
    // Paused until a test starts the AI; effects, bullets and timers run regardless.
    m_Battle->Begin();
    m_Battle->m_BattleState = BattleState::Start;
}

void BattleBench::TearDown() { GameRoot::IsPingTimeOut = false; }

void BattleBench::AddRows(const ExtraRows& rows) {
    const engine::Resources& resources = app->GetResources();
    const auto source = [&](std::string_view path) -> std::optional<std::string> {
        std::optional<std::string> text = resources.LoadText(path);
        const std::string name(path.substr(path.rfind('/') + 1));
        const auto extra = rows.find(name);
        if (!text || extra == rows.end()) return text;
        nlohmann::json table = nlohmann::json::parse(*text);
        for (const std::string& row : extra->second) table.push_back(nlohmann::json::parse(row));
        return table.dump();
    };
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
    e.damageUnit.HpBase = e.damageUnit.CurrentHp = hp;
    e.damageUnit.MpBase = static_cast<int>(mp);
    e.damageUnit.CurrentMp = mp;
}

void BattleBench::Skills(EntityBase& e, std::initializer_list<int> skillIDs) {
    e.skillDataList.clear();
    for (int id : skillIDs) {
        SkillData& s = e.skillDataList.emplace_back();
        s.Index = static_cast<int>(e.skillDataList.size() - 1);
        s.SkillCfg = &ResSvc::Instance->GetSkillCfg(id);
        s.AutoRelease = s.SkillCfg->AutoRelease;
        s.IsMonster = dynamic_cast<EntityMonster*>(&e) != nullptr;
    }
}

}  // namespace battletest
