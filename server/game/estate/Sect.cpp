/*
 * Raises the character's sect post and pays out achievement steps. Both handlers compare a held or
 * counted number with a table row, move a stored position on by one and grant the award through
 * GrantBill. A need that is not met gives a Failed reply, while a table text that cannot be read
 * throws, since that is a content fault and not the player's. The position is stored per
 * character, so moving it on is what keeps an award from being claimed twice.
 */
#include "server/game/estate/Sect.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/TableNumbers.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/TaskCounters.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// The last post one can still rise from, not the highest one to reach: the check refuses only
// posts above it.
constexpr int kTopPromotableZhiWu = static_cast<int>(ZhiWuType::ZhangLao);

/// True when the character holds the amount of the first pair of a post's need (GongXianDian, ChengJiuDian).
bool Reaches(RequestContext& context, const std::string& need, std::string_view what) {
    // A need of "12_300" asks for 300 of item 12: holding 300 is enough, 299 is not.
    const std::vector<int> pair = FirstGroup(need, what);
    // FirstGroup only promises one number, so the second has to be checked before it is read.
    if (pair.size() < 2) throw std::runtime_error(std::string(what) + " \"" + need + "\" has no amount");
    return HeldCount(context.Db(), context.Session.CharacterId, pair[0]) >= pair[1];
}

void GrantBill(ServerWorld& world, std::int64_t characterId, const ItemBill& bill) {
    ItemList granted;  // the client adds the table's pairs itself
    for (const auto& [itemId, count] : bill) GrantItem(world.Db, world.Tables, characterId, itemId, count, granted);
}

Reply UpZhiWuLevel(RequestContext& context, const MsgUpZhiWuLevel&) {
    auto reply = ReplyOf<MsgUpZhiWuLevel>();
    reply->Result = Result::Failed;
    const std::int64_t cid = context.Session.CharacterId;
    const auto zhiWu = context.Db().QueryInt("SELECT zhiwu FROM character WHERE id = ?", {cid});
    // A session in play must have its character row, so a missing one is an error and not a
    // refusal.
    if (!zhiWu) throw std::runtime_error("the session's character is gone");
    if (*zhiWu > kTopPromotableZhiWu) return reply;
    // The needs come from the row of the post held now, the award from the row of the post
    // reached: rising from 2 to 3 tests row 2 and grants row 3.
    const ZhiWuCfg& post = context.World.Tables.GetZhiWuCfg(static_cast<int>(*zhiWu));
    if (!Reaches(context, post.GongXianDian, "ZhiWuCfg GongXianDian") ||
        !Reaches(context, post.ChengJiuDian, "ZhiWuCfg ChengJiuDian"))
        return reply;
    const ZhiWuCfg& next = context.World.Tables.GetZhiWuCfg(static_cast<int>(*zhiWu) + 1);
    context.Db().Execute("UPDATE character SET zhiwu = zhiwu + 1 WHERE id = ?", {cid});
    GrantBill(context.World, cid, BillOf(next.UpLevelAward));
    reply->Result = Result::Success;
    return reply;
}

/// The count an achievement's Parameter asks for.
std::int64_t Goal(const ChengJiuCfg& row) {
    try {
        std::size_t used = 0;
        // stoll stops at the first character that is no digit: "50x" gives 50 with 2 of 3
        // characters used, which falls through to the error below. A text without a number makes
        // stoll throw and ends in the same error.
        const long long goal = std::stoll(row.Parameter, &used);
        if (used == row.Parameter.size()) return goal;
    } catch (const std::exception&) {
    }
    throw std::runtime_error("ChengJiuCfg " + std::to_string(row.ID) + " Parameter \"" + row.Parameter +
                             "\" is not a whole number");
}

Reply GetChengJiuAward(RequestContext& context, const MsgGetChengJiuAward& request) {
    auto reply = ReplyOf<MsgGetChengJiuAward>();
    reply->TaskType = request.TaskType;
    reply->Result = Result::Failed;
    const std::int64_t cid = context.Session.CharacterId;
    const std::int64_t type = static_cast<int>(request.TaskType);
    const auto step = context.Db().QueryInt("SELECT step FROM chengjiu_order WHERE cid = ? AND task_type = ?", {cid, type});
    // Without a row for this character and task type there is no step to claim.
    if (!step) return reply;
    const ChengJiuCfg* row = context.World.Tables.GetChengJiuCfg(static_cast<int>(type), static_cast<int>(*step));
    // A null row means there is no such step, as after the last one; testing it first also guards
    // the dereference. A goal of 100 is met at 100, and the count is only read, never reduced.
    if (row == nullptr || TaskCount(context.World, cid, request.TaskType, {}) < Goal(*row)) return reply;
    GrantBill(context.World, cid, BillOf(row->Award));
    // A counter far past several goals still pays one step per request, because each claim moves
    // on by a single step.
    context.Db().Execute("UPDATE chengjiu_order SET step = step + 1 WHERE cid = ? AND task_type = ?", {cid, type});
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterSectHandlers(HandlerRegistry& registry) {
    registry.On<MsgUpZhiWuLevel>(kPlaying, UpZhiWuLevel);
    registry.On<MsgGetChengJiuAward>(kPlaying, GetChengJiuAward);
}
