/*
 * Spends a number of pieces of one item and applies its table effect: gift items turn into other
 * items, the two other effects change one number of the character. The reply starts as Failed and
 * becomes Success only at the end, so each early return is a refusal. In both branches the
 * outcome, the gift or the new value, is worked out before TakeAll removes the pieces, so a table
 * text that cannot be read throws while the bag is still untouched.
 */
#include "server/game/estate/ItemUse.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/TableNumbers.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// The two ItemCfg.UseType values this request accepts; from here on both are handled alike.
constexpr int kBatchUse = 2;
constexpr int kChooseUse = 3;
constexpr int kGetItem = 1;
constexpr int kReduceBaoShiDu = 2;
constexpr int kAddJingLi = 3;

/// What a gift item gives for count uses: its UseParameter as an item list, each pair count times, or else the
/// random group it names, rolled count times at the character's level.
ItemBill GiftOf(const ConfigTables& tables, const ::ItemCfg& item, int count, int level, engine::Random& random) {
    try {
        // An empty bill falls through to the group lookup, just as a text that throws does. A pair
        // of 2 pieces used 3 times gives 6.
        const ItemBill pairs = BillOf(item.UseParameter);
        if (!pairs.empty()) return Times(pairs, count);
    } catch (const std::runtime_error&) {
        // not an item list: a group name
    }
    const std::vector<QianKunDaiRandomCfg>* group = tables.GetQianKunDaiRandomCfg(item.UseParameter);
    if (group == nullptr)
        throw std::runtime_error("ItemCfg " + std::to_string(item.ID) + " UseParameter \"" + item.UseParameter +
                                 "\" is neither an item list nor a random group");
    // The map has one entry per item, so repeated draws of the same item arrive as one summed
    // count.
    const std::map<int, std::int64_t> rolled = RollGroup(*group, count, level, random);
    return ItemBill(rolled.begin(), rolled.end());
}

Reply UseItem(RequestContext& context, const MsgUseItem& request) {
    auto reply = ReplyOf<MsgUseItem>();
    reply->UseItemID = request.UseItemID;
    reply->UseCount = request.UseCount;
    reply->Result = Result::Failed;
    ServerWorld& world = context.World;
    const std::int64_t cid = context.Session.CharacterId;
    const ::ItemCfg* item = world.Tables.GetItemCfg(request.UseItemID);
    const int count = request.UseCount;
    // A count below 1 must stop here: further down it is multiplied into the cost and the effect,
    // and a negative one would reverse both.
    if (item == nullptr || count < 1 || (item->UseType != kBatchUse && item->UseType != kChooseUse)) return reply;
    if (item->UseEffect != kGetItem && item->UseEffect != kReduceBaoShiDu && item->UseEffect != kAddJingLi)
        return reply;
    const CharacterData character = LoadCharacter(world.Db, cid);

    if (item->UseEffect == kGetItem) {
        const ItemBill gift = GiftOf(world.Tables, *item, count, character.Level, world.Random);
        // The pieces leave the bag before the gift enters it, so a gift that contains the same
        // item cannot pay for its own use.
        if (!TakeAll(world.Db, cid, {{item->ID, count}})) return reply;
        ItemList granted;
        for (const auto& [itemId, n] : gift) GrantItem(world.Db, world.Tables, cid, itemId, n, granted);
        reply->ItemList = std::move(granted);
    } else {
        // Widening count first keeps the product out of int overflow: 100000 pieces of 50000 make
        // 5000000000. FirstGroup throws rather than return an empty group, so index 0 exists.
        const std::int64_t amount = std::int64_t{count} * FirstGroup(item->UseParameter, "ItemCfg UseParameter")[0];
        // Energy has no cap here, as the client's own addition has none; satiety stops at 0.
        const bool energy = item->UseEffect == kAddJingLi;
        // With satiety 30 and an amount of 50 the result is 0, not -20.
        const std::int64_t value = energy ? character.Energy + amount
                                          : std::max<std::int64_t>(0, character.BaoShiDu - amount);
        // The range test comes first, so a value too large for the wire is refused without taking
        // the items.
        if (!FitsWireInt(value) || !TakeAll(world.Db, cid, {{item->ID, count}})) return reply;
        // This stores the finished value, not a difference, so nothing between LoadCharacter and
        // here may change the same field.
        world.Db.Execute(energy ? "UPDATE character SET energy = ? WHERE id = ?"
                                : "UPDATE character SET baoshidu = ? WHERE id = ?",
                         {value, cid});
    }
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterItemUseHandlers(HandlerRegistry& registry) { registry.On<MsgUseItem>(kPlaying, UseItem); }
