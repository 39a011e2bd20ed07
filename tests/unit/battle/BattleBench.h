#pragma once
// The headless battle bench: the boot scene's services, a battle under way
// on a flat arena, fighters placed by the test, real frames at the fixed
// step and the app's seeded generator. Tables are the shipped ones plus the
// rows a test adds (ids from 90000000 up), so a test can name exactly the
// skill, bullet or buff it needs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "battle/damage/DamageMgr.h"
#include "battle/entity/EntityMonster.h"
#include "battle/entity/EntityPlayer.h"
#include "battle/flow/BattlerMgr.h"
#include "tests/unit/shell/ShellTestSupport.h"

namespace battletest {

/// Extra table rows: table name -> JSON objects, appended to the shipped table.
using ExtraRows = std::map<std::string, std::vector<std::string>>;

class BattleBench : public shelltest::BootTest {
protected:
    /// The bench on a `screen`-pixel headless surface.
    // Small by default: battle tests look at state, and a frame renders the whole screen.
    explicit BattleBench(engine::Vec2i screen = {270, 480}) : BootTest(screen) {}

    /// The monster used as a plain target: no skills of its own matter while the AI is paused.
    static constexpr int kDummy = 20001;

    void SetUp() override;

    /// Loads the tables again with `rows` added.
    void AddRows(const ExtraRows& rows);

    BattlerMgr& Battle() { return *m_Battle; }
    DamageMgr& Damage() { return *m_Battle->damageMgr; }

    /// A monster at `pos` with exactly these stats (attack, defence, hit points, mana).
    EntityMonster& Monster(EntityType side, engine::Vec2 pos, int monsterID = kDummy);
    /// The player's fighter at `pos` (level 10, bare-handed).
    EntityPlayer& Player(engine::Vec2 pos);
    static void Stats(EntityBase& e, int attack, int defense, float hp, float mp = 100);
    /// Replaces the fighter's skills by these rows, slots in order.
    void Skills(EntityBase& e, std::initializer_list<int> skillIDs);
    /// Starts the fighters' decisions (AI and automatic casts); paused until then.
    void StartAI() { m_Battle->m_BattleState = BattleState::UnderWay; }

    void Frames(int n) { app.Frames(n); }
    void Seconds(double s) { app.Seconds(s); }
    /// Fighters of a side still registered.
    size_t SideCount(EntityType side) { return m_Battle->EntityList(side).size(); }

    BattlerMgr* m_Battle = nullptr;
};

}  // namespace battletest
