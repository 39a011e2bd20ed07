/*
 * Handles the client's requests to view a stall, buy from it, sell items and claim an advert's
 * reward. Each handler first checks the request against the config tables and the character's
 * stored state, answers with FailureReply when a check does not hold, and only then takes, counts
 * and grants. Buying relies on the sell record kept by ShopOffers: the day's counts are started
 * before the limits are read, and the purchase is counted once payment succeeds. Advert stall
 * purchases and advert rewards both spend a turn through TakeAdTurn. A fault in the tables throws
 * instead of producing a failure reply.
 */
#include "server/game/shop/ShopHandlers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/StringTools.h"
#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/gear/PieceRemoval.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "server/game/shop/AdBudget.h"
#include "server/game/shop/GuardHandlers.h"
#include "server/game/shop/ShopOffers.h"
#include "server/game/shop/ShopRules.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// The item ids under which SellItem pays out its two totals.
constexpr int kSpiritStones = 10010001;
constexpr int kShopContribution = 10000011;

/// The currency and unit price of an offer: the first pair of its Price. Throws for a price the client could
/// not show either (a content fault).
std::pair<int, std::int64_t> UnitPrice(const ShopRandomCfg& offer) {
    // Stays empty when SplitString throws, so unreadable text and an empty price end in the same
    // error below, which names the row.
    std::vector<std::vector<int>> pairs;
    try {
        pairs = StringTools::SplitString(offer.Price);
    } catch (const std::exception&) {
    }
    if (pairs.empty() || pairs.front().size() != 2 || pairs.front()[1] <= 0)
        throw std::runtime_error("ShopRandomCfg " + std::to_string(offer.Index) + " has no price: \"" + offer.Price +
                                 "\"");
    return {pairs.front()[0], pairs.front()[1]};
}

// Stall type and floor come from the client, so both are checked before any record is touched. The
// type is tested first, and the level is not queried for a building that is no stall.
bool StandsAt(RequestContext& context, BuildingType type, int floor) {
    return IsStall(type) && FloorOpen(CharacterLevel(context.Db(), context.Session.CharacterId), floor);
}

Reply GetShopSellData(RequestContext& context, const MsgGetShopSellData& request) {
    if (!StandsAt(context, request.ShopType, request.ShopFloor)) return FailureReply(request);
    auto reply = ReplyOf<MsgGetShopSellData>();
    reply->ShopType = request.ShopType;
    reply->ShopFloor = request.ShopFloor;
    reply->ShopSellData =
        FetchSellData(context.World, context.Session.CharacterId, {request.ShopType, request.ShopFloor});
    reply->Result = Result::Success;
    return reply;
}

