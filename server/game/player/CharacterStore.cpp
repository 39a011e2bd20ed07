/*
 * Loads a character's records from the database into the structures sent to the client, and
 * creates items, equipment pieces and treasures. Where a record spans several tables, its main row
 * is read first and the child rows are then filled in. A main row that may be absent gives an
 * optional result, while LoadCharacter throws. Nothing is cached, so a load after a write reads
 * the tables again. New pieces and treasures draw their index from counters in the character row,
 * which must therefore exist first.
 */
#include "server/game/player/CharacterStore.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "net/proto/MessageCodec.h"
#include "server/game/player/GameDay.h"

using namespace NetWork;

namespace {

/// An id as the wire's int; ids beyond it cannot be sent, so they are a fault, not a value to cut.
int WireInt(std::int64_t value) {
    // The limits themselves pass: 2147483647 is returned, 2147483648 throws.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::out_of_range("the value " + std::to_string(value) + " does not fit the wire's int");
    return static_cast<int>(value);
}

// A NULL time becomes a default DateTime, so the caller gets a value either way and no flag that
// none was stored.
DateTime OptionalTime(const SqlRow& row, int column) {
    return row.IsNull(column) ? DateTime{} : LocalDateTime(row.Int(column));
}

// The number is cast unchecked: one that names no enumerator passes through as it is.
template <class E>
E EnumColumn(const SqlRow& row, int column) {
    return static_cast<E>(row.Int32(column));
}

// Splits a key such as "3,12" into 3 and 12. An empty part, as in "3,,12", makes std::stoi throw,
// so a bad key fails the load instead of losing a number.
std::vector<int> ParseTaskParameters(const std::string& key) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = key.find(',', start);
        const std::string part = key.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t used = 0;
        // stoi stops at the first character that cannot belong to the number and reports how many
        // it used: "12x" uses 2 of 3 and is refused by the size check.
        const int n = std::stoi(part, &used);
        if (used != part.size()) throw std::invalid_argument("bad task parameter key \"" + key + "\"");
        numbers.push_back(n);
        if (comma == std::string::npos) return numbers;
        start = comma + 1;
    }
}

/// Runs one of the two counter statements below and returns the index it handed out.
int NewIndex(Database& db, std::int64_t characterId, std::string_view takeNext) {
    // One statement both raises the counter and returns its old value: a counter at 7 is stored as
    // 8, and 7 is handed out. No returned row means that no character matched.
    const auto index = db.QueryInt(takeNext, {characterId});
    if (!index) throw std::runtime_error("there is no character " + std::to_string(characterId));
    return WireInt(*index);
}

}  // namespace

std::optional<std::int64_t> CharacterOf(Database& db, std::int64_t accountId) {
    return db.QueryInt("SELECT id FROM character WHERE account_id = ?", {accountId});
}

NetWork::CharacterData LoadCharacter(Database& db, std::int64_t characterId) {
    std::optional<CharacterData> found;
    db.Query(
        "SELECT id, name, sex, zhiwu, level, lihui, xiuwei, baoshidu, login_date, dujie_times, energy, stay_scene "
        "FROM character WHERE id = ?",
        {characterId}, [&](const SqlRow& row) {
            // Columns are read by position, so the order of the SELECT list and these numbers must
            // change together.
            CharacterData c;
            c.CharacterId = row.Int32(0);
            c.Name = row.Text(1);
            c.Sex = row.Int(2) != 0;
            c.ZhiWu = EnumColumn<ZhiWuType>(row, 3);
            c.Level = row.Int32(4);
            c.LiHui = row.Int32(5);
            c.XiuWeiZhi = row.Int32(6);
            c.BaoShiDu = row.Int32(7);
            c.Logindate = OptionalTime(row, 8);
            c.DuJieTimes = row.Int32(9);
            c.Energy = row.Int32(10);
            c.StayScene = EnumColumn<NetWork::StayScene>(row, 11);
            found = std::move(c);
        });
    if (!found) throw std::runtime_error("there is no character " + std::to_string(characterId));
    found->BuildingList = LoadBuildings(db, characterId);
    // The record sits inside an optional; without the move, the return would copy it, buildings
    // included.
    return std::move(*found);
}

