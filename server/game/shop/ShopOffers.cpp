/*
 * Keeps each character's sell record per stall and floor in three tables: shop_sell holds the days
 * of the record, shop_offer the offers on sale with their counts for the period, and
 * shop_bought_total the lifetime counts. FetchSellData starts the day's counts, draws new offers
 * when the stored ones are from an earlier day, and then reads the record back for the client.
 * Buying goes through StartTodaysCounts, BoughtThisPeriod, BoughtEver and CountPurchase, and draws
 * nothing. Counts and offers carry separate days because either can be renewed without the other.
 */
#include "server/game/shop/ShopOffers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "server/game/ServerWorld.h"
#include "server/game/player/GameDay.h"
#include "server/game/rules/RandomGroup.h"
#include "tables/ConfigTables.h"

namespace {

std::int64_t TypeOf(StallFloor stall) { return static_cast<std::int64_t>(stall.Type); }

// Scans the whole table and keeps its order, on which the order of the draw depends. The pointers
// refer to rows inside tables and are valid only as long as those stay in place.
std::vector<const ShopRandomCfg*> RowsWithId(const ConfigTables& tables, const std::string& id) {
    std::vector<const ShopRandomCfg*> rows;
    for (const ShopRandomCfg& row : tables.ShopRandomCfg) {
        if (row.ID == id) rows.push_back(&row);
    }
    return rows;
}

// The two days of a shop_sell row: Period is the day the counts belong to, Offers the day the
// offers were drawn. Period runs ahead of Offers when a player buys on a new day before fetching
// the record.
struct Days {
    std::int64_t Period = 0;
    std::int64_t Offers = 0;
};

// Empty when the character has never fetched this stall and floor, since only a fetch creates the
// row.
std::optional<Days> StoredDays(ServerWorld& world, std::int64_t characterId, StallFloor stall) {
    std::optional<Days> days;
    world.Db.Query("SELECT period_day, offers_day FROM shop_sell WHERE cid = ? AND shop_type = ? AND floor = ?",
                   {characterId, TypeOf(stall), std::int64_t{stall.Floor}},
                   [&](const SqlRow& row) { days = Days{row.Int(0), row.Int(1)}; });
    return days;
}

/// Replaces the record's offers with a new draw, with counts of today.
void PutUpNewOffers(ServerWorld& world, std::int64_t characterId, StallFloor stall) {
    // Checked before anything is deleted, so a stall without table rows throws with the old offers
    // still in place.
    const auto candidates = OfferCandidates(world.Tables, stall);
    if (candidates.empty())
        throw std::runtime_error("ShopRandomCfg holds no offers for stall " + std::to_string(TypeOf(stall)) +
                                 " on floor " + std::to_string(stall.Floor));
    const std::int64_t today = Today(world);
    const SqlParams key = {characterId, TypeOf(stall), std::int64_t{stall.Floor}};
    // The counts are today's (StartTodaysCounts ran first): an offer drawn again keeps what was bought of it.
    std::map<int, std::int64_t> boughtToday;
    // Has to be read before the DELETE below, which drops the counts along with the offers. If 2
    // units of an old offer were bought this morning and the draw puts it up again, it starts at
    // 2, not 0.
    world.Db.Query("SELECT offer_index, bought_period FROM shop_offer WHERE cid = ? AND shop_type = ? AND floor = ?",
                   key, [&](const SqlRow& row) { boughtToday[row.Int32(0)] = row.Int(1); });
    world.Db.Execute("DELETE FROM shop_offer WHERE cid = ? AND shop_type = ? AND floor = ?", key);
    // An offer that was not on sale before has no entry in boughtToday, and operator[] then yields
    // 0 for it.
    for (const int offer : DrawOffers(candidates, world.Random))
        world.Db.Execute(
            "INSERT INTO shop_offer(cid, shop_type, floor, offer_index, bought_period) VALUES (?, ?, ?, ?, ?)",
            {characterId, TypeOf(stall), std::int64_t{stall.Floor}, std::int64_t{offer}, boughtToday[offer]});
    // Written even when the draw put up no offers, so an empty result also stands for the day and
    // is not drawn again on the next fetch.
    world.Db.Execute(
        "INSERT INTO shop_sell(cid, shop_type, floor, period_day, offers_day) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(cid, shop_type, floor) DO UPDATE SET period_day = excluded.period_day, "
        "offers_day = excluded.offers_day",
        {characterId, TypeOf(stall), std::int64_t{stall.Floor}, today, today});
}

// Counts are stored in 64 bits but sent as int; a larger one is sent as the greatest int instead
// of wrapping round.
int WireCount(std::int64_t count) { return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())); }

}  // namespace

