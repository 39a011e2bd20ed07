#include "server/game/estate/Gathering.h"

#include <algorithm>
#include <optional>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/TaskCounters.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr int kHerbItem = 10030001;
constexpr int kWoodItem = 10040001;
constexpr int kCarryCap = 300;          // what the player can carry of either resource
constexpr int kHerbsPerField = 16;      // a field's 4 x 4 plants
constexpr double kHerbRegrowS = 25;     // a picked plant is ripe again 25 s later
constexpr int kWoodPerTree = 11;        // a felled tree drops 5 to 11 pieces
constexpr double kWoodRegrowS = 30;     // and is ripe again 30 s later
constexpr double kSlack = 1.5;          // what a bucket earns is this much more than the scene can yield

/// One resource's bucket: what an entry adds, the refill per second and the most it may hold.
struct BucketRule {
    double Burst = 0;
    double PerSecond = 0;
    double Cap = 0;
};

BucketRule RuleOf(ServerWorld& world, std::int64_t characterId, BaseResType type) {
    double yield = 0;
    double regrowS = 1;
    if (type == BaseResType::LingCao) {
        const auto fields = world.Db.QueryInt("SELECT current_unlock_position FROM plot WHERE cid = ? AND res_type = ?",
                                              {characterId, std::int64_t{static_cast<int>(type)}});
        yield = double(kHerbsPerField) * double(fields.value_or(0));
        regrowS = kHerbRegrowS;
    } else {
        yield = double(kWoodPerTree) * world.Settings.Estate.Trees;
        regrowS = kWoodRegrowS;
    }
    return {kSlack * yield, kSlack * yield / regrowS, 2 * (kCarryCap + yield)};
}

/// The tokens of a bucket now: the stored ones plus the refill since, within the cap. A bucket never stored
/// starts with one entry's burst (a new character walks into its estate without logging in).
double TokensNow(ServerWorld& world, std::int64_t characterId, BaseResType type, const BucketRule& rule) {
    std::optional<double> tokens;
    std::int64_t updatedAt = 0;
    world.Db.Query("SELECT tokens, updated_at FROM gather_bucket WHERE cid = ? AND res_type = ?",
                   {characterId, std::int64_t{static_cast<int>(type)}}, [&](const SqlRow& row) {
                       tokens = row.Real(0);
                       updatedAt = row.Int(1);
                   });
    if (!tokens) return std::min(rule.Cap, rule.Burst);
    const double elapsedS = double(std::max<std::int64_t>(0, world.Clock.NowMs() - updatedAt)) / 1000.0;
    return std::min(rule.Cap, *tokens + rule.PerSecond * elapsedS);
}

void StoreTokens(ServerWorld& world, std::int64_t characterId, BaseResType type, double tokens) {
    world.Db.Execute(
        "INSERT INTO gather_bucket(cid, res_type, tokens, updated_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(cid, res_type) DO UPDATE SET tokens = excluded.tokens, updated_at = excluded.updated_at",
        {characterId, std::int64_t{static_cast<int>(type)}, tokens, world.Clock.NowMs()});
}

void AddBurst(ServerWorld& world, std::int64_t characterId, BaseResType type, double burst) {
    const BucketRule rule = RuleOf(world, characterId, type);
    StoreTokens(world, characterId, type, std::min(rule.Cap, TokensNow(world, characterId, type, rule) + burst));
}

std::optional<BaseResType> ResourceOf(int itemId) {
    if (itemId == kHerbItem) return BaseResType::LingCao;
    if (itemId == kWoodItem) return BaseResType::LingMu;
    return std::nullopt;
}

Reply AddResItem(RequestContext& context, const MsgAddResItem& request) {
    auto reply = ReplyOf<MsgAddResItem>();
    reply->Result = Result::Failed;
    if (request.ItemDic.size() != 1) return reply;
    const auto [itemId, count] = *request.ItemDic.begin();
    const std::optional<BaseResType> type = ResourceOf(itemId);
    if (!type || count < 1 || count > kCarryCap) return reply;

    ServerWorld& world = context.World;
    const std::int64_t cid = context.Session.CharacterId;
    const BucketRule rule = RuleOf(world, cid, *type);
    const double tokens = TokensNow(world, cid, *type, rule);
    if (count > tokens) {
        context.Audit("gather_bound", "item " + std::to_string(itemId) + " x" + std::to_string(count) +
                                          " handed in, " + std::to_string(static_cast<long long>(tokens)) +
                                          " could have grown");
        return reply;
    }
    StoreTokens(world, cid, *type, tokens - count);
    ItemList granted;  // the client added the pieces while unloading
    GrantItem(world.Db, world.Tables, cid, itemId, count, granted);
    if (*type == BaseResType::LingCao) {
        CountTask(world, cid, TaskType::GetLingCaoTimes, {}, 1);
        CountTask(world, cid, TaskType::GetLingCaoNum, {}, count);
    } else {
        CountTask(world, cid, TaskType::GetLingMuNum, {}, count);
    }
    reply->Result = Result::Success;
    return reply;
}

}  // namespace

void NoteEstateEntry(ServerWorld& world, std::int64_t characterId) {
    for (const BaseResType type : {BaseResType::LingCao, BaseResType::LingMu})
        AddBurst(world, characterId, type, RuleOf(world, characterId, type).Burst);
}

void NoteBattleClosed(ServerWorld& world, std::int64_t characterId) {
    const auto scene = world.Db.QueryInt("SELECT stay_scene FROM character WHERE id = ?", {characterId});
    if (scene == static_cast<int>(StayScene::DongFu)) NoteEstateEntry(world, characterId);
}

void NoteFieldPlanted(ServerWorld& world, std::int64_t characterId) {
    AddBurst(world, characterId, BaseResType::LingCao, kSlack * kHerbsPerField);
}

void RegisterGatheringHandlers(HandlerRegistry& registry) { registry.On<MsgAddResItem>(kPlaying, AddResItem); }
