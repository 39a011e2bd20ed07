#include "server/game/tasks/DeveloperHandlers.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/account/AccountHandlers.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/tasks/ItemBills.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr std::size_t kMostIds = 32;
// The client raises the sect rank while it is at this rank or below.
constexpr int kLastRisingZhiWu = 5;

/// The request's map as a bill when it holds 1 to kMostIds ids with counts from 1 to mostEach.
std::optional<ItemBill> BillOf(const std::map<int, int>& items, std::int64_t mostEach) {
    if (items.empty() || items.size() > kMostIds) return std::nullopt;
    ItemBill bill;
    for (const auto& [itemId, count] : items) {
        if (count < 1 || count > mostEach) return std::nullopt;
        bill[itemId] = count;
    }
    return bill;
}

std::string Describe(const ItemBill& bill) {
    std::string text;
    for (const auto& [itemId, count] : bill)
        text += (text.empty() ? "" : ";") + std::to_string(itemId) + "_" + std::to_string(count);
    return text;
}

Reply GetItems(RequestContext& context, const MsgGMGetItem& request) {
    auto reply = ReplyOf<MsgGMGetItem>();
    reply->Result = Result::Failed;
    // The client adds the map it sent to its counts, so only plain items can be given this way.
    const auto bill = BillOf(request.ItemDic, kMaxListedCount);
    if (!bill || !ArePlainItems(context.World.Tables, *bill)) return reply;
    GrantBill(context.Db(), context.World.Tables, context.Session.CharacterId, *bill);
    context.Audit("developer", "MsgGMGetItem " + Describe(*bill));
    reply->Result = Result::Success;
    return reply;
}

Reply AddFaBao(RequestContext& context, const MsgGMAddFaBao& request) {
    auto reply = ReplyOf<MsgGMAddFaBao>();
    reply->Result = Result::Failed;
    const auto bill = BillOf(request.ItemDic, kMaxPiecesPerGrant);
    if (!bill) return reply;
    for (const auto& [itemId, count] : *bill) {
        const ::ItemCfg* item = context.World.Tables.GetItemCfg(itemId);
        if (item == nullptr || item->Type != static_cast<int>(ItemType::FaBao) ||
            context.World.Tables.FaBaoCfg.Find(itemId) == nullptr)
            return reply;
    }
    reply->FaBaoDataList = GrantBill(context.Db(), context.World.Tables, context.Session.CharacterId, *bill).FaBaoDatas;
    context.Audit("developer", "MsgGMAddFaBao " + Describe(*bill));
    reply->Result = Result::Success;
    return reply;
}

/// The highest realm level of the tables.
int HighestLevel(const ConfigTables& tables) {
    int highest = 0;
    for (const ::XiuLianCfg& row : tables.XiuLianCfg) highest = std::max(highest, row.ID);
    return highest;
}

/// Runs raise (an UPDATE that adds 1 below the cap given as its second parameter); at the cap the request
/// succeeds unchanged, as the client then only shows its "highest already" tip.
template <class M>
Reply RaiseBy1(RequestContext& context, std::string_view raise, int cap) {
    context.Db().Execute(raise, {context.Session.CharacterId, std::int64_t{cap}});
    context.Audit("developer", NetWork::ProtocolName(M::kKind));
    auto reply = ReplyOf<M>();
    reply->Result = Result::Success;
    return reply;
}

/// Serves kind M through serve for developers; for anyone else the failure reply and an audit row.
template <class M, class Serve>
void OnlyForDevelopers(HandlerRegistry& registry, Serve serve) {
    registry.On<M>(kPlaying, [serve](RequestContext& context, const M& request) -> Outcome {
        if (DeveloperAllowed(context)) return serve(context, request);
        context.Audit("developer_refused", NetWork::ProtocolName(M::kKind));
        return FailureReply(request);
    });
}

}  // namespace

void RegisterDeveloperHandlers(HandlerRegistry& registry) {
    OnlyForDevelopers<MsgGMGetItem>(registry, GetItems);
    OnlyForDevelopers<MsgGMAddFaBao>(registry, AddFaBao);
    OnlyForDevelopers<MsgGMUpLevel>(registry, [](RequestContext& context, const MsgGMUpLevel&) {
        return RaiseBy1<MsgGMUpLevel>(context, "UPDATE character SET level = level + 1 WHERE id = ? AND level < ?",
                                       HighestLevel(context.World.Tables));
    });
    OnlyForDevelopers<MsgGMUpZhiWu>(registry, [](RequestContext& context, const MsgGMUpZhiWu&) {
        return RaiseBy1<MsgGMUpZhiWu>(context, "UPDATE character SET zhiwu = zhiwu + 1 WHERE id = ? AND zhiwu < ?",
                                       kLastRisingZhiWu + 1);
    });
}
