/*
 * Takes payments toward the next plot of a resource family and opens it. Both handlers start with
 * NextPlotOf, which yields the plot's record and price or nothing, and nothing means a Failed
 * reply. Feeding adds to plot_paid, one row per character, family and item; unlocking takes the
 * rest of the price, clears those rows, records the opened position and moves the family on by
 * one. The price follows from the current position, so the paid rows and the position have to
 * change together.
 */
#include "server/game/estate/Plots.h"

#include <optional>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/Gathering.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);

/// The family's record and the row of its next plot, when the plot exists and the character meets its condition
/// (UpCondition 1: sect rank, otherwise realm level).
struct NextPlot {
    // Holds what was paid so far (ConsumeItemDic) and the position that selected the price.
    PlotData Record;
    ItemBill Price;  // the row's UpConsume
};

std::optional<NextPlot> NextPlotOf(RequestContext& context, BaseResType type) {
    // The family comes from the request as a plain number, so a value the enum does not name is
    // refused before it reaches the database or the table.
    if (EnumInfoFor<BaseResType>().NameOf(static_cast<int>(type)).empty()) return std::nullopt;
    const std::int64_t cid = context.Session.CharacterId;
    std::optional<PlotData> record = LoadPlot(context.Db(), cid, type);
    if (!record) return std::nullopt;
    // CurrentUnLockPosition is the plot still to be opened, not the last one opened, so it is the
    // row key without adding 1.
    const ::BuildingPlotCfg* row =
        context.World.Tables.GetBulidingPlotCfg(record->CurrentUnLockPosition, static_cast<int>(type));
    if (row == nullptr) return std::nullopt;  // every plot of the family is open
    const CharacterData character = LoadCharacter(context.Db(), cid);
    // With UpCondition 1 and UpParameter 3, a rank of 3 passes and a rank of 2 does not, whatever
    // the realm level is.
    const int reached = row->UpCondition == 1 ? static_cast<int>(character.ZhiWu) : character.Level;
    if (reached < row->UpParameter) return std::nullopt;
    return NextPlot{std::move(*record), BillOf(row->UpConsume)};
}

// An item without an entry has had nothing paid yet and counts as 0.
std::int64_t Paid(const PlotData& record, int itemId) {
    const auto found = record.ConsumeItemDic.find(itemId);
    return found == record.ConsumeItemDic.end() ? 0 : found->second;
}

// Checks the whole feed before taking any of it, so one bad item refuses all the others too.
Reply UnLockConsumePlot(RequestContext& context, const MsgUnLockConsumePlot& request) {
    auto reply = ReplyOf<MsgUnLockConsumePlot>();
    reply->BaseResType = request.BaseResType;
    reply->Result = Result::Failed;
    const std::optional<NextPlot> next = NextPlotOf(context, request.BaseResType);
    if (!next || request.AddItemDic.empty()) return reply;
    ItemBill fed;
    for (const auto& [itemId, count] : request.AddItemDic) {
        // With a price of 10 and 6 already paid, feeding 4 is accepted and 5 is refused; an item
        // the price does not list is refused as well.
        const auto need = next->Price.find(itemId);
        // Refusing an overfeed keeps the paid counts within the price; the client never feeds past it.
        if (need == next->Price.end() || count < 1 || Paid(next->Record, itemId) + count > need->second) return reply;
        fed[itemId] = count;
    }
    const std::int64_t cid = context.Session.CharacterId;
    // The items are taken before they are recorded, so a paid count grows only by what really left
    // the bag.
    if (!TakeAll(context.Db(), cid, fed)) return reply;
    // The count is passed twice: once for a first payment's new row, once to be added to an
    // existing row, as 6 + 4 = 10.
    for (const auto& [itemId, count] : fed)
        context.Db().Execute(
            "INSERT INTO plot_paid(cid, res_type, item_id, count) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(cid, res_type, item_id) DO UPDATE SET count = count + ?",
            {cid, std::int64_t{static_cast<int>(request.BaseResType)}, std::int64_t{itemId}, count, count});
    reply->Result = Result::Success;
    return reply;
}

Reply UnLockPlot(RequestContext& context, const MsgUnLockPlot& request) {
    auto reply = ReplyOf<MsgUnLockPlot>();
    reply->BaseResType = request.BaseResType;
    reply->Result = Result::Failed;
    const std::optional<NextPlot> next = NextPlotOf(context, request.BaseResType);
    if (!next) return reply;
    // The last visit's feed is never reported: what is still owed is taken here.
    ItemBill owed;
    // Items already paid in full stay out of the bill: a price of 10 and 5 with 10 and 2 paid
    // leaves 3 of the second item.
    for (const auto& [itemId, need] : next->Price)
        if (const std::int64_t rest = need - Paid(next->Record, itemId); rest > 0) owed[itemId] = rest;
    const std::int64_t cid = context.Session.CharacterId;
    if (!TakeAll(context.Db(), cid, owed)) return reply;
    const std::int64_t type = static_cast<int>(request.BaseResType);
    const std::int64_t position = next->Record.CurrentUnLockPosition;
    // These payments belong to the plot being opened; rows left behind would count toward the
    // price of the next one.
    context.Db().Execute("DELETE FROM plot_paid WHERE cid = ? AND res_type = ?", {cid, type});
    context.Db().Execute("INSERT INTO plot_unlocked(cid, res_type, position) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                         {cid, type, position});
    // From here on NextPlotOf reads the following row: after opening position 4 the price is that
    // of position 5.
    context.Db().Execute(
        "UPDATE plot SET current_unlock_position = current_unlock_position + 1 WHERE cid = ? AND res_type = ?",
        {cid, type});
    if (request.BaseResType == BaseResType::LingCao) NoteFieldPlanted(context.World, cid);
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterPlotHandlers(HandlerRegistry& registry) {
    registry.On<MsgUnLockConsumePlot>(kPlaying, UnLockConsumePlot);
    registry.On<MsgUnLockPlot>(kPlaying, UnLockPlot);
}
