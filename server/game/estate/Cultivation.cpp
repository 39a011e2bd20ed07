/*
 * Serves the two ways a character gains levels: cultivation pills and the tribulation.
 * UseXiuWeiDan adds a pill's points and satiety and may pass one sub-level, until
 * AwaitsTribulation stops it at the top of the realm. From there DuJie takes over: PillChance
 * validates the offered pills and sums their bonus, then a roll decides whether the level rises or
 * the failure count does. Both handlers finish their checks before TakeAll removes any pill, so a
 * refused request costs nothing.
 */
#include "server/game/estate/Cultivation.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/TableNumbers.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr int kTopLittleLevel = 8;  // a sub-level above this is the top of its major realm

/// The pill's item row when it is of propType and its UseDanYaoCfg row exists; null otherwise.
const ::ItemCfg* PillOf(const ConfigTables& tables, int itemId, std::string_view propType) {
    const ::ItemCfg* item = tables.GetItemCfg(itemId);
    if (item == nullptr || item->PropType != propType || !tables.UseDanYaoCfg.Contains(itemId)) return nullptr;
    return item;
}

bool AwaitsTribulation(const CharacterData& character, const ::XiuLianCfg& level) {
    // Both conditions are needed: on the top sub-level pills still work until the points reach the
    // requirement.
    return character.XiuWeiZhi >= level.XiuWei && level.LittleLevel > kTopLittleLevel;
}

Reply UseXiuWeiDan(RequestContext& context, const MsgUseXiuWeiDan& request) {
    auto reply = ReplyOf<MsgUseXiuWeiDan>();
    reply->ItemID = request.ItemID;
    reply->Result = Result::Failed;
    const ConfigTables& tables = context.World.Tables;
    const std::int64_t cid = context.Session.CharacterId;
    const CharacterData character = LoadCharacter(context.Db(), cid);
    const ::XiuLianCfg* level = tables.GetXiuLianCfg(character.Level);
    if (level == nullptr) throw std::runtime_error("XiuLianCfg has no level " + std::to_string(character.Level));
    const ::ItemCfg* item = PillOf(tables, request.ItemID, "xiuweidan");
    // A pill of a lower realm is accepted here, whereas PillChance wants the exact realm. Satiety
    // is compared before the pill's own share is added, so the last pill may overshoot: with a cap
    // of 100, a character at 95 can take a pill worth 10 and end at 105, and the next one is
    // refused.
    if (item == nullptr || item->ItemLevel > level->BigLevel || AwaitsTribulation(character, *level) ||
        character.BaoShiDu >= level->BaoShiDu)
        return reply;
    const UseDanYaoCfg& pill = tables.GetUseDanYaoCfg(request.ItemID);
    const std::int64_t baoShiDu = std::int64_t{character.BaoShiDu} + pill.BaoShiDu;
    std::int64_t xiuWei = std::int64_t{character.XiuWeiZhi} + pill.AddXiuWeiZhi;
    int newLevel = character.Level;
    // At most one sub-level per pill; the top sub-level waits for the tribulation.
    if (xiuWei >= level->XiuWei && level->LittleLevel <= kTopLittleLevel &&
        tables.GetXiuLianCfg(character.Level + 1) != nullptr) {
        // Surplus points carry over: 90 points plus a pill of 50 against a need of 100 gives the
        // next level with 40. If 40 already met that level's need, it would still wait for another
        // pill. Without a next level the points simply stay.
        xiuWei -= level->XiuWei;
        ++newLevel;
    }
    // Checked before the pill is taken, because a value beyond the wire's int must be neither
    // stored nor paid for.
    if (!FitsWireInt(baoShiDu) || !FitsWireInt(xiuWei)) return reply;
    if (!TakeAll(context.Db(), cid, {{request.ItemID, 1}})) return reply;
    context.Db().Execute("UPDATE character SET baoshidu = ?, xiuwei = ?, level = ? WHERE id = ?",
                         {baoShiDu, xiuWei, std::int64_t{newLevel}, cid});
    reply->Result = Result::Success;
    return reply;
}

