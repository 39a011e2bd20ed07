#include "server/game/shop/GuardHandlers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"
#include "server/game/shop/ShopOffers.h"
#include "server/game/shop/ShopRules.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// The built-in guard grows with the robberies won today, up to this many.
constexpr int kMostBuiltInCount = 5;
// Guards are picked with weight 1 / (1 + RepelCount), in whole numbers: this is divisible by 1..16.
constexpr int kFreshGuardWeight = 720720;

std::int64_t State(GuardShopType state) { return static_cast<std::int64_t>(state); }

/// The shop record's fields the guard and robbery rules read, after the daily reset.
struct ShopState {
    GuardShopType Guard = GuardShopType::NotGuardShop;
    int GuardFloor = -1;
    int RepelCount = 0;
    int CanGuardCount = 0;
    int RodCount = 0;
    int CurrentRodCount = 0;
};

ShopState LoadShopState(ServerWorld& world, std::int64_t characterId) {
    PrepareShopRecord(world, characterId);
    ShopState state;
    world.Db.Query(
        "SELECT guard_state, guard_floor, repel_count, can_guard_count, rod_count, current_rod_count FROM shop_record "
        "WHERE cid = ?",
        {characterId}, [&](const SqlRow& row) {
            state = {static_cast<GuardShopType>(row.Int32(0)), row.Int32(1), row.Int32(2),
                     row.Int32(3),  row.Int32(4),                          row.Int32(5)};
        });
    return state;
}

/// What the player's guard fights with: the character and its worn pieces and treasures, as stored now.
CharacterBattleItem GuardSnapshot(Database& db, std::int64_t characterId) {
    const CharacterData character = LoadCharacter(db, characterId);
    CharacterBattleItem guard;
    guard.CharacterId = static_cast<int>(characterId);
    guard.Level = character.Level;
    guard.Name = character.Name;
    for (const auto& [index, piece] : LoadEquips(db, characterId))
        if (piece.EquipBoundState == BoundState::InUse) guard.EquipData.push_back(piece);
    for (const auto& [index, fabao] : LoadFaBaos(db, characterId))
        if (fabao.BoundState == BoundState::InUse) guard.FaBaoData.push_back(fabao);
    return guard;
}

Reply GuardShop(RequestContext& context, const MsgGuardShop& request) {
    const std::int64_t cid = context.Session.CharacterId;
    if (!FloorOpen(CharacterLevel(context.Db(), cid), request.ShopFloor)) return FailureReply(request);
    const ShopState shop = LoadShopState(context.World, cid);
    // One guard at a time: the client shows the button only to a player who is not guarding.
    if (shop.Guard != GuardShopType::NotGuardShop || shop.CanGuardCount <= 0) return FailureReply(request);
    if (context.World.Tables.GetShopGuardCfg(request.ShopFloor, 0) == nullptr)
        throw std::runtime_error("ShopGuardCfg has no row for floor " + std::to_string(request.ShopFloor));

    const std::vector<std::uint8_t> snapshot = EncodeRecord(GuardSnapshot(context.Db(), cid));
    // guard_since tells one guard of a player from the next, so it never repeats.
    const std::int64_t since =
        std::max(context.NowMs(),
                 context.Db().QueryInt("SELECT guard_since FROM shop_record WHERE cid = ?", {cid}).value_or(0) + 1);
    context.Db().Execute(
        "UPDATE shop_record SET guard_floor = ?, can_guard_count = can_guard_count - 1, repel_count = 0, "
        "guard_state = ?, guard_snapshot = ?, guard_since = ? WHERE cid = ?",
        {std::int64_t{request.ShopFloor}, State(GuardShopType::GuardShop), SqlBlob{snapshot}, since, cid});
    auto reply = ReplyOf<MsgGuardShop>();
    reply->ShopFloor = request.ShopFloor;
    reply->Result = Result::Success;
    return reply;
}

Reply GetGuardAward(RequestContext& context, const MsgGetGuardAward& request) {
    const std::int64_t cid = context.Session.CharacterId;
    const ShopState shop = LoadShopState(context.World, cid);
    if (shop.Guard == GuardShopType::NotGuardShop) return FailureReply(request);
    // The row of the floor guarded, with every robber repelled: more repels, a better row.
    const ::ShopGuardCfg* terms = context.World.Tables.GetShopGuardCfg(shop.GuardFloor, shop.RepelCount);
    if (terms == nullptr)
        throw std::runtime_error("ShopGuardCfg has no row for floor " + std::to_string(shop.GuardFloor) + " and " +
                                 std::to_string(shop.RepelCount) + " repels");
    auto reply = ReplyOf<MsgGetGuardAward>();
    reply->ItemList.emplace();
    for (const auto& [itemId, count] : BillOf(terms->RandomID))
        GrantItem(context.Db(), context.World.Tables, cid, itemId, count, *reply->ItemList);
    // guard_since stays: the next guard's must be later.
    context.Db().Execute(
        "UPDATE shop_record SET guard_snapshot = NULL, guard_floor = -1, repel_count = 0, guard_state = ? "
        "WHERE cid = ?",
        {State(GuardShopType::NotGuardShop), cid});
    reply->Result = Result::Success;
    return reply;
}