std::vector<NetWork::BuildingData> LoadBuildings(Database& db, std::int64_t characterId) {
    std::vector<BuildingData> buildings;
    // Holds places in the vector, not pointers, because push_back may move the elements.
    std::map<int, std::size_t> byId;
    db.Query("SELECT id, type, level, position, stage, start_up_time FROM building WHERE cid = ? ORDER BY id",
             {characterId}, [&](const SqlRow& row) {
                 BuildingData b;
                 b.Id = row.Int32(0);
                 b.BuildingType = EnumColumn<BuildingType>(row, 1);
                 b.Level = row.Int32(2);
                 b.Position = row.Int32(3);
                 b.BuildStage = EnumColumn<BuildingStage>(row, 4);
                 b.StartUpTime = OptionalTime(row, 5);
                 // Taken before push_back, the size is the place the new building will get: 0 for
                 // the first.
                 byId[b.Id] = buildings.size();
                 buildings.push_back(std::move(b));
             });
    // Finds the building a child row belongs to. It reads the id from column 0, so a query using
    // it must select building_id first and run after the buildings have been loaded.
    const auto owner = [&](const SqlRow& row) -> BuildingData& {
        const auto found = byId.find(row.Int32(0));
        // A child row without its building fails the load rather than being dropped unnoticed.
        if (found == byId.end()) throw std::runtime_error("a building row names no building");
        return buildings[found->second];
    };
    db.Query("SELECT building_id, function_type, value FROM building_function WHERE cid = ?", {characterId},
             [&](const SqlRow& row) { owner(row).FunctionByIDDic[EnumColumn<FunctionType>(row, 1)] = row.Int32(2); });
    db.Query("SELECT building_id, item_id, count FROM building_paid WHERE cid = ?", {characterId},
             [&](const SqlRow& row) { owner(row).ConsumeItemDic[row.Int32(1)] = row.Int32(2); });
    return buildings;
}

std::vector<NetWork::ItemData> LoadItems(Database& db, std::int64_t characterId) {
    std::vector<ItemData> items;
    // Rows whose count is 0 are skipped, so an item missing from the list is one the character
    // holds none of.
    db.Query("SELECT item_id, num FROM item WHERE cid = ? AND num > 0 ORDER BY item_id", {characterId},
             [&](const SqlRow& row) {
                 items.push_back({WireInt(characterId), row.Int32(0), row.Int32(1)});
             });
    return items;
}

// Keyed by Index, the number by which requests and plans name a piece, so callers look one up
// without a scan. A character with no pieces gets an empty map.
std::map<int, NetWork::EquipData> LoadEquips(Database& db, std::int64_t characterId) {
    std::map<int, EquipData> pieces;
    db.Query("SELECT idx, item_id, level, suit, bound_state, locked, new_item FROM equip WHERE cid = ?", {characterId},
             [&](const SqlRow& row) {
                 EquipData e;
                 e.CharacterID = WireInt(characterId);
                 e.Index = row.Int32(0);
                 e.ItemID = row.Int32(1);
                 e.Level = row.Int32(2);
                 e.EquipSuit = row.Int32(3);
                 e.EquipBoundState = EnumColumn<BoundState>(row, 4);
                 e.LockState = row.Int(5) != 0;
                 e.NewItem = row.Int(6) != 0;
                 pieces[e.Index] = e;
             });
    return pieces;
}

// Works as LoadEquips does, but the indexes are a separate series: piece 3 and treasure 3 can both
// exist.
std::map<int, NetWork::FaBaoData> LoadFaBaos(Database& db, std::int64_t characterId) {
    std::map<int, FaBaoData> treasures;
    db.Query("SELECT idx, item_id, bound_state, locked, new_item, use_index FROM fabao WHERE cid = ?", {characterId},
             [&](const SqlRow& row) {
                 FaBaoData f;
                 f.CharacterID = WireInt(characterId);
                 f.Index = row.Int32(0);
                 f.ItemID = row.Int32(1);
                 f.BoundState = EnumColumn<BoundState>(row, 2);
                 f.LockState = row.Int(3) != 0;
                 f.NewItem = row.Int(4) != 0;
                 f.UseIndex = row.Int32(5);
                 treasures[f.Index] = f;
             });
    return treasures;
}

