// Battles and their drops, the abyss caves, the dungeons and their loadout plans.
#include <algorithm>

#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::Send;
using request::SendForResult;
using request::Store;
using request::Succeeded;

namespace {

// Names the loadout plan a plan request changes: dungeon, difficulty, plan.
template <class Msg>
void AddressPlan(Msg& msg, const std::string& fubenID, int hardLevel, int fangAnIndex) {
    // A template because the plan messages are separate types that share these three field names;
    // a new plan message needs the same names to be used here.
    msg.FuBenID = fubenID;
    msg.HardLevel = hardLevel;
    msg.FangAnIndex = fangAnIndex;
}

// Cast to int because the map table's MapType is compared as a plain number.
constexpr int kMapTypeAbyss = static_cast<int>(MapType::Challenge);
constexpr int kMapTypeDungeon = static_cast<int>(MapType::FuBen);
constexpr int kHighestAbyssFloor = 72;

// A dungeon won at its highest unlocked difficulty unlocks the next; every win counts a challenge.
void CountDungeonWin(int mapID) {
    // The win is counted only if the map has a dungeon row and the store already holds that
    // dungeon's record; otherwise nothing changes.
    const FuBenCfg* row = request::Tables().GetFuBenCfg(mapID);
    if (row == nullptr) return;
    DataSvc& store = Store();
    const FuBenData* record = store.GetFuBenData(row->ID);
    if (record == nullptr) return;
    // The store gives read access only, so the record is copied, changed and written back whole.
    FuBenData fuBen = *record;
    // With difficulty 3 unlocked, a win at 3 unlocks 4, while a win at 2 leaves it at 3. The
    // challenge count below rises in both cases.
    if (fuBen.UnLockHardLevel == row->HardLevel) ++fuBen.UnLockHardLevel;
    ++fuBen.ChallengeCount;
    store.SetFuBenData(fuBen);
}

// An abyss win on the highest floor reached (or above) reaches one floor further, never past the last.
void CountAbyssWin(const MapCfg& map) {
    DataSvc& store = Store();
    const MapData* held = store.GetMapData();
    // Without stored progress the count starts from an empty record.
    MapData progress = held ? *held : MapData{};
    // A reference into the local copy: the new floor reaches the store only through the call at
    // the end, so the early return leaves the store untouched.
    int& floor = progress.ShenYuanMapDic[static_cast<ShenYuanType>(map.Area)];
    if (map.Floor < floor) return;
    // Goes up by one however high the win was: with 5 reached, a win on floor 5 or on floor 8
    // gives 6, and a win on 4 has already returned. At 72 it stays 72.
    floor = std::min(floor + 1, kHighestAbyssFloor);
    store.SetMpaData(progress);
}

// A piece put into a plan is bound to the player and no longer new.
void BindEquip(int index) {
    DataSvc& store = Store();
    // Works on a copy, so the changes count only once ChangeEquipItem writes it back. Any state
    // other than UnBound is kept as it is.
    EquipData piece = store.GetEquipItem(index);
    if (piece.EquipBoundState == BoundState::UnBound) piece.EquipBoundState = BoundState::Bound;
    piece.NewItem = false;
    store.ChangeEquipItem(piece);
}

// The treasure counterpart of BindEquip, with the same copy and write-back.
void BindFaBao(int index) {
    DataSvc& store = Store();
    FaBaoData treasure = store.GetFaBaoItem(index);
    treasure.NewItem = false;
    if (treasure.BoundState == BoundState::UnBound) treasure.BoundState = BoundState::Bound;
    store.ChangeFaBaoItem(treasure);
}

}  // namespace

void ProtocolMgr::MonsterDrop(const std::string& randomID, CallBack<ItemMap> callback) {
    if (randomID.empty()) return;  // a monster without a drop table: nothing to roll
    MsgMonsterDrop msg;
    msg.RandomID = randomID;
    // The reply has no result to check, and the drops go to the callback without being added to
    // the store here.
    Send(msg, [callback](MsgMonsterDrop& r) { Answer(callback, r.DropItemDic); });
}

void ProtocolMgr::KuangShiDrop(int resourceID, int positionID, CallBack<ItemMap> callback) {
    MsgKuangShiDrop msg;
    msg.ResourceID = resourceID;
    msg.PositionID = positionID;
    Send(msg, [callback](MsgKuangShiDrop& r) { Answer(callback, r.DropItemDic); });
}

// Progress and items follow the reply, not the values sent: the server's GameResult decides
// whether a win is counted. Only mapID is kept from the request, to look up what kind of map was
// played.
void ProtocolMgr::BattleGameOver(bool result, int mapID, const ItemMap& itemDatas, BattleOverCallBack callback) {
    MsgBattleGameOver msg;
    msg.ItemDic = itemDatas;
    msg.GameResult = result;
    msg.MapID = mapID;
    Send(msg, [callback, mapID](MsgBattleGameOver& r) {
        const bool succeeded = Succeeded(r.Result);
        ItemMap credited;
        if (succeeded) {
            // Only the progress depends on winning. The items below are credited for a lost battle
            // too, as long as the request itself succeeded.
            if (r.GameResult) {
                const MapCfg& map = request::Tables().GetMapCfg(mapID);
                if (map.MapType == kMapTypeDungeon) CountDungeonWin(mapID);
                if (map.MapType == kMapTypeAbyss) CountAbyssWin(map);
            }
            // The callback gets what AddItemList returns, so the window shows what the store
            // reports and not the list that was sent. A reply without a list adds nothing.
            credited = Store().AddItemList(r.ItemList.value_or(ItemList{}));
        }
        // A failed request reports false and an empty map, whatever GameResult says.
        Answer(callback, r.Result, succeeded && r.GameResult, credited);
    });
}

