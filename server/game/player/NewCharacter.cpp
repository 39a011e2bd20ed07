/*
 * Creates a character row and fills in the records that belong to it. The character row goes
 * first, since its database id is the cid of the other rows; when that insert meets a taken name
 * or account, no seed runs. The seeds then turn table rows and settings into plain inserts. They
 * neither look for existing rows nor open a transaction, so a caller runs a seed only when its
 * record is absent, and itself provides any all-or-nothing behaviour. The dungeon seed is not part
 * of creation.
 */
#include "server/game/player/NewCharacter.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/auth/NameRules.h"
#include "server/game/ServerWorld.h"
#include "server/game/player/GameDay.h"
#include "server/game/player/ItemGrant.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr int kStartLevel = 1;
constexpr int kStartZhiWu = static_cast<int>(ZhiWuType::ZaYi);
constexpr int kStartFloor = 1;
constexpr int kStartBountyLevel = 1;
constexpr int kStartZhiYeLevel = 1;
constexpr ZhiYeType kProfessions[] = {ZhiYeType::ZhanXiu, ZhiYeType::NongZhiFu, ZhiYeType::LinZhiFu,
                                      ZhiYeType::LianDanShi, ZhiYeType::CaiKuangShi};
constexpr ShenYuanType kAbyssAreas[] = {ShenYuanType::NanJiang, ShenYuanType::BeiYuan, ShenYuanType::DongHai,
                                        ShenYuanType::XiMo};
constexpr BaseResType kPlotKinds[] = {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan};

std::int64_t Int(int value) { return value; }
// Scoped enums do not convert to integers by themselves, so they go through int here; a plain int
// picks the overload above.
template <class E>
std::int64_t Int(E value) {
    return static_cast<int>(value);
}

/// One building per type that has a level-1 row, numbered 1.. in table order. None is locked: no message
/// unlocks or upgrades a building.
void SeedBuildings(ServerWorld& world, std::int64_t characterId) {
    std::set<int> seen;
    int id = 0;
    for (const ::CreateBuildingCfg& row : world.Tables.CreateBuildingCfg) {
        // The level test must come first: with the two swapped, a level-2 row listed before its
        // type's level-1 row would mark the type as seen, and the building would be left out.
        if (row.Level != 1 || !seen.insert(row.Type).second) continue;
        if (EnumInfoFor<BuildingType>().NameOf(row.Type).empty())
            throw std::runtime_error("CreateBuildingCfg row " + std::to_string(row.ID) + " names no building type");
        // The number rises only for rows that are stored, so skipped rows leave no gaps in the
        // ids.
        world.Db.Execute("INSERT INTO building(cid, id, type, level, position, stage) VALUES (?, ?, ?, 1, 0, ?)",
                         {characterId, Int(++id), Int(row.Type), Int(BuildingStage::Unlock)});
    }
}

void SeedStarterItems(ServerWorld& world, std::int64_t characterId) {
    ItemList granted;  // nobody is told: the loads after creation send it all
    for (const auto& [itemId, count] : world.Settings.Character.StarterItems)
        GrantItem(world.Db, world.Tables, characterId, itemId, count, granted);
}

void SeedSect(ServerWorld& world, std::int64_t characterId) {
    for (const ZhiYeType type : kProfessions)
        world.Db.Execute("INSERT INTO zhiye(cid, zhiye_type, level, shulian) VALUES (?, ?, ?, 0)",
                         {characterId, Int(type), Int(kStartZhiYeLevel)});
    // Each achievement chain starts at its lowest Order.
    for (const auto& [type, rows] : world.Tables.ChengJiuCfg) {
        // The step stored is the Order value, not a position in the list: a chain with Orders 3,
        // 1, 2 starts at step 1. The result is dereferenced at once, so every chain needs at least
        // one row.
        const auto first = std::min_element(
            rows.begin(), rows.end(), [](const ChengJiuCfg& a, const ChengJiuCfg& b) { return a.Order < b.Order; });
        world.Db.Execute("INSERT INTO chengjiu_order(cid, task_type, step) VALUES (?, ?, ?)",
                         {characterId, Int(type), Int(first->Order)});
    }
}

void SeedAbyss(ServerWorld& world, std::int64_t characterId) {
    for (const ShenYuanType area : kAbyssAreas)
        world.Db.Execute("INSERT INTO shenyuan(cid, area, floor) VALUES (?, ?, ?)",
                         {characterId, Int(area), Int(kStartFloor)});
}

void SeedBountyBoard(ServerWorld& world, std::int64_t characterId) {
    world.Db.Execute("INSERT INTO bounty_board(cid, level, day) VALUES (?, ?, ?)",
                     {characterId, Int(kStartBountyLevel), Today(world)});
}

}  // namespace

