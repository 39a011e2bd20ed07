/*
 * Opens dungeon and abyss battles, answers the drop requests made during them and settles the
 * final report. Between messages the battle lives in the database: the challenge handlers store
 * it, the drop handlers load, change and save it, and the report loads and closes it. The ledger
 * built up by the drops is the upper limit for what a report can credit, whatever the client
 * claims. Challenge and drop handlers start from a refusing or empty reply and return it as soon
 * as a check fails.
 */
#include "server/game/battle/BattleHandlers.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/battle/BattleDrops.h"
#include "server/game/battle/BattleMap.h"
#include "server/game/battle/BattleSession.h"
#include "server/game/estate/Gathering.h"
#include "server/game/player/GameDay.h"
#include "server/game/player/ItemGrant.h"
#include "server/game/rules/Inventory.h"
#include "tables/ConfigTables.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr std::size_t kMaxDropIdBytes = 64;
constexpr int kHighestAbyssFloor = 72;

/// Counts as the wire carries them; a count beyond an int is a fault of the tables.
std::map<int, int> WireCounts(const ItemBill& counts) {
    std::map<int, int> wire;
    for (const auto& [item, count] : counts) {
        // Ledger counts are 64-bit, so a count too large for the message is thrown rather than
        // silently cut to a different number.
        if (count > std::numeric_limits<int>::max())
            throw std::out_of_range("a drop of item " + std::to_string(item) + " does not fit the wire's int");
        wire[item] = static_cast<int>(count);
    }
    return wire;
}

std::optional<BattleSession> OpenBattleOf(RequestContext& context) {
    // Before the character exists (the opening story battle) there is no battle, so nothing drops.
    if (context.Session.CharacterId == 0) return std::nullopt;
    return LoadBattle(context.Db(), context.Session.CharacterId);
}

Reply ChallengeFuBen(RequestContext& context, const MsgChallengeFuBen& request) {
    auto reply = ReplyOf<MsgChallengeFuBen>();
    reply->Result = Result::Failed;
    const std::string fubenId = request.FuBenID.value_or("");
    const std::vector<FuBenCfg>* rows = context.World.Tables.FuBenCfg.Find(fubenId);
    if (rows == nullptr) return reply;
    // One dungeon id has a group of rows, told apart by difficulty.
    const auto row = std::find_if(rows->begin(), rows->end(),
                                  [&](const FuBenCfg& r) { return r.HardLevel == request.ChallengeHardLevel; });
    if (row == rows->end()) return reply;

    const std::int64_t cid = context.Session.CharacterId;
    // Must run before the query below, which takes challenge_count as today's number.
    ResetFuBenForToday(context.World, cid, fubenId);
    std::optional<std::pair<int, int>> record;  // unlocked difficulty, challenges today
    context.Db().Query("SELECT unlock_hard_level, challenge_count FROM fuben WHERE cid = ? AND fuben_id = ?",
                       {cid, fubenId}, [&](const SqlRow& r) { record.emplace(r.Int32(0), r.Int32(1)); });
    // With difficulty 2 unlocked, a request for 3 is refused; with a ChallengeCount of 3, so is a
    // fourth challenge after three counted ones. Nothing is charged here: the count goes up in
    // AdvanceAfterWin, on an accepted win.
    if (!record || row->HardLevel > record->first || record->second >= row->ChallengeCount) return reply;

    BattleMapOf(context.World.Tables, row->MapID);
    BattleSession battle;
    battle.Kind = BattleKind::Dungeon;
    battle.MapId = row->MapID;
    battle.FuBenId = fubenId;
    battle.HardLevel = row->HardLevel;
    battle.StartedAtMs = context.NowMs();
    OpenBattle(context.Db(), cid, battle);
    reply->Result = Result::Success;
    return reply;
}