/// A guard of the registry, as a robbery meets it.
struct Defender {
    std::int64_t CharacterId = 0;
    std::int64_t Since = 0;
    int RepelCount = 0;
    SqlBlob Snapshot;
};

std::optional<Defender> PickDefender(ServiceContext& context, std::int64_t robberId, int floor) {
    std::vector<Defender> guards;
    context.Db().Query(
        "SELECT cid, guard_since, repel_count, guard_snapshot FROM shop_record "
        "WHERE guard_floor = ? AND guard_state = ? AND cid <> ? ORDER BY cid",
        {std::int64_t{floor}, State(GuardShopType::GuardShop), robberId},
        [&](const SqlRow& row) { guards.push_back({row.Int(0), row.Int(1), row.Int32(2), row.Blob(3)}); });
    std::vector<int> weights;
    for (const Defender& guard : guards) weights.push_back(kFreshGuardWeight / (1 + std::max(guard.RepelCount, 0)));
    const int picked = PickWeighted(weights, context.World.Random);
    if (picked < 0) return std::nullopt;
    return guards[static_cast<std::size_t>(picked)];
}

Reply RobShop(RequestContext& context, const MsgRobShop& request) {
    const std::int64_t cid = context.Session.CharacterId;
    if (!IsRobbableStall(request.ShopType) || !FloorOpen(CharacterLevel(context.Db(), cid), request.ShopFloor))
        return FailureReply(request);
    const ShopState shop = LoadShopState(context.World, cid);
    if (shop.RodCount <= 0 || context.Db().QueryInt("SELECT 1 FROM rob_session WHERE cid = ?", {cid}))
        return FailureReply(request);

    auto reply = ReplyOf<MsgRobShop>();
    // The client caps its count for the built-in guard's lookup and keeps the capped value.
    const int builtInCount = std::min(shop.CurrentRodCount, kMostBuiltInCount);
    const std::optional<Defender> defender = PickDefender(context, cid, request.ShopFloor);
    if (defender) {
        CharacterBattleItem guard;
        if (const auto error = DecodeRecord(defender->Snapshot.Bytes, guard))
            throw std::runtime_error("the guard of character " + std::to_string(defender->CharacterId) +
                                     " cannot be read: " + *error);
        reply->CharacterBattleItem = std::move(guard);
    } else if (context.World.Tables.GetShopGuardAttributeCfg(request.ShopFloor, builtInCount) == nullptr) {
        throw std::runtime_error("ShopGuardAttributeCfg has no row for floor " + std::to_string(request.ShopFloor) +
                                 " and count " + std::to_string(builtInCount));
    }
    context.Db().Execute(
        "UPDATE shop_record SET rod_count = rod_count - 1, rob_floor = ?, rob_type = ?, current_rod_count = ? "
        "WHERE cid = ?",
        {std::int64_t{request.ShopFloor}, static_cast<std::int64_t>(request.ShopType), std::int64_t{builtInCount},
         cid});
    context.Db().Execute(
        "INSERT INTO rob_session(cid, floor, shop_type, defender_cid, defender_since, builtin_count, started_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {cid, std::int64_t{request.ShopFloor}, static_cast<std::int64_t>(request.ShopType),
         SqlOrNull(defender ? std::optional(defender->CharacterId) : std::nullopt),
         SqlOrNull(defender ? std::optional(defender->Since) : std::nullopt),
         std::int64_t{defender ? 0 : builtInCount}, context.NowMs()});
    reply->ShopFloor = request.ShopFloor;
    reply->ShopType = request.ShopType;
    reply->Result = Result::Success;
    return reply;
}

/// An open robbery as stored.
struct Robbery {
    int Floor = 0;
    BuildingType Type{};
    std::optional<std::int64_t> DefenderId;
    std::int64_t DefenderSince = 0;
    std::int64_t StartedAt = 0;
};

std::optional<Robbery> OpenRobbery(Database& db, std::int64_t characterId) {
    std::optional<Robbery> robbery;
    db.Query("SELECT floor, shop_type, defender_cid, defender_since, started_at FROM rob_session WHERE cid = ?",
             {characterId}, [&](const SqlRow& row) {
                 robbery = Robbery{row.Int32(0), static_cast<BuildingType>(row.Int32(1)),
                                   row.IsNull(2) ? std::nullopt : std::optional(row.Int(2)),
                                   row.IsNull(3) ? 0 : row.Int(3), row.Int(4)};
             });
    return robbery;
}