Reply BuyShopItem(RequestContext& context, const MsgBuyShopItem& request) {
    const std::int64_t cid = context.Session.CharacterId;
    const StallFloor stall{request.ShopType, request.ShopFloor};
    if (!StandsAt(context, stall.Type, stall.Floor) || request.BuyCount < 1) return FailureReply(request);
    // Must run before the count is read: otherwise units bought on an earlier day would still use
    // up today's allowance. It draws no new offers, so the purchase is checked against those
    // already in the record.
    StartTodaysCounts(context.World, cid, stall);
    const auto bought = BoughtThisPeriod(context.World, cid, stall, request.ShopIndex);
    if (!bought) return FailureReply(request);  // not on sale here
    const ShopRandomCfg* offer = context.World.Tables.ShopRandomCfg.Find(request.ShopIndex);
    // The record and the tables disagree here, which the player cannot cause or mend, so it is an
    // error and not a refusal.
    if (offer == nullptr) throw std::runtime_error("offer " + std::to_string(request.ShopIndex) + " is on sale but not in ShopRandomCfg");

    const std::int64_t units = request.BuyCount;
    // The allowance of the period covers the whole request, with no partial purchase: with
    // BuyCount 5 and 3 already bought, 2 more pass and 3 are refused.
    if (*bought + units > offer->BuyCount) return FailureReply(request);
    // A LimitBuyCount of -1 means no lifetime limit. Otherwise the total that outlives the daily
    // reset is held to it in the same way.
    if (offer->LimitBuyCount != -1 && BoughtEver(context.World, cid, stall, offer->Index) + units > offer->LimitBuyCount)
        return FailureReply(request);
    // Payment comes after the limit checks, so a request refused by them costs neither currency
    // nor an advert turn. The unit count is also tested before TakeAdTurn, so asking for 2 units
    // uses no turn.
    if (stall.Type == BuildingType::Role_BS_AD) {
        // One unit per watched advert, counted in the same budget as the main window's adverts.
        if (units != 1 || !TakeAdTurn(context.World, cid)) return FailureReply(request);
    } else {
        const auto [currency, price] = UnitPrice(*offer);
        if (!TakeAll(context.Db(), cid, {{currency, units * price}})) return FailureReply(request);
    }
    // Both limits above read what is written here, so every paid purchase has to be counted, those
    // of the advert stall included.
    CountPurchase(context.World, cid, stall, offer->Index, units);

    auto reply = ReplyOf<MsgBuyShopItem>();
    reply->ShopType = request.ShopType;
    reply->ShopFloor = request.ShopFloor;
    reply->ShopIndex = request.ShopIndex;
    reply->BuyCount = request.BuyCount;
    reply->ItemList.emplace();
    // Num is the size of one unit: an offer with Num 10 bought 3 times grants 30. The widening to
    // 64 bits comes before the multiplication.
    GrantItem(context.Db(), context.World.Tables, cid, offer->ItemID, std::int64_t{offer->Num} * units,
              *reply->ItemList);
    reply->Result = Result::Success;
    return reply;
}

/// The row of an item a player may sell, or null.
const ::ItemCfg* Sellable(const ConfigTables& tables, int itemId) {
    const ::ItemCfg* item = tables.GetItemCfg(itemId);
    return item != nullptr && item->IsCanSell ? item : nullptr;
}

// Sells stacked goods and single pieces in one request, all or nothing. Both lists are checked and
// priced before anything is taken, so one unsellable entry refuses the whole sale.
Reply SellItem(RequestContext& context, const MsgSellItem& request) {
    const std::int64_t cid = context.Session.CharacterId;
    const ConfigTables& tables = context.World.Tables;
    ItemBill goods;
    std::int64_t stones = 0;
    std::int64_t contribution = 0;
    for (const auto& [itemId, count] : request.SellPropDic) {
        // Skipped before the item is looked up, so an entry with count 0 cannot fail the sale,
        // whatever its id.
        if (count == 0) continue;  // taken back off the tray
        const ::ItemCfg* item = Sellable(tables, itemId);
        // Equip and FaBao items are refused in the counted list; they have to come through
        // SellEquipDic, where each piece is sold by its own index.
        const bool piece = item != nullptr && (item->Type == static_cast<int>(ItemType::Equip) ||
                                               item->Type == static_cast<int>(ItemType::FaBao));
        if (count < 0 || item == nullptr || piece) return FailureReply(request);
        goods[itemId] = count;
        stones += std::int64_t{item->SellNum} * count;
        contribution += std::int64_t{item->ShangDianGongXian} * count;
    }
    const auto pieces = FreeListedPieces(context.Db(), cid, request.SellEquipDic);
    if (!pieces) return FailureReply(request);
    std::vector<int> indexes;
    for (const EquipData& piece : *pieces) {
        const ::ItemCfg* item = Sellable(tables, piece.ItemID);
        // The removal list is built along with the sums, so the pieces paid for are exactly those
        // removed.
        if (item == nullptr) return FailureReply(request);
        indexes.push_back(piece.Index);
        stones += item->SellNum;
        contribution += item->ShangDianGongXian;
    }
    // A sale with nothing left in it, such as one whose counts are all 0, is refused. TakeAll runs
    // before RemovePieces, so a player short of the goods keeps the pieces too.
    if ((goods.empty() && indexes.empty()) || !TakeAll(context.Db(), cid, goods)) return FailureReply(request);
    RemovePieces(context.Db(), cid, indexes, {});

    ItemList paid;  // the client credits the same sums from its own tables
    if (stones > 0) GrantItem(context.Db(), tables, cid, kSpiritStones, stones, paid);
    if (contribution > 0) GrantItem(context.Db(), tables, cid, kShopContribution, contribution, paid);
    auto reply = ReplyOf<MsgSellItem>();
    reply->Result = Result::Success;
    return reply;
}