std::optional<std::int64_t> CreateCharacter(ServerWorld& world, std::int64_t accountId, const CharacterChoice& choice) {
    // Refused before the first write, so a bad portrait leaves nothing behind.
    if (choice.LiHui < 0 || choice.LiHui > 2) throw std::invalid_argument("a portrait is 0, 1 or 2");
    // Read once, so that login_date and created_at hold the same moment.
    const std::int64_t now = world.Clock.NowMs();
    const int energy = world.Tables.GetCharacterAttributeCfg(kStartLevel).Energy;
    // DO NOTHING on either unique key (the name's, the account's) instead of an error: losing a race for a name
    // is an ordinary answer, not a fault.
    const auto id = world.Db.QueryInt(
        "INSERT INTO character(account_id, name, name_key, sex, lihui, zhiwu, level, energy, stay_scene, login_date, "
        "last_reset_day, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING RETURNING id",
        {accountId, choice.Name, NameKey(choice.Name), Int(choice.Sex ? 1 : 0), Int(choice.LiHui), Int(kStartZhiWu),
         Int(kStartLevel), Int(energy), Int(StayScene::DongFu), now, Today(world), now});
    // An insert skipped by the conflict clause returns no row, which leaves the id empty.
    if (!id) return std::nullopt;

    SeedBuildings(world, *id);
    // The same level and rank as in the character row, so the open plots match what the character
    // has reached.
    for (const BaseResType kind : kPlotKinds) SeedPlot(world, *id, kind, kStartLevel, kStartZhiWu);
    SeedShopRecord(world, *id);
    SeedMainTask(world, *id);
    SeedAbyss(world, *id);
    SeedBountyBoard(world, *id);
    SeedSect(world, *id);
    SeedStarterItems(world, *id);
    return id;
}

void SeedPlot(ServerWorld& world, std::int64_t characterId, NetWork::BaseResType resType, int level, int zhiWu) {
    const int type = static_cast<int>(resType);
    // Serves as both the position under test and the count of positions opened so far. If
    // positions 0 and 1 pass and 2 does not, rows 0 and 1 are stored and the loop ends at 2, which
    // becomes current_unlock_position: the first position still closed.
    int unlocked = 0;
    for (;; ++unlocked) {
        const ::BuildingPlotCfg* row = world.Tables.GetBulidingPlotCfg(unlocked, type);
        // A missing row ends the loop, which has no other upper bound. A position that costs
        // something also ends it, even if later ones are free, so the open positions form an
        // unbroken run from 0.
        if (row == nullptr || !row->UpConsume.empty()) break;
        const int reached = row->UpCondition == 1 ? zhiWu : level;
        // Reaching the parameter exactly is enough: at level 1 a level condition of 1 opens the
        // position, and one of 2 stops the loop.
        if (reached < row->UpParameter) break;
        world.Db.Execute("INSERT INTO plot_unlocked(cid, res_type, position) VALUES (?, ?, ?)",
                         {characterId, Int(type), Int(unlocked)});
    }
    // The record id is the kind: one record per kind.
    world.Db.Execute("INSERT INTO plot(cid, res_type, id, level, current_unlock_position) VALUES (?, ?, ?, 1, ?)",
                     {characterId, Int(type), Int(type), Int(unlocked)});
}

void SeedShopRecord(ServerWorld& world, std::int64_t characterId) {
    // The two -1 floors stand for no guard and no robbery. Dating the record today means the turns
    // given here are not refilled before the next game day.
    world.Db.Execute(
        "INSERT INTO shop_record(cid, guard_floor, record_day, can_guard_count, rod_count, guard_state, rob_floor) "
        "VALUES (?, -1, ?, ?, ?, ?, -1)",
        {characterId, Today(world), Int(world.Settings.Shop.GuardPerDay), Int(world.Settings.Shop.RobPerDay),
         Int(GuardShopType::NotGuardShop)});
}

void SeedMainTask(ServerWorld& world, std::int64_t characterId) {
    const auto& tasks = world.Tables.MainTaskCfg;
    const int configured = world.Settings.Character.FirstMainTask;
    // Must precede the front() call below, which needs at least one row.
    if (tasks.empty()) throw std::runtime_error("MainTaskCfg has no task");
    const int first = configured != 0 ? configured : tasks.Rows().front().ID;
    // Matters for an id from the settings; one taken from the first row is in the table anyway.
    if (!tasks.Contains(first))
        throw std::runtime_error("the first main task " + std::to_string(first) + " is not in MainTaskCfg");
    world.Db.Execute("INSERT INTO main_task(cid, task_id, state) VALUES (?, ?, ?)",
                     {characterId, Int(first), Int(TaskState::UnGet)});
}

void SeedFuBen(ServerWorld& world, std::int64_t characterId, const std::string& fubenId) {
    const std::vector<FuBenCfg>* rows = world.Tables.GetFuBenCfgList(fubenId);
    // Thrown before any insert, so an unknown dungeon leaves no record without plans.
    if (rows == nullptr) throw std::invalid_argument("dungeon " + fubenId + " is not in FuBenCfg");
    world.Db.Execute(
        "INSERT INTO fuben(cid, fuben_id, unlock_hard_level, challenge_count, challenge_day) VALUES (?, ?, 1, 0, ?)",
        {characterId, fubenId, Today(world)});
    std::set<int> difficulties;
    for (const FuBenCfg& row : *rows)
        if (difficulties.insert(row.HardLevel).second)
            world.Db.Execute("INSERT INTO fangan(cid, fuben_id, hard_level, plan_index) VALUES (?, ?, ?, 0)",
                             {characterId, fubenId, Int(row.HardLevel)});
}
