/*
 * Turns equipment pieces into materials. ResolveEquip has the request checked against the stored
 * pieces, sums their harvest, deletes them and adds the materials to the character's items,
 * sending the same counts in the reply.
 */
#include "server/game/gear/Resolve.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/gear/PieceRemoval.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"

using namespace NetWork;

namespace {

/// The materials pieces give; the client adds them as plain counts, so they must be plain items.
ItemBill HarvestOf(const ConfigTables& tables, const std::vector<EquipData>& pieces) {
    ItemBill harvest;
    // Counts add up across pieces: two pieces giving 3 and 5 of an item yield one entry of 8.
    for (const EquipData& piece : pieces)
        for (const auto& [item, count] : BillOf(ItemRowOf(tables, piece.ItemID).ResolveHarvest)) {
            const int type = ItemRowOf(tables, item).Type;
            if (type == static_cast<int>(ItemType::Equip) || type == static_cast<int>(ItemType::FaBao))
                throw std::runtime_error("the harvest of item " + std::to_string(piece.ItemID) + " names item " +
                                         std::to_string(item) + ", which is not a plain item");
            harvest[item] += count;
        }
    // Checked on the totals, since counts that fit one by one may not fit once summed, and
    // ResolveEquip casts them to int.
    for (const auto& [item, count] : harvest)
        if (count > std::numeric_limits<int>::max())
            throw std::out_of_range("a harvest of item " + std::to_string(item) + " does not fit the wire's int");
    return harvest;
}

}  // namespace

Reply ResolveEquip(RequestContext& context, const MsgResolveEquip& request) {
    const std::int64_t cid = context.Session.CharacterId;
    const auto pieces = FreeListedPieces(context.Db(), cid, request.ResolveEquipDic);
    // nullopt means a listed piece was refused, an empty list that none was named; both fail.
    if (!pieces || pieces->empty()) return FailureReply(request);
    // Comes before RemovePieces because it throws on bad content, and the pieces are then still
    // stored.
    const ItemBill harvest = HarvestOf(context.World.Tables, *pieces);
    std::vector<int> indexes;
    for (const EquipData& piece : *pieces) indexes.push_back(piece.Index);
    RemovePieces(context.Db(), cid, indexes, {});
    auto reply = Succeeded(request);
    for (const auto& [item, count] : harvest) {
        AddItemCount(context.Db(), cid, item, count);
        reply->ResolveHarvestDic[item] = static_cast<int>(count);
    }
    return reply;
}