std::vector<const ShopRandomCfg*> OfferCandidates(const ConfigTables& tables, StallFloor stall) {
    char floorText[16];
    std::snprintf(floorText, sizeof floorText, "%02d", stall.Floor);
    const std::string type = std::to_string(TypeOf(stall));
    // Floor 1 of stall 1001 looks for "100101", floor 12 for "100112".
    auto rows = RowsWithId(tables, type + floorText);
    // The two sets are never mixed: a single row for the floor is enough to hide all rows of the
    // stall alone.
    return rows.empty() ? RowsWithId(tables, type) : rows;
}

std::vector<int> DrawOffers(const std::vector<const ShopRandomCfg*>& candidates, engine::Random& random) {
    // Kept beside the map because the map sorts by group number. For rows of groups 2, 2, 1 the
    // draw handles 2 before 1, so a given sequence of random numbers is used up in table order.
    std::vector<int> groups;  // in order of first appearance
    std::map<int, std::vector<const ShopRandomCfg*>> byGroup;
    for (const ShopRandomCfg* row : candidates) {
        if (byGroup.find(row->Group) == byGroup.end()) groups.push_back(row->Group);
        byGroup[row->Group].push_back(row);
    }
    std::vector<int> offers;
    for (const int group : groups) {
        const auto& members = byGroup[group];
        // The chance is read from the group's first row only; GroupSeed on its other rows has no
        // effect. A group that does not fire puts up nothing.
        if (!GroupFires(members.front()->GroupSeed, random)) continue;
        std::vector<int> weights;
        for (const ShopRandomCfg* row : members) weights.push_back(row->Probability);
        const int picked = PickWeighted(weights, random);
        // The pick is a position within members, not an offer index, and a negative one means that
        // no row was picked. Each group adds at most one offer.
        if (picked >= 0) offers.push_back(members[static_cast<std::size_t>(picked)]->Index);
    }
    return offers;
}

NetWork::ShopSellData FetchSellData(ServerWorld& world, std::int64_t characterId, StallFloor stall) {
    // Has to come before the draw, because PutUpNewOffers carries the stored counts over as
    // today's. Without it, yesterday's purchases would count against the new offers.
    StartTodaysCounts(world, characterId, stall);
    const auto days = StoredDays(world, characterId, stall);
    // True for a missing record or an older draw. A draw dated later than today, after the clock
    // was set back, is kept.
    if (!days || days->Offers < Today(world)) PutUpNewOffers(world, characterId, stall);

    NetWork::ShopSellData data;
    data.CharacterID = static_cast<int>(characterId);
    data.ShopType = stall.Type;
    data.ShopFloor = stall.Floor;
    const SqlParams key = {characterId, TypeOf(stall), std::int64_t{stall.Floor}};
    world.Db.Query("SELECT offer_index, bought_period FROM shop_offer WHERE cid = ? AND shop_type = ? AND floor = ?",
                   key, [&](const SqlRow& row) { data.CurrentShopItemDic[row.Int32(0)] = WireCount(row.Int(1)); });
    // Lifetime totals include offers that are no longer on sale, as a new draw leaves this table
    // alone.
    world.Db.Query(
        "SELECT offer_index, bought_total FROM shop_bought_total WHERE cid = ? AND shop_type = ? AND floor = ?", key,
        [&](const SqlRow& row) { data.ShopItemDic[row.Int32(0)] = WireCount(row.Int(1)); });
    // Read again because the draw may have created or changed the row since the first read. It is
    // set by now: where the row was missing, PutUpNewOffers has inserted it.
    const auto period = StoredDays(world, characterId, stall);
    data.RefreshTimeDate = GameDayStart(period->Period, world.Settings.DayResetHour);
    return data;
}