Reply ChallengeShenYuan(RequestContext& context, const MsgChallengeShenYuan& request) {
    auto reply = ReplyOf<MsgChallengeShenYuan>();
    reply->MapID = request.MapID;
    reply->Result = Result::Failed;
    const MapCfg* map = context.World.Tables.MapCfg.Find(request.MapID);
    if (map == nullptr || map->MapType != static_cast<int>(MapType::Challenge)) return reply;
    const std::int64_t cid = context.Session.CharacterId;
    const auto reached =
        context.Db().QueryInt("SELECT floor FROM shenyuan WHERE cid = ? AND area = ?", {cid, std::int64_t{map->Area}});
    // An area without a progress row is closed. With progress 5, floors up to and including 5 may
    // be entered.
    if (!reached || map->Floor > *reached) return reply;

    BattleSession battle;
    battle.Kind = BattleKind::Abyss;
    battle.MapId = map->ID;
    battle.StartedAtMs = context.NowMs();
    OpenBattle(context.Db(), cid, battle);
    reply->Result = Result::Success;
    return reply;
}

Reply MonsterDrop(RequestContext& context, const MsgMonsterDrop& request) {
    auto reply = ReplyOf<MsgMonsterDrop>();
    const std::string dropId = request.RandomID.value_or("");
    if (dropId.empty() || dropId.size() > kMaxDropIdBytes) return reply;
    std::optional<BattleSession> battle = OpenBattleOf(context);
    if (!battle) return reply;
    const std::int64_t cid = context.Session.CharacterId;
    const KillDrop drop = DropForKill(context.World, cid, *battle, dropId);
    if (drop.OverBound)
        context.Audit("battle_drop_over_bound",
                      "drop " + dropId + " asked more often than map " + std::to_string(battle->MapId) + " spawns");
    if (!drop.Counted) return reply;
    // DropForKill changed just the loaded copy, so it is saved before the reply is built;
    // otherwise the next request would see the old tally and ledger. An uncounted kill changed
    // nothing and returns above without a save.
    SaveBattleProgress(context.Db(), cid, *battle);
    reply->DropItemDic = WireCounts(drop.Items);
    return reply;
}

Reply KuangShiDrop(RequestContext& context, const MsgKuangShiDrop& request) {
    auto reply = ReplyOf<MsgKuangShiDrop>();
    std::optional<BattleSession> battle = OpenBattleOf(context);
    if (!battle) return reply;
    const std::int64_t cid = context.Session.CharacterId;
    const ItemBill ore = DropForVein(context.World, cid, *battle, request.ResourceID, request.PositionID);
    // Empty ore means the battle is unchanged, so there is nothing to save.
    if (ore.empty()) return reply;
    SaveBattleProgress(context.Db(), cid, *battle);
    reply->DropItemDic = WireCounts(ore);
    return reply;
}

/// The progress of an accepted win, as the client makes it: a dungeon won at its highest unlocked difficulty
/// unlocks the next and every win counts a challenge; an abyss floor at or past the area's progress reaches one
/// floor further.
void AdvanceAfterWin(ServerWorld& world, std::int64_t cid, const BattleSession& battle, const MapCfg& map) {
    if (battle.Kind == BattleKind::Dungeon) {
        // The day may have turned since the battle was opened, so the count is brought up to date
        // before this win is added to it.
        ResetFuBenForToday(world, cid, battle.FuBenId);
        // The next difficulty opens only when the win was at the stored highest one: with 2
        // unlocked, a win at 2 makes it 3 and a win at 1 leaves it at 2. The challenge is counted
        // either way.
        world.Db.Execute(
            "UPDATE fuben SET unlock_hard_level = unlock_hard_level + CASE WHEN unlock_hard_level = ? THEN 1 ELSE 0 "
            "END, challenge_count = challenge_count + 1 WHERE cid = ? AND fuben_id = ?",
            {std::int64_t{battle.HardLevel}, cid, battle.FuBenId});
        return;
    }
    const std::int64_t reached =
        world.Db.QueryInt("SELECT floor FROM shenyuan WHERE cid = ? AND area = ?", {cid, std::int64_t{map.Area}})
            .value_or(0);
    // With progress 5, a win on floor 4 changes nothing and a win on floor 5 stores 6. At floor 72
    // the cap below keeps the progress at 72.
    if (map.Floor < reached) return;
    world.Db.Execute(
        "INSERT INTO shenyuan(cid, area, floor) VALUES (?, ?, ?) ON CONFLICT(cid, area) DO UPDATE SET floor = "
        "excluded.floor",
        {cid, std::int64_t{map.Area}, std::min<std::int64_t>(reached + 1, kHighestAbyssFloor)});
}

