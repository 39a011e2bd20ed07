#include "server/game/dice/DiceHandlers.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/proto/Messages.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/dice/DiceGame.h"
#include "server/game/gear/PieceRemoval.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/rules/Inventory.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);

/// A listed piece as the character holds it, when it may be staked: owned, unbound (so not worn), unlocked and
/// listed once.
template <class Record>
std::optional<std::vector<Record>> StakeablePieces(const std::map<int, Record>& held, const std::vector<Record>& listed) {
    std::vector<Record> pieces;
    std::set<int> seen;
    for (const Record& record : listed) {
        const auto found = held.find(record.Index);
        if (found == held.end() || !seen.insert(record.Index).second) return std::nullopt;
        const Record& piece = found->second;
        const BoundState bound = [&] {
            if constexpr (std::is_same_v<Record, EquipData>) return piece.EquipBoundState;
            else return piece.BoundState;
        }();
        if (bound != BoundState::UnBound || piece.LockState) return std::nullopt;
        pieces.push_back(piece);
    }
    return pieces;
}

/// The stakes of the request's list, as the character holds them, split per grade; nothing when the list
/// holds what the character lacks or does not split exactly into one stake per grade that needs one.
std::optional<std::vector<Stake>> RequestedStakes(RequestContext& context, int roomLevel, const ItemList& list) {
    if (list.Items.empty() && list.EquipDatas.empty() && list.FaBaoDatas.empty()) return std::vector<Stake>{};
    const std::int64_t cid = context.Session.CharacterId;
    ItemList held;
    for (const auto& [item, count] : list.Items) {
        if (count < 1) return std::nullopt;
        held.Items[item] = count;
    }
    auto equips = StakeablePieces(LoadEquips(context.Db(), cid), list.EquipDatas);
    auto fabaos = StakeablePieces(LoadFaBaos(context.Db(), cid), list.FaBaoDatas);
    if (!equips || !fabaos) return std::nullopt;
    held.EquipDatas = std::move(*equips);
    held.FaBaoDatas = std::move(*fabaos);
    ItemBill bill(held.Items.begin(), held.Items.end());
    if (!HoldsAll(context.Db(), cid, bill)) return std::nullopt;
    return SplitStakes(StakeOptionsOf(context.World.Tables, roomLevel), held);
}

/// Takes stakes from the character: counts from the bag, pieces out of its tables and plans.
void TakeStakes(RequestContext& context, const std::vector<Stake>& stakes) {
    ItemBill bill;
    std::vector<int> equips;
    std::vector<int> fabaos;
    for (const Stake& stake : stakes) {
        if (stake.Equip) equips.push_back(stake.Equip->Index);
        else if (stake.FaBao) fabaos.push_back(stake.FaBao->Index);
        else bill[stake.ItemId] += stake.Count;
    }
    if (!TakeAll(context.Db(), context.Session.CharacterId, bill))
        throw std::logic_error("the stakes were checked but cannot be taken");
    if (!equips.empty() || !fabaos.empty()) RemovePieces(context.Db(), context.Session.CharacterId, equips, fabaos);
}

Reply PePei(DiceGame& game, RequestContext& context, const MsgBoBingPePei& request) {
    auto reply = ReplyOf<MsgBoBingPePei>();
    reply->Result = Result::Failed;
    const std::int64_t cid = context.Session.CharacterId;
    // Nothing lets a player leave a room, so one that sits in an unfinished room waits for its end.
    if (SeatedRoom(context.Db(), cid)) return reply;
    if (request.RoomLevel < 0 || request.RoomLevel >= RoomLevelCount(context.World.Tables)) return reply;
    const auto stakes = RequestedStakes(context, request.RoomLevel, request.ItemList.value_or(ItemList{}));
    if (!stakes) return reply;
    TakeStakes(context, *stakes);
    const auto name = context.Db().QueryText("SELECT name FROM character WHERE id = ?", {cid});
    if (!name) throw std::runtime_error("the session's character is gone");
    reply->BoBingRoom = game.Join(context, cid, *name, request.RoomLevel, *stakes);
    reply->Result = Result::Success;
    return reply;
}

Reply EnterRoom(DiceGame& game, RequestContext& context, const MsgBoBingEnterRoom&) {
    auto reply = ReplyOf<MsgBoBingEnterRoom>();
    reply->Result = game.Ready(context, context.Session.CharacterId) ? Result::Success : Result::Failed;
    return reply;
}

}  // namespace

void RegisterDiceHandlers(HandlerRegistry& registry, const ServerSettings& settings) {
    const auto game = std::make_shared<DiceGame>(settings.Dice);
    registry.AtStart([game](ServiceContext& context) { game->RefundUnfinished(context); });
    registry.On<MsgBoBingPePei>(kPlaying, [game](RequestContext& context, const MsgBoBingPePei& request) -> Outcome {
        return PePei(*game, context, request);
    });
    registry.On<MsgBoBingEnterRoom>(kPlaying,
                                    [game](RequestContext& context, const MsgBoBingEnterRoom& request) -> Outcome {
                                        return EnterRoom(*game, context, request);
                                    });
}