void ProtocolMgr::ChallengeShenYuan(int mapID, ResultCallBack callback) {
    MsgChallengeShenYuan msg;
    msg.MapID = mapID;
    SendForResult(msg, std::move(callback));
}

void ProtocolMgr::GetMapData(ResultCallBack callback) {
    Send(MsgGetMapData{}, [callback](MsgGetMapData& r) {
        // A success without map data stores an empty record, replacing earlier progress.
        // GetFuBenData below differs: there missing data leaves the store alone.
        if (Succeeded(r.Result)) Store().SetMpaData(r.MapData.value_or(MapData{}));
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetFuBenData(const std::string& fubenID, ResultCallBack callback) {
    MsgGetFuBenData msg;
    msg.FuBenID = fubenID;
    Send(msg, [callback](MsgGetFuBenData& r) {
        if (Succeeded(r.Result) && r.FuBenData) Store().SetFuBenData(*r.FuBenData);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChallengeFuBen(const std::string& fubenID, int hardLevel, ResultCallBack callback) {
    MsgChallengeFuBen msg;
    msg.FuBenID = fubenID;
    msg.ChallengeHardLevel = hardLevel;
    SendForResult(msg, std::move(callback));
}

void ProtocolMgr::AddFuBenFangAn(const std::string& fubenID, int hardLevel, ResultCallBack callback) {
    MsgAddFuBenFangAn msg;
    msg.FuBenID = fubenID;
    msg.HardLevel = hardLevel;
    Send(msg, [callback, fubenID, hardLevel](MsgAddFuBenFangAn& r) {
        // The plan is added locally only after the server has agreed, so a refused request leaves
        // the store's plans unchanged.
        if (Succeeded(r.Result)) Store().AddFangAnItem(fubenID, hardLevel);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::DressFuBenEquip(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                  ResultCallBack callback) {
    MsgDressFuBenEquip msg;
    msg.EquipIndex = index;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    // Everything is captured by value because the handler runs after this call has returned. The
    // other plan requests below do the same.
    Send(msg, [=](MsgDressFuBenEquip& r) {
        if (Succeeded(r.Result)) {
            // The piece to bind is taken from the reply, while the plan entry uses the index that
            // was sent; both mean the same piece as long as the reply echoes the request.
            BindEquip(r.EquipIndex);
            Store().AddFuBenEquipList(fubenID, hardLevel, fangAnIndex, index);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChangeFuBenEquip(int index, int newIndex, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                   ResultCallBack callback) {
    MsgChangeFuBenEquip msg;
    msg.OldIndex = index;
    msg.NewIndex = newIndex;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    Send(msg, [=](MsgChangeFuBenEquip& r) {
        if (Succeeded(r.Result)) {
            // Changing piece 4 for piece 9 binds 9, enters it in the plan and then takes 4 out.
            // Piece 4 itself is not edited, so it keeps its bound state.
            BindEquip(r.NewIndex);
            Store().AddFuBenEquipList(fubenID, hardLevel, fangAnIndex, newIndex);
            Store().RemoveFuBenEquipList(fubenID, hardLevel, fangAnIndex, index);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::MsgUnfixFuBenEquip(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                     ResultCallBack callback) {
    // Inside this method the bare name means the method itself, so the message type needs its
    // namespace.
    NetWork::MsgUnfixFuBenEquip msg;
    msg.Index = index;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    Send(msg, [=](NetWork::MsgUnfixFuBenEquip& r) {
        // Only the plan entry goes; a piece bound when it was put in stays bound.
        if (Succeeded(r.Result)) Store().RemoveFuBenEquipList(fubenID, hardLevel, fangAnIndex, index);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::DressFuBenFaBao(int index, int position, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                  ResultCallBack callback) {
    MsgDressFuBenFaBao msg;
    msg.Index = index;
    msg.DressPosition = position;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    Send(msg, [=](MsgDressFuBenFaBao& r) {
        if (Succeeded(r.Result)) {
            BindFaBao(r.Index);
            // Unlike equipment, a treasure is entered together with its position in the plan.
            Store().AddFuBenFaBao(fubenID, hardLevel, fangAnIndex, index, position);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChangeFuBenFaBao(int index, int newIndex, int position, const std::string& fubenID, int hardLevel,
                                   int fangAnIndex, ResultCallBack callback) {
    MsgChangeFuBenFaBao msg;
    msg.OldIndex = index;
    msg.NewIndex = newIndex;
    msg.DressPosition = position;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    Send(msg, [=](MsgChangeFuBenFaBao& r) {
        if (Succeeded(r.Result)) {
            BindFaBao(r.NewIndex);
            Store().AddFuBenFaBao(fubenID, hardLevel, fangAnIndex, newIndex, position);
            // The old treasure is removed by its index and not by its position, which the new one
            // has just been given. This relies on index and newIndex being different.
            Store().RemoveFuBenFaBao(fubenID, hardLevel, fangAnIndex, index);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::UnfixFuBenFaBao(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                  ResultCallBack callback) {
    MsgUnfixFuBenFaBao msg;
    msg.Index = index;
    AddressPlan(msg, fubenID, hardLevel, fangAnIndex);
    Send(msg, [=](MsgUnfixFuBenFaBao& r) {
        // As with equipment, the treasure's own record is left as it is.
        if (Succeeded(r.Result)) Store().RemoveFuBenFaBao(fubenID, hardLevel, fangAnIndex, index);
        Answer(callback, r.Result);
    });
}