void StartTodaysCounts(ServerWorld& world, std::int64_t characterId, StallFloor stall) {
    // The UPDATE is both test and change. It touches no row when the record is already of today or
    // does not exist, and the counts are then left alone, so repeated calls on one day reset them
    // only once.
    const std::int64_t today = Today(world);
    // Only a day earlier than today: a clock set back never hands out a second allowance.
    if (world.Db.Execute(
            "UPDATE shop_sell SET period_day = ? WHERE cid = ? AND shop_type = ? AND floor = ? AND period_day < ?",
            {today, characterId, TypeOf(stall), std::int64_t{stall.Floor}, today}) == 0)
        return;
    // Lifetime totals are not reset, so LimitBuyCount goes on counting across days.
    world.Db.Execute("UPDATE shop_offer SET bought_period = 0 WHERE cid = ? AND shop_type = ? AND floor = ?",
                     {characterId, TypeOf(stall), std::int64_t{stall.Floor}});
}

// An empty result and 0 differ: 0 is an offer on sale but not yet bought, empty one that cannot be
// bought. The day is not checked here, so StartTodaysCounts has to run first.
std::optional<std::int64_t> BoughtThisPeriod(ServerWorld& world, std::int64_t characterId, StallFloor stall,
                                             int offer) {
    return world.Db.QueryInt(
        "SELECT bought_period FROM shop_offer WHERE cid = ? AND shop_type = ? AND floor = ? AND offer_index = ?",
        {characterId, TypeOf(stall), std::int64_t{stall.Floor}, std::int64_t{offer}});
}

// The first purchase creates the row, so a missing one reads as 0.
std::int64_t BoughtEver(ServerWorld& world, std::int64_t characterId, StallFloor stall, int offer) {
    return world.Db
        .QueryInt(
            "SELECT bought_total FROM shop_bought_total WHERE cid = ? AND shop_type = ? AND floor = ? AND "
            "offer_index = ?",
            {characterId, TypeOf(stall), std::int64_t{stall.Floor}, std::int64_t{offer}})
        .value_or(0);
}

// Checks no limits; the caller has done so. For an offer not on sale the first statement would
// change nothing while the lifetime total still grew.
void CountPurchase(ServerWorld& world, std::int64_t characterId, StallFloor stall, int offer, std::int64_t units) {
    world.Db.Execute(
        "UPDATE shop_offer SET bought_period = bought_period + ? WHERE cid = ? AND shop_type = ? AND floor = ? AND "
        "offer_index = ?",
        {units, characterId, TypeOf(stall), std::int64_t{stall.Floor}, std::int64_t{offer}});
    // A first purchase of 3 inserts 3; a later one of 2 meets the existing row and raises it to 5.
    world.Db.Execute(
        "INSERT INTO shop_bought_total(cid, shop_type, floor, offer_index, bought_total) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(cid, shop_type, floor, offer_index) DO UPDATE SET bought_total = bought_total + "
        "excluded.bought_total",
        {characterId, TypeOf(stall), std::int64_t{stall.Floor}, std::int64_t{offer}, units});
}

// Reads the record as it is, without starting a new day or drawing, so the offers may be from an
// earlier day.
std::vector<const ShopRandomCfg*> OffersOnSale(ServerWorld& world, std::int64_t characterId, StallFloor stall) {
    std::vector<int> indexes;
    world.Db.Query(
        "SELECT offer_index FROM shop_offer WHERE cid = ? AND shop_type = ? AND floor = ? ORDER BY offer_index",
        {characterId, TypeOf(stall), std::int64_t{stall.Floor}},
        [&](const SqlRow& row) { indexes.push_back(row.Int32(0)); });
    std::vector<const ShopRandomCfg*> offers;
    for (const int index : indexes) {
        const ShopRandomCfg* cfg = world.Tables.ShopRandomCfg.Find(index);
        if (cfg == nullptr) throw std::runtime_error("offer " + std::to_string(index) + " is not in ShopRandomCfg");
        offers.push_back(cfg);
    }
    return offers;
}
