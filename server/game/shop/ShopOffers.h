#pragma once
// A character's sell record of one stall and floor: the offers on sale and
// what was bought of each, this period (the game day) and ever. Offers are
// drawn from ShopRandomCfg only when the client fetches the record, so a
// client that cached yesterday's offers still buys from offers the server
// knows; the counts of the period start again on any access of a new day.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/Random.h"
#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "tables/ShopTaskCfgs.h"

class ConfigTables;
struct ServerWorld;

/// One stall of one floor.
struct StallFloor {
    NetWork::BuildingType Type{};
    int Floor = 0;
};

/// The ShopRandomCfg rows a stall's floor draws from, in table order: those whose ID is the stall and the
/// two-digit floor ("100101"), or, when there are none, those whose ID is the stall alone ("1001").
std::vector<const ShopRandomCfg*> OfferCandidates(const ConfigTables& tables, StallFloor stall);
/// The offer indexes drawn from candidates: each Group (in order of first appearance) fires with chance
/// GroupSeed / 10000 (always at 0) and puts up one of its rows, picked by Probability.
std::vector<int> DrawOffers(const std::vector<const ShopRandomCfg*>& candidates, engine::Random& random);

/// The record as the client receives it, created, or with new offers drawn when they are from an earlier day.
/// Throws std::runtime_error when the tables hold no candidates for the stall (a content fault).
NetWork::ShopSellData FetchSellData(ServerWorld& world, std::int64_t characterId, StallFloor stall);
/// Starts new counts of the period when the record's are from an earlier day (the offers stay).
void StartTodaysCounts(ServerWorld& world, std::int64_t characterId, StallFloor stall);
/// The units of offer bought this period, or nothing when the offer is not on sale in the record.
std::optional<std::int64_t> BoughtThisPeriod(ServerWorld& world, std::int64_t characterId, StallFloor stall,
                                             int offer);
/// The units of offer ever bought at the stall's floor.
std::int64_t BoughtEver(ServerWorld& world, std::int64_t characterId, StallFloor stall, int offer);
/// Adds units to both counts of offer, which is on sale.
void CountPurchase(ServerWorld& world, std::int64_t characterId, StallFloor stall, int offer, std::int64_t units);
/// The rows of the offers on sale in the record (none without a record), in offer order. Throws
/// std::runtime_error for an offer the tables no longer hold.
std::vector<const ShopRandomCfg*> OffersOnSale(ServerWorld& world, std::int64_t characterId, StallFloor stall);