std::optional<NetWork::PlotData> LoadPlot(Database& db, std::int64_t characterId, NetWork::BaseResType resType) {
    const std::int64_t type = static_cast<int>(resType);
    std::optional<PlotData> plot;
    db.Query("SELECT id, level, current_unlock_position FROM plot WHERE cid = ? AND res_type = ?", {characterId, type},
             [&](const SqlRow& row) {
                 // Set only when a row arrives, so an empty optional after the query means that
                 // the character has no plot of this type.
                 plot = PlotData{};
                 plot->Id = row.Int32(0);
                 plot->ResType = resType;
                 plot->Level = row.Int32(1);
                 plot->CurrentUnLockPosition = row.Int32(2);
             });
    if (!plot) return std::nullopt;
    // Positions without a row get no entry, rather than one set to false.
    db.Query("SELECT position FROM plot_unlocked WHERE cid = ? AND res_type = ?", {characterId, type},
             [&](const SqlRow& row) { plot->PlotItemLockDic[row.Int32(0)] = true; });
    db.Query("SELECT item_id, count FROM plot_paid WHERE cid = ? AND res_type = ?", {characterId, type},
             [&](const SqlRow& row) { plot->ConsumeItemDic[row.Int32(0)] = row.Int32(1); });
    return plot;
}

std::optional<NetWork::ShangDianData> LoadShangDian(Database& db, std::int64_t characterId, int dayResetHour) {
    std::optional<ShangDianData> shop;
    db.Query(
        "SELECT huiyuanzhi, huiyuanzhi_total, guard_floor, record_day, can_guard_count, rod_count, repel_count, "
        "guard_state, rob_floor, rob_type, current_rod_count, guard_snapshot FROM shop_record WHERE cid = ?",
        {characterId}, [&](const SqlRow& row) {
            ShangDianData s;
            s.CharacterID = WireInt(characterId);
            s.HuiYuanZhi = row.Int32(0);
            s.HuiYuanZhiAggregate = row.Int32(1);
            s.GuardFloor = row.Int32(2);
            // The stored day becomes the time at which that game day starts, which depends on
            // dayResetHour.
            s.DateTime = GameDayStart(row.Int(3), dayResetHour);
            s.CanGuardCount = row.Int32(4);
            s.RodCount = row.Int32(5);
            s.RepelCount = row.Int32(6);
            s.GuardShopType = EnumColumn<GuardShopType>(row, 7);
            s.RobShopFloor = row.Int32(8);
            s.RobShopType = EnumColumn<BuildingType>(row, 9);
            s.CurrentRodCount = row.Int32(10);
            // A NULL snapshot leaves the guard field at its default. One that does not decode
            // throws, so a damaged snapshot is not taken for a missing guard.
            if (!row.IsNull(11)) {
                const SqlBlob snapshot = row.Blob(11);
                CharacterBattleItem guard;
                if (const auto error = DecodeRecord(snapshot.Bytes, guard))
                    throw std::runtime_error("the stored guard of character " + std::to_string(characterId) +
                                             " cannot be read: " + *error);
                s.CharacterBattleItem = std::move(guard);
            }
            shop = std::move(s);
        });
    if (!shop) return std::nullopt;
    db.Query("SELECT floor, times FROM floor_max_repel WHERE cid = ?", {characterId},
             [&](const SqlRow& row) { shop->FloorMaxRepelTimes[row.Int32(0)] = row.Int32(1); });
    return shop;
}

// Empty when the character has no main task row.
std::optional<NetWork::MainTaskData> LoadMainTask(Database& db, std::int64_t characterId) {
    std::optional<MainTaskData> task;
    db.Query("SELECT task_id, state FROM main_task WHERE cid = ?", {characterId}, [&](const SqlRow& row) {
        task = MainTaskData{WireInt(characterId), row.Int32(0), EnumColumn<TaskState>(row, 1)};
    });
    return task;
}