/// The tribulation pills put in, when every kind is a "dujiedan" of the realm with a UseDanYaoCfg row, every
/// count is at least 1, the total is within the level's allowance and all are held; their summed chance.
std::optional<double> PillChance(RequestContext& context, const std::map<int, int>& pills, const ::XiuLianCfg& level) {
    const ConfigTables& tables = context.World.Tables;
    std::int64_t total = 0;
    double chance = 0;
    ItemBill bill;
    // An empty selection passes this loop with a chance of 0, so pills are optional.
    for (const auto& [itemId, count] : pills) {
        const ::ItemCfg* item = PillOf(tables, itemId, "dujiedan");
        if (item == nullptr || item->ItemLevel != level.BigLevel || count < 1) return std::nullopt;
        total += count;
        // Each pill adds its full probability: two pills of 5 add 10 percentage points.
        chance += double(tables.GetUseDanYaoCfg(itemId).DuJieProbability) * count;
        bill[itemId] = count;
    }
    // Only checks the holdings; DuJie takes the pills later, once its remaining checks have
    // passed.
    if (total > level.DuJieDanNum || !HoldsAll(context.Db(), context.Session.CharacterId, bill)) return std::nullopt;
    return chance;
}

Reply DuJie(RequestContext& context, const MsgDuJie& request) {
    auto reply = ReplyOf<MsgDuJie>();
    reply->Result = DuJieResult::Failed;
    ServerWorld& world = context.World;
    const std::int64_t cid = context.Session.CharacterId;
    const CharacterData character = LoadCharacter(world.Db, cid);
    const ::XiuLianCfg* level = world.Tables.GetXiuLianCfg(character.Level);
    if (level == nullptr) throw std::runtime_error("XiuLianCfg has no level " + std::to_string(character.Level));
    // Below the top sub-level pills do the advancing, and on the last level there is nothing to
    // rise to.
    if (level->LittleLevel <= kTopLittleLevel || world.Tables.GetXiuLianCfg(character.Level + 1) == nullptr)
        return reply;
    // Too few points get their own result, so the client can tell this from a plain refusal.
    if (character.XiuWeiZhi < level->XiuWei) {
        reply->Result = DuJieResult::XiuWeiBuGou;
        return reply;
    }
    const std::optional<double> pillChance = PillChance(context, request.DuJieDanDic, *level);
    if (!pillChance) return reply;
    const int oldCap = world.Tables.GetCharacterAttributeCfg(character.Level).Energy;
    const int newCap = world.Tables.GetCharacterAttributeCfg(character.Level + 1).Energy;
    // The character receives the difference between the two levels' energy values, not a refill:
    // 100 to 120 adds 20 to whatever energy is left.
    const std::int64_t energyGain = std::int64_t{newCap} - oldCap;
    if (!FitsWireInt(character.Energy + energyGain)) return reply;

    // The pills are spent either way: the client took them out when they were put in.
    ItemBill pills(request.DuJieDanDic.begin(), request.DuJieDanDic.end());
    // The last point of refusal; from here on the attempt counts, as a success or as a failure.
    if (!TakeAll(world.Db, cid, pills)) return reply;
    // Percentage points: a rate of 40, pills worth 10 and an increase of 5 after 3 failures give
    // 40 + 10 + 15 = 65. The clamp keeps the sum within 0 to 100.
    const double chance = std::clamp(
        double(level->Rate) + *pillChance + double(level->RateIncrease) * character.DuJieTimes, 0.0, 100.0);
    const double roll = double(world.Random.Value01()) * 100.0;
    // The comparison is strict, so a roll equal to the chance fails.
    if (roll < chance) {
        // Only the level's requirement is deducted, so surplus points survive, and the failure
        // count starts again at 0 for the next tribulation.
        world.Db.Execute(
            "UPDATE character SET xiuwei = xiuwei - ?, dujie_times = 0, level = level + 1, energy = energy + ? "
            "WHERE id = ?",
            {std::int64_t{level->XiuWei}, energyGain, cid});
        reply->Result = DuJieResult::Success;
    } else {
        // A failure keeps level and points; the raised count enters the next attempt's chance
        // through RateIncrease.
        world.Db.Execute("UPDATE character SET dujie_times = dujie_times + 1 WHERE id = ?", {cid});
        reply->Result = DuJieResult::DuJieFailed;
    }
    return reply;
}

}  // namespace

void RegisterCultivationHandlers(HandlerRegistry& registry) {
    registry.On<MsgUseXiuWeiDan>(kPlaying, UseXiuWeiDan);
    registry.On<MsgDuJie>(kPlaying, DuJie);
}