/// The most repels a guard of floor can reach before retiring: the floor's greatest ShopGuardCfg.GuardCount.
std::optional<int> MostRepels(const ConfigTables& tables, int floor) {
    std::optional<int> most;
    for (const ::ShopGuardCfg& row : tables.ShopGuardCfg)
        if (row.ShopFloor == floor) most = std::max(most.value_or(row.GuardCount), row.GuardCount);
    return most;
}

/// The defender's side of a robbery's result. A guard already beaten, retired, collected or replaced by a later
/// guard of its player (another duel ended first) is left as it is.
void ApplyToGuard(ServiceContext& context, const Robbery& robbery, bool robberWon) {
    const SqlParams guard = {*robbery.DefenderId, State(GuardShopType::GuardShop), robbery.DefenderSince};
    if (robberWon) {
        context.Db().Execute(
            "UPDATE shop_record SET guard_state = ? WHERE cid = ? AND guard_state = ? AND guard_since = ?",
            {State(GuardShopType::BeRepel), *robbery.DefenderId, State(GuardShopType::GuardShop),
             robbery.DefenderSince});
        return;
    }
    const auto repels = context.Db().QueryInt(
        "UPDATE shop_record SET repel_count = repel_count + 1 WHERE cid = ? AND guard_state = ? AND guard_since = ? "
        "RETURNING repel_count",
        guard);
    if (!repels) return;
    context.Db().Execute(
        "INSERT INTO floor_max_repel(cid, floor, times) VALUES (?, ?, ?) ON CONFLICT(cid, floor) DO UPDATE SET "
        "times = CASE WHEN excluded.times > floor_max_repel.times THEN excluded.times ELSE floor_max_repel.times END",
        {*robbery.DefenderId, std::int64_t{robbery.Floor}, *repels});
    const std::optional<int> most = MostRepels(context.World.Tables, robbery.Floor);
    if (most && *repels >= *most)
        context.Db().Execute("UPDATE shop_record SET guard_state = ? WHERE cid = ?",
                             {State(GuardShopType::MaxGuard), *robbery.DefenderId});
}

/// The robber's loot: one purchase (ItemID × Num) of an offer on sale at the robbed stall in the robber's own
/// record, picked by Probability, free and outside every limit. Nothing when the robber has no offers there.
void GrantLoot(ServiceContext& context, std::int64_t robberId, const Robbery& robbery, ItemList& loot) {
    const auto offers = OffersOnSale(context.World, robberId, {robbery.Type, robbery.Floor});
    std::vector<int> weights;
    for (const ShopRandomCfg* offer : offers) weights.push_back(offer->Probability);
    const int picked = PickWeighted(weights, context.World.Random);
    if (picked < 0) return;
    const ShopRandomCfg& offer = *offers[static_cast<std::size_t>(picked)];
    GrantItem(context.Db(), context.World.Tables, robberId, offer.ItemID, offer.Num, loot);
}

Reply RobShopGameOver(RequestContext& context, const MsgRobShopGameOver& request) {
    const std::int64_t cid = context.Session.CharacterId;
    const std::optional<Robbery> robbery = OpenRobbery(context.Db(), cid);
    if (!robbery) return FailureReply(request);
    PrepareShopRecord(context.World, cid);
    // A fight cannot be won faster than this; a quicker claimed win counts as lost.
    const bool won = request.BattleResule &&
                     context.NowMs() - robbery->StartedAt >= std::int64_t{context.World.Settings.Rob.MinSeconds} * 1000;
    auto reply = ReplyOf<MsgRobShopGameOver>();
    reply->ItemList.emplace();
    if (robbery->DefenderId) ApplyToGuard(context, *robbery, won);
    if (won) {
        context.Db().Execute("UPDATE shop_record SET current_rod_count = current_rod_count + 1 WHERE cid = ?", {cid});
        GrantLoot(context, cid, *robbery, *reply->ItemList);
    }
    context.Db().Execute("UPDATE shop_record SET rob_floor = -1 WHERE cid = ?", {cid});
    context.Db().Execute("DELETE FROM rob_session WHERE cid = ?", {cid});
    reply->BattleResule = request.BattleResule;
    // Always a success for an open robbery: any other answer leaves the client inside the ended fight.
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterGuardHandlers(HandlerRegistry& registry) {
    registry.On<MsgGuardShop>(kPlaying, GuardShop);
    registry.On<MsgGetGuardAward>(kPlaying, GetGuardAward);
    registry.On<MsgRobShop>(kPlaying, RobShop);
    registry.On<MsgRobShopGameOver>(kPlaying, RobShopGameOver);
}