/// ⌈value × percent / 100⌉ of a value taken as at least 0, in whole numbers as the client computes it.
std::int64_t CeilPercent(std::int64_t value, int percent) { return (std::max<std::int64_t>(value, 0) * percent + 99) / 100; }

Reply ShowAD(RequestContext& context, const MsgShowAD& request) {
    const std::int64_t cid = context.Session.CharacterId;
    // The client names the reward it expects, and it must equal the configured one exactly. From
    // here on request.ItemDic can therefore be granted as it stands.
    if (request.ItemDic != context.World.Settings.Ads.Reward) return FailureReply(request);
    struct Vitals {
        int Level = 0;
        std::int64_t Energy = 0;
        std::int64_t BaoShiDu = 0;
    } vitals;
    context.Db().Query("SELECT level, energy, baoshidu FROM character WHERE id = ?", {cid},
                       [&](const SqlRow& row) { vitals = {row.Int32(0), row.Int(1), row.Int(2)}; });
    const ConfigTables& tables = context.World.Tables;
    const std::int64_t cap = tables.GetCharacterAttributeCfg(vitals.Level).Energy;
    const ::XiuLianCfg* realm = tables.GetXiuLianCfg(vitals.Level);
    if (realm == nullptr) throw std::runtime_error("XiuLianCfg has no level " + std::to_string(vitals.Level));
    // Taken after the table lookups, so a missing realm row throws before a turn is spent, and
    // before the grants, so a used-up budget gives nothing.
    if (!TakeAdTurn(context.World, cid)) return FailureReply(request);

    ItemList granted;
    for (const auto& [itemId, count] : request.ItemDic) GrantItem(context.Db(), tables, cid, itemId, count, granted);
    // 5 % of the level's most energy, never past it (and never taken away above it); 10 % of the level's
    // satiety off, never below 0: the client's own formulas.
    std::int64_t energy = CeilPercent(cap, 5);
    // With a cap of 1010 the gain is 51 (50.5 rounded up). At 980 energy it is cut to 30; at 1200,
    // already above the cap, it becomes 0 and not -190.
    if (vitals.Energy + energy > cap) energy = std::max<std::int64_t>(cap - vitals.Energy, 0);
    const std::int64_t satiety = std::min(CeilPercent(realm->BaoShiDu, 10), std::max<std::int64_t>(vitals.BaoShiDu, 0));
    // Written as differences, so a change made to these columns since they were read is kept and
    // not overwritten.
    context.Db().Execute("UPDATE character SET energy = energy + ?, baoshidu = baoshidu - ? WHERE id = ?",
                         {energy, satiety, cid});
    auto reply = ReplyOf<MsgShowAD>();
    reply->ItemDic = request.ItemDic;
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

// Every handler here is registered for the Playing phase only. The guard handlers are added from
// here as well, so the caller registers the whole shop with one call.
void RegisterShopHandlers(HandlerRegistry& registry, const ServerSettings&) {
    registry.On<MsgGetShopSellData>(kPlaying, GetShopSellData);
    registry.On<MsgBuyShopItem>(kPlaying, BuyShopItem);
    registry.On<MsgSellItem>(kPlaying, SellItem);
    registry.On<MsgShowAD>(kPlaying, ShowAD);
    RegisterGuardHandlers(registry);
}
