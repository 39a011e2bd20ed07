/*
 * Turns a stack of bags into random items: the request is checked, its cost is gathered into one
 * bill, the bill is taken, and the draws are then granted into the reply. Both table rows are
 * looked up before the payment, so a missing row throws before anything is spent.
 */
#include "server/game/gear/Bags.h"

#include <stdexcept>
#include <string>

#include "server/game/gear/GearReply.h"
#include "server/game/gear/GearStore.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"

using namespace NetWork;

Reply UnlockQianKunDai(RequestContext& context, const MsgUnlockQianKunDai& request) {
    const ConfigTables& tables = context.World.Tables;
    const ::ItemCfg* bag = tables.GetItemCfg(request.UseItemID);
    // The count must be 1 to 100 before it multiplies the bill or the number of draws.
    if (bag == nullptr || bag->PropType != "qiankundai" || request.UseCount < 1 ||
        request.UseCount > kMaxBagsPerOpening)
        return FailureReply(request);
    const QianKunDaiCfg* kind = tables.QianKunDaiCfg.Find(bag->UseParameter);
    if (kind == nullptr)
        throw std::runtime_error("bag " + std::to_string(bag->ID) + " names \"" + bag->UseParameter +
                                 "\", which QianKunDaiCfg lacks");
    const auto* contents = tables.QianKunDaiRandomCfg.Find(kind->RangeID);
    if (contents == nullptr)
        throw std::runtime_error("bag kind " + kind->ID + " names the group \"" + kind->RangeID +
                                 "\", which QianKunDaiRandomCfg lacks");
    ItemBill bill = Times(BillOf(kind->ConsumeCount), request.UseCount);
    // The bags join the same bill as the seal-breaking cost; += keeps any amount the cost already
    // asks of that item.
    bill[request.UseItemID] += request.UseCount;
    const std::int64_t cid = context.Session.CharacterId;
    if (!TakeAll(context.Db(), cid, bill)) return FailureReply(request);
    const int level = LoadCharacter(context.Db(), cid).Level;
    auto reply = Succeeded(request);
    // GrantItem is handed *ItemList, so the list must exist first.
    reply->ItemList.emplace();
    // The draws come from one roll: 3 bags with GetItemCount 2 make 6 draws.
    for (const auto& [item, count] :
         RollGroup(*contents, kind->GetItemCount * request.UseCount, level, context.World.Random))
        GrantItem(context.Db(), tables, cid, item, count, *reply->ItemList);
    return reply;
}