NetWork::TaskCollectData LoadTaskCollect(Database& db, std::int64_t characterId) {
    TaskCollectData tasks;
    tasks.Id = WireInt(characterId);
    // The order makes repeated loads list the counters alike. The keys are text, so "10" comes
    // before "9".
    db.Query("SELECT task_type, param_key, progress FROM task_counter WHERE cid = ? ORDER BY task_type, param_key",
             {characterId}, [&](const SqlRow& row) {
                 // Counters have no idx column, so -1 fills the field where the snapshot rows
                 // carry theirs.
                 tasks.LeiJiTask[EnumColumn<TaskType>(row, 0)].push_back(
                     TaskMessageData{-1, row.Int32(2), ParseTaskParameters(row.Text(1))});
             });
    db.Query(
        "SELECT task_function, task_type, param_key, idx, progress FROM task_snapshot WHERE cid = ? "
        "ORDER BY task_function, task_type, idx, param_key",
        {characterId}, [&](const SqlRow& row) {
            // The subscripts create the inner map and list on first use. Rows of one function and
            // type arrive by idx, which gives the list its order.
            tasks.FunctionTask[EnumColumn<TaskFunction>(row, 0)][EnumColumn<TaskType>(row, 1)].push_back(
                TaskMessageData{row.Int32(3), row.Int32(4), ParseTaskParameters(row.Text(2))});
        });
    return tasks;
}

NetWork::MapData LoadMap(Database& db, std::int64_t characterId) {
    MapData map;
    map.CharacterID = WireInt(characterId);
    db.Query("SELECT area, floor FROM shenyuan WHERE cid = ?", {characterId},
             [&](const SqlRow& row) { map.ShenYuanMapDic[EnumColumn<ShenYuanType>(row, 0)] = row.Int32(1); });
    return map;
}

NetWork::ZongMenMessageData LoadZongMen(Database& db, std::int64_t characterId) {
    ZongMenMessageData sect;
    sect.Id = WireInt(characterId);
    db.Query("SELECT zhiye_type, level, shulian FROM zhiye WHERE cid = ?", {characterId}, [&](const SqlRow& row) {
        const auto type = EnumColumn<ZhiYeType>(row, 0);
        // The professions number 0 to 4; their record ids 1 to 5, as an id of 0 would not cross the wire.
        sect.ZhiYeDic[type] = ZhiYeData{row.Int32(0) + 1, type, row.Int32(1), row.Int32(2)};
    });
    db.Query("SELECT task_type, step FROM chengjiu_order WHERE cid = ?", {characterId},
             [&](const SqlRow& row) { sect.ChengJiuOrder[EnumColumn<TaskType>(row, 0)] = row.Int32(1); });
    return sect;
}

std::optional<NetWork::FuBenData> LoadFuBen(Database& db, std::int64_t characterId, std::string_view fubenId,
                                            int dayResetHour) {
    const std::string id(fubenId);
    std::optional<FuBenData> fuben;
    db.Query("SELECT unlock_hard_level, challenge_count, challenge_day FROM fuben WHERE cid = ? AND fuben_id = ?",
             {characterId, id}, [&](const SqlRow& row) {
                 fuben = FuBenData{};
                 fuben->CharacterID = WireInt(characterId);
                 fuben->FuBenID = id;
                 fuben->UnLockHardLevel = row.Int32(0);
                 fuben->ChallengeCount = row.Int32(1);
                 fuben->ChallengeDate = GameDayStart(row.Int(2), dayResetHour);
             });
    if (!fuben) return std::nullopt;
    // Plans by (difficulty, plan number), so that a plan's pieces and treasures find it.
    std::map<std::pair<int, int>, FangAnItem> plans;
    db.Query("SELECT hard_level, plan_index FROM fangan WHERE cid = ? AND fuben_id = ?", {characterId, id},
             [&](const SqlRow& row) {
                 // The subscript creates the plan, so one with no pieces or treasures still
                 // appears in the result.
                 plans[{row.Int32(0), row.Int32(1)}].Index = row.Int32(1);
             });
    // Finds a plan by the difficulty and number in columns 0 and 1, which the queries using it
    // must select first. It uses find, not the subscript, because a stray row would otherwise
    // bring up a plan that fangan does not list.
    const auto plan = [&](const SqlRow& row) -> FangAnItem& {
        const auto found = plans.find({row.Int32(0), row.Int32(1)});
        if (found == plans.end()) throw std::runtime_error("a plan row of dungeon " + id + " names no plan");
        return found->second;
    };
    // The seq column is used only for sorting: the order in which the rows arrive becomes the
    // order of the list.
    db.Query(
        "SELECT hard_level, plan_index, equip_idx FROM fangan_equip WHERE cid = ? AND fuben_id = ? "
        "ORDER BY hard_level, plan_index, seq",
        {characterId, id}, [&](const SqlRow& row) { plan(row).FangAnByEquip.push_back(row.Int32(2)); });
    db.Query("SELECT hard_level, plan_index, fabao_idx, position FROM fangan_fabao WHERE cid = ? AND fuben_id = ?",
             {characterId, id}, [&](const SqlRow& row) { plan(row).FangAnByFaBaoDic[row.Int32(2)] = row.Int32(3); });
    // The map is sorted by difficulty, then plan number: keys (1, 0), (1, 1) and (2, 0) give
    // difficulty 1 the plans 0 and 1, and difficulty 2 the plan 0. This comes last because it
    // moves the plans out of the map that the lookups need.
    for (auto& [key, item] : plans) fuben->FangAnItemList[key.first].push_back(std::move(item));
    return fuben;
}