Reply BattleGameOver(int minSeconds, RequestContext& context, const MsgBattleGameOver& request) {
    auto reply = ReplyOf<MsgBattleGameOver>();
    reply->MapID = request.MapID;
    // One negative claim fails the whole report before the battle is loaded, so the battle stays
    // open and nothing is credited.
    const bool negative =
        std::any_of(request.ItemDic.begin(), request.ItemDic.end(), [](const auto& claim) { return claim.second < 0; });
    reply->Result = negative ? Result::Failed : Result::Success;
    if (negative) return reply;
    reply->ItemList = ItemList{};
    const std::int64_t cid = context.Session.CharacterId;
    const std::optional<BattleSession> battle = LoadBattle(context.Db(), cid);
    // A report of no battle (or of another map) still gets its result window: a loss with nothing credited.
    if (!battle || battle->MapId != request.MapID) return reply;

    const MapCfg& map = BattleMapOf(context.World.Tables, battle->MapId);
    // A reported loss is not judged at all; a reported win must also pass PlausibleWin.
    const bool accepted = request.GameResult &&
                          PlausibleWin(map, CagesOf(context.World.Tables, map), *battle, context.NowMs(), minSeconds);
    if (request.GameResult && !accepted)
        context.Audit("battle_win_refused", "map " + std::to_string(map.ID) + " after " +
                                                std::to_string(context.NowMs() - battle->StartedAtMs) + " ms");
    // A working copy, so the award can raise the limit without touching the loaded battle. The
    // award needs an accepted win, but collected drops can be credited after a loss or a refused
    // win too.
    ItemBill ledger = battle->Ledger;
    if (accepted) AddCounts(ledger, BillOf(map.Award));

    bool clipped = false;
    for (const auto& [item, claimed] : request.ItemDic) {
        const auto held = ledger.find(item);
        // The smaller of claim and ledger is credited: a claim of 10 against 7 held gives 7 and
        // marks the report as clipped. An item missing from the ledger counts as 0 held.
        const std::int64_t credit = std::min<std::int64_t>(claimed, held == ledger.end() ? 0 : held->second);
        clipped = clipped || credit < claimed;
        if (credit > 0) GrantItem(context.Db(), context.World.Tables, cid, item, credit, *reply->ItemList);
    }
    if (clipped) context.Audit("battle_claim_clipped", "map " + std::to_string(map.ID) + " claimed beyond its drops");
    if (accepted) AdvanceAfterWin(context.World, cid, *battle, map);
    // Closing comes after the credits and the progress, which still need the battle's data. A
    // repeated report then finds no battle and gets the empty result above.
    CloseBattle(context.Db(), cid);
    NoteBattleClosed(context.World, cid);
    // The client is told the server's verdict, which can be a loss where it reported a win.
    reply->GameResult = accepted;
    return reply;
}

}  // namespace

void RegisterBattleHandlers(HandlerRegistry& registry, const ServerSettings& settings) {
    registry.On<MsgChallengeFuBen>(kPlaying, ChallengeFuBen);
    registry.On<MsgChallengeShenYuan>(kPlaying, ChallengeShenYuan);
    // The drop messages are also taken before a character exists, as in the opening story battle,
    // where OpenBattleOf finds no battle and the reply stays empty.
    registry.On<MsgMonsterDrop>(kLoggedIn, MonsterDrop);
    registry.On<MsgKuangShiDrop>(kLoggedIn, KuangShiDrop);
    const int minSeconds = settings.Battle.MinSeconds;
    registry.On<MsgBattleGameOver>(kPlaying,
                                   [minSeconds](RequestContext& context, const MsgBattleGameOver& request) -> Outcome {
                                       return BattleGameOver(minSeconds, context, request);
                                   });
}
