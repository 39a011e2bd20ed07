/*
 * Handles the request to refine a number of batches of one recipe. LianDan first checks the batch
 * count, the recipe, the room and the energy, then takes the materials, draws a yield for each
 * batch, grants the pills, and finally charges the energy and advances the task counter. The reply
 * starts as Failed and echoes the request, so an early return is already a complete refusal.
 * Broken recipe content throws instead of being answered.
 */
#include "server/game/estate/Alchemy.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/text/StringTools.h"
#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/estate/TableNumbers.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/player/KnownRecipes.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/RandomGroup.h"
#include "server/game/rules/TaskCounters.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
// Bounds the number of draws RollYield makes for one request.
constexpr int kMaxBatches = 999;
constexpr int kAlchemyRoom = static_cast<int>(BuildingType::LianDanFang);

bool Knows(const ConfigTables& tables, const ServerSettings& settings, int level, int recipeId) {
    // The recipes come grouped by kind; a match in any group is enough.
    for (const auto& [kind, ids] : KnownRecipes(tables, settings, level))
        if (std::find(ids.begin(), ids.end(), recipeId) != ids.end()) return true;
    return false;
}

bool RoomOpen(Database& db, std::int64_t characterId) {
    const auto stage = db.QueryInt("SELECT stage FROM building WHERE cid = ? AND type = ? AND position = 0",
                                   {characterId, std::int64_t{kAlchemyRoom}});
    // No building row at position 0 counts as a closed room, the same as one in the Lock stage.
    return stage && *stage != static_cast<int>(BuildingStage::Lock);
}

/// The recipe's yields ("yield" or "yield_weight" groups of Num; weight 1 when absent) and their weights.
struct Yields {
    std::vector<int> Counts;
    std::vector<int> Weights;
};

Yields YieldsOf(const LianDanCfg& recipe) {
    Yields yields;
    // "1_70;2_30" gives Counts {1, 2} and Weights {70, 30}; a bare "3" gives count 3 with weight
    // 1. The two vectors stay parallel, because RollYield uses the index picked from Weights to
    // read Counts.
    for (const std::vector<int>& group : StringTools::SplitString(recipe.Num)) {
        if (group.empty() || group.size() > 2 || group[0] < 0)
            throw std::runtime_error("LianDanCfg " + std::to_string(recipe.ID) + " Num \"" + recipe.Num +
                                     "\" is not a list of yield_weight groups");
        yields.Counts.push_back(group[0]);
        yields.Weights.push_back(group.size() == 2 ? group[1] : 1);
    }
    return yields;
}

std::int64_t RollYield(const Yields& yields, int batches, engine::Random& random, int recipeId) {
    std::int64_t total = 0;
    // Every batch is drawn on its own instead of multiplying one draw, so 3 batches of a recipe
    // yielding 1 or 2 can make anything from 3 to 6.
    for (int i = 0; i < batches; ++i) {
        const int picked = PickWeighted(yields.Weights, random);
        if (picked < 0) throw std::runtime_error("LianDanCfg " + std::to_string(recipeId) + " has no yield to draw");
        total += yields.Counts[static_cast<std::size_t>(picked)];
    }
    return total;
}

Reply LianDan(RequestContext& context, const MsgLianDan& request) {
    auto reply = ReplyOf<MsgLianDan>();
    reply->PeiFangID = request.PeiFangID;
    reply->LianDanCount = request.LianDanCount;
    reply->Result = Result::Failed;
    ServerWorld& world = context.World;
    const std::int64_t cid = context.Session.CharacterId;
    const int batches = request.LianDanCount;
    const CharacterData character = LoadCharacter(world.Db, cid);
    if (batches < 1 || batches > kMaxBatches || !Knows(world.Tables, world.Settings, character.Level, request.PeiFangID) ||
        !RoomOpen(world.Db, cid))
        return reply;
    // Looked up only after Knows has accepted the id the client sent.
    const LianDanCfg& recipe = world.Tables.GetLianDanCfg(request.PeiFangID);
    const ItemBill materials = Times(BillOf(recipe.Consume), batches);
    // Widened before multiplying, so a large cost times up to 999 batches does not overflow an
    // int.
    const std::int64_t energy = std::int64_t{recipe.ConsumeEnergy} * batches;
    // Energy is compared first: when it is short, TakeAll is not run and the materials stay
    // untouched.
    if (character.Energy < energy || !TakeAll(world.Db, cid, materials)) return reply;

    const int pill = FirstGroup(recipe.Production, "LianDanCfg Production")[0];
    const std::int64_t made = RollYield(YieldsOf(recipe), batches, world.Random, recipe.ID);
    // A listed yield may be 0, so the total can be 0 too; nothing is granted then, but the energy
    // is still spent and the request succeeds.
    if (made > 0) {
        ItemList granted;
        GrantItem(world.Db, world.Tables, cid, pill, made, granted);
        // The client adds the yield as plain counts: a pill that became a piece would part the two copies.
        if (!granted.EquipDatas.empty() || !granted.FaBaoDatas.empty())
            throw std::runtime_error("LianDanCfg " + std::to_string(recipe.ID) + " yields item " +
                                     std::to_string(pill) + ", which is not a plain item");
        reply->DanyaoDic = granted.Items;
    }
    world.Db.Execute("UPDATE character SET energy = energy - ? WHERE id = ?", {energy, cid});
    // Counts batches, not requests: one request for 5 batches advances the task by 5.
    CountTask(world, cid, TaskType::LianDanTimes, {}, batches);
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void RegisterAlchemyHandlers(HandlerRegistry& registry) { registry.On<MsgLianDan>(kPlaying, LianDan); }