void AddItemCount(Database& db, std::int64_t characterId, int itemId, std::int64_t count) {
    // Refusing counts below 1 keeps this function from taking items away or storing a row of 0.
    if (count < 1) throw std::invalid_argument("an item count to add must be at least 1");
    // Adds to an existing count or starts one: 5 held and 3 added make 8. The sum happens in the
    // database, so the old count need not be read first.
    db.Execute(
        "INSERT INTO item(cid, item_id, num) VALUES (?, ?, ?) "
        "ON CONFLICT(cid, item_id) DO UPDATE SET num = item.num + excluded.num",
        {characterId, std::int64_t{itemId}, count});
}

// The counter is not derived from the pieces present, so deleting a piece does not free its index
// for the next one.
int NewEquipIndex(Database& db, std::int64_t characterId) {
    return NewIndex(db, characterId,
                    "UPDATE character SET next_equip_index = next_equip_index + 1 WHERE id = ? "
                    "RETURNING next_equip_index - 1");
}

int NewFaBaoIndex(Database& db, std::int64_t characterId) {
    return NewIndex(db, characterId,
                    "UPDATE character SET next_fabao_index = next_fabao_index + 1 WHERE id = ? "
                    "RETURNING next_fabao_index - 1");
}

NetWork::EquipData AddEquipPiece(Database& db, std::int64_t characterId, int itemId, int level, int suit) {
    EquipData piece;
    // Throws for an id that does not fit before the counter moves or a row is written.
    piece.CharacterID = WireInt(characterId);
    piece.ItemID = itemId;
    piece.Level = level;
    piece.EquipSuit = suit;
    piece.EquipBoundState = BoundState::UnBound;
    piece.NewItem = true;
    piece.Index = NewEquipIndex(db, characterId);
    // The closing literals store the piece as unlocked and new. The record is returned without
    // being read back, so it must be kept in step with what is inserted here.
    db.Execute(
        "INSERT INTO equip(cid, idx, item_id, level, suit, bound_state, locked, new_item) VALUES (?, ?, ?, ?, ?, ?, 0, 1)",
        {characterId, std::int64_t{piece.Index}, std::int64_t{itemId}, std::int64_t{level}, std::int64_t{suit},
         std::int64_t{static_cast<int>(BoundState::UnBound)}});
    return piece;
}

// Follows AddEquipPiece, but a treasure is stored without level or suit, and its use_index starts
// at 0.
NetWork::FaBaoData AddFaBaoPiece(Database& db, std::int64_t characterId, int itemId) {
    FaBaoData treasure;
    treasure.CharacterID = WireInt(characterId);
    treasure.ItemID = itemId;
    treasure.BoundState = BoundState::UnBound;
    treasure.NewItem = true;
    treasure.Index = NewFaBaoIndex(db, characterId);
    db.Execute(
        "INSERT INTO fabao(cid, idx, item_id, bound_state, locked, new_item, use_index) VALUES (?, ?, ?, ?, 0, 1, 0)",
        {characterId, std::int64_t{treasure.Index}, std::int64_t{itemId},
         std::int64_t{static_cast<int>(BoundState::UnBound)}});
    return treasure;
}
