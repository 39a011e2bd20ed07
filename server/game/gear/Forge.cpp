/*
 * Makes equipment from the forging rows a request orders. DuanZaoEquip first turns the request
 * into a list of orders and one combined bill, then works out the possible results of the ordered
 * rows, takes the bill, and rolls the pieces one by one through ForgePiece. Results are resolved
 * before the payment so that bad row content throws while the player still has the materials.
 */
#include "server/game/gear/Forge.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/StringTools.h"
#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"

using namespace NetWork;

namespace {

/// One possible result of a forging row.
struct ForgeResult {
    int ItemId = 0;
    int Weight = 1;
    // 0 is let through without a lookup in EquipSuitCfg; other values must name a row there.
    int Suit = 0;
};

// Scans the rows for the ID and returns nullptr when none has it, which the caller answers with a
// failure because the ID comes from the client.
const DuanZaoEquipCfg* ForgeRow(const ConfigTables& tables, int id) {
    for (const DuanZaoEquipCfg& row : tables.DuanZaoEquipCfg)
        if (row.ID == id) return &row;
    return nullptr;
}

/// The row's Production as "itemId[_weight[_suitId]]" groups (weight 1 when left out); when it is empty, every
/// equipment item of the row's slot and grade at equal weight.
std::vector<ForgeResult> ResultsOf(const ConfigTables& tables, const DuanZaoEquipCfg& row) {
    std::vector<ForgeResult> results;
    const std::string where = "the forging row " + std::to_string(row.ID) + " ";
    for (const std::vector<int>& group : StringTools::SplitString(row.Production)) {
        if (group.empty() || group.size() > 3) throw std::runtime_error(where + "has a bad Production group");
        // A group of 101 and 3 gives item 101, weight 3, suit 0; a group of 101 alone gets weight
        // 1.
        ForgeResult result{group[0], group.size() > 1 ? group[1] : 1, group.size() > 2 ? group[2] : 0};
        if (ItemRowOf(tables, result.ItemId).Type != static_cast<int>(ItemType::Equip))
            throw std::runtime_error(where + "produces item " + std::to_string(result.ItemId) + ", not equipment");
        // Called just for its exception: an item without an EquipCfg row is refused here.
        EquipRowOf(tables, result.ItemId);
        if (result.Suit != 0 && tables.EquipSuitCfg.Find(result.Suit) == nullptr)
            throw std::runtime_error(where + "names suit " + std::to_string(result.Suit) + ", which EquipSuitCfg lacks");
        results.push_back(result);
    }
    if (row.Production.empty()) {
        for (const ::ItemCfg& item : tables.ItemCfg) {
            // The row's Level is matched against the item's grade; the caller also holds the same
            // Level against the unlocked fire sources.
            if (item.Type != static_cast<int>(ItemType::Equip) || item.ItemLevel != row.Level) continue;
            const EquipCfg* kind = tables.EquipCfg.Find(item.PropType);
            if (kind != nullptr && kind->EquipSlot == row.EquipSlot) results.push_back({item.ID, 1, 0});
        }
    }
    // Reached when the fallback finds no item of that slot and grade, so the caller gets at least
    // one result.
    if (results.empty()) throw std::runtime_error(where + "can produce nothing");
    return results;
}

EquipData ForgePiece(RequestContext& context, const std::vector<ForgeResult>& results) {
    std::vector<int> weights;
    // Keeps the order of results, so the picked position can be used as an index into both.
    for (const ForgeResult& result : results) weights.push_back(result.Weight);
    const int picked = PickWeighted(weights, context.World.Random);
    if (picked < 0) throw std::runtime_error("a forging row has no result of positive weight");
    const ForgeResult& result = results[static_cast<std::size_t>(picked)];
    return AddEquipPiece(context.Db(), context.Session.CharacterId, result.ItemId, 1, result.Suit);
}

}  // namespace

Reply DuanZaoEquip(RequestContext& context, const MsgDuanZaoEquip& request) {
    const ConfigTables& tables = context.World.Tables;
    const std::int64_t cid = context.Session.CharacterId;
    const auto fireSources = LoadPlot(context.Db(), cid, BaseResType::DuanZaoFangHuoYuan);
    // Without a stored plot the limit is 0, which refuses rows of Level 1 and above.
    const int unlocked = fireSources ? fireSources->CurrentUnLockPosition : 0;
    std::vector<std::pair<const DuanZaoEquipCfg*, int>> orders;
    ItemBill bill;
    // 64 bits wide, so adding a huge client count cannot overflow before the limit is checked.
    std::int64_t total = 0;
    for (const auto& [id, count] : request.DuanZaoEquipDic) {
        if (count == 0) continue;  // the client sends every row of the window, the untouched ones as 0
        const DuanZaoEquipCfg* row = ForgeRow(tables, id);
        if (count < 0 || row == nullptr || row->Level > unlocked) return FailureReply(request);
        total += count;
        // The limit covers all rows together: orders of 60 and 50 make 110 and are refused.
        // Checking before Times also keeps its factor at 100 or less.
        if (total > kMaxForgedPieces) return FailureReply(request);
        // Rows that need the same item add up: 4 pieces at 2 each and 1 piece at 3 ask for 11, so
        // the stock is checked against the whole order.
        for (const auto& [item, need] : Times(BillOf(row->Consume), count)) bill[item] += need;
        orders.emplace_back(row, count);
    }
    if (total < 1) return FailureReply(request);
    // Runs parallel to orders: results[i] belongs to orders[i]. Resolving once per row saves
    // parsing Production again for every piece.
    std::vector<std::vector<ForgeResult>> results;
    for (const auto& [row, count] : orders) results.push_back(ResultsOf(tables, *row));
    if (!TakeAll(context.Db(), cid, bill)) return FailureReply(request);
    auto reply = Succeeded(request);
    // Each piece gets its own roll, so pieces of one order can differ.
    for (std::size_t i = 0; i < orders.size(); ++i)
        for (int n = 0; n < orders[i].second; ++n) reply->EquipDataList.push_back(ForgePiece(context, results[i]));
    return reply;
}
