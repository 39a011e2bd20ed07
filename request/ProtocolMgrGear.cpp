// Equipment pieces, magic treasures and the items of the bag.
#include <stdexcept>

#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::IsFailed;
using request::Send;
using request::Store;
using request::Succeeded;

namespace {

// Sends the requests that wear, swap, lock, forge, upgrade and use gear and items, and mirrors
// their effect in the store when they succeed. Edits to one piece or treasure go through EditEquip
// or EditFaBao, which copy it out, change the copy and store it back. The handlers take the index
// from the reply, while positions, counts and materials come from values captured at the time of
// the request. The callback runs last, after the store is up to date.
constexpr int kUseEffectGetItem = static_cast<int>(ItemUseEffect::GetITem);
constexpr int kUseEffectReduceBaoShiDu = static_cast<int>(ItemUseEffect::ReduceBaoShiDu);
constexpr int kUseEffectAddJingLi = static_cast<int>(ItemUseEffect::AddJingLi);

// Turns a missing row into an exception, so callers can use the reference without a null check.
// They call it before changing the store, so an unknown item leaves the counts as they were.
const ItemCfg& ItemRow(int itemID) {
    const ItemCfg* row = request::Tables().GetItemCfg(itemID);
    if (row == nullptr) throw std::out_of_range("获取 ItemCfg 信息报错: " + std::to_string(itemID));
    return *row;
}

// Reads the stored piece `index`, lets `change` edit it and stores it back.
template <class Change>
void EditEquip(int index, Change change) {
    // Works on a copy, so the edit counts only once ChangeEquipItem has run. That call gets no
    // index, so `change` must leave alone whatever identifies the piece.
    EquipData piece = Store().GetEquipItem(index);
    change(piece);
    Store().ChangeEquipItem(piece);
}

// The counterpart of EditEquip for treasures, with the same rule: the copy has to be stored back,
// and `change` must not disturb what identifies the treasure.
template <class Change>
void EditFaBao(int index, Change change) {
    FaBaoData treasure = Store().GetFaBaoItem(index);
    change(treasure);
    Store().ChangeFaBaoItem(treasure);
}

// Wearing a piece also clears its new mark, so no separate ClickNewEquip is needed afterwards.
void WearEquip(EquipData& piece) {
    piece.EquipBoundState = BoundState::InUse;
    piece.NewItem = false;
}

// Returns an edit for EditFaBao. The position is captured by value, because the returned function
// is used after this call has ended.
auto WearFaBao(int position) {
    return [position](FaBaoData& treasure) {
        treasure.BoundState = BoundState::InUse;
        treasure.UseIndex = position;
        treasure.NewItem = false;
    };
}

}  // namespace

void ProtocolMgr::DressEquip(int index, ResultCallBack callback) {
    MsgDressEquip msg;
    msg.Index = index;
    Send(msg, [callback](MsgDressEquip& r) {
        if (Succeeded(r.Result)) EditEquip(r.Index, WearEquip);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChangeEquip(int index, int newIndex, ResultCallBack callback) {
    MsgChangeEquip msg;
    msg.OldIndex = index;
    msg.NewIndex = newIndex;
    Send(msg, [callback](MsgChangeEquip& r) {
        if (Succeeded(r.Result)) {
            EditEquip(r.NewIndex, WearEquip);
            // The replaced piece goes back to Bound, the same state UnfixEquip leaves. Both edits
            // belong to one reply, so the swap is complete before the callback runs.
            EditEquip(r.OldIndex, [](EquipData& piece) { piece.EquipBoundState = BoundState::Bound; });
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::UnfixEquip(int index, ResultCallBack callback) {
    MsgUnfixEquip msg;
    msg.Index = index;
    Send(msg, [callback](MsgUnfixEquip& r) {
        if (Succeeded(r.Result))
            EditEquip(r.Index, [](EquipData& piece) { piece.EquipBoundState = BoundState::Bound; });
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ClickNewEquip(int index, ResultCallBack callback) {
    MsgClickNewEquip msg;
    msg.Index = index;
    Send(msg, [callback](MsgClickNewEquip& r) {
        if (Succeeded(r.Result)) EditEquip(r.Index, [](EquipData& piece) { piece.NewItem = false; });
        Answer(callback, r.Result);
    });
}

// Toggles the lock: the request carries only the index, and the new state is worked out from the
// stored piece. The flag given to the callback means something only together with a successful
// result; otherwise the piece is untouched and the flag is simply true.
void ProtocolMgr::LockEquip(int index, CallBack<Result, bool> callback) {
    MsgLockEquip msg;
    msg.Index = index;
    Send(msg, [callback](MsgLockEquip& r) {
        bool locked = true;
        if (Succeeded(r.Result))
            EditEquip(r.Index, [&locked](EquipData& piece) { locked = piece.LockState = !piece.LockState; });
        Answer(callback, r.Result, locked);
    });
}

void ProtocolMgr::ResolveEquip(const EquipMap& equipDic, CallBack<Result, ItemMap> callback) {
    MsgResolveEquip msg;
    msg.ResolveEquipDic = equipDic;
    Send(msg, [callback](MsgResolveEquip& r) {
        if (Succeeded(r.Result))
            for (const auto& [item, count] : r.ResolveHarvestDic) Store().AddItemNum(item, count);
        Answer(callback, r.Result, r.ResolveHarvestDic);
    });
}

// The reply lists finished pieces one by one, and the callback gets them counted by item. Pieces
// with the item IDs 7, 7 and 9 become {7: 2, 9: 1}. After a failure the map is empty.
void ProtocolMgr::DuanZaoEquip(const ItemMap& equipDic, CallBack<Result, ItemMap> callback) {
    MsgDuanZaoEquip msg;
    msg.DuanZaoEquipDic = equipDic;
    Send(msg, [callback](MsgDuanZaoEquip& r) {
        ItemMap forged;
        if (Succeeded(r.Result))
            for (const EquipData& piece : r.EquipDataList) {
                Store().AddEquipData(piece);
                ++forged[piece.ItemID];
            }
        Answer(callback, r.Result, forged);
    });
}

// The message carries only the index. `consumeDic` stays on this side and serves to lower the
// local counts, so it has to name the materials for exactly one level.
void ProtocolMgr::UpEquipLevel(int index, const ItemMap& consumeDic, ResultCallBack callback) {
    MsgUpEquipLevel msg;
    msg.Index = index;
    Send(msg, [callback, consumeDic](MsgUpEquipLevel& r) {
        if (Succeeded(r.Result))
            EditEquip(r.Index, [&consumeDic](EquipData& piece) {
                ++piece.Level;
                for (const auto& [item, count] : consumeDic) Store().ReduceItem(item, count);
            });
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::UnlockQianKunDai(int useItemID, int useCount, ItemsCallBack callback) {
    MsgUnlockQianKunDai msg;
    msg.UseItemID = useItemID;
    msg.UseCount = useCount;
    Send(msg, [callback, useItemID, useCount](MsgUnlockQianKunDai& r) {
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) {
            // Both table lookups come before the first store change, so an unknown item throws
            // while the counts are still intact.
            const QianKunDaiCfg* bag = request::Tables().GetQianKunDaiCfg(ItemRow(useItemID).UseParameter);
            // A bag without a row has no extra cost, and then only the bags themselves are
            // deducted.
            const auto consume = bag ? request::Pairs(bag->ConsumeCount) : std::vector<std::pair<int, int>>{};
            DataSvc& store = Store();
            store.ReduceItem(useItemID, useCount);
            // The extra cost is given per bag: opening 3 bags that need 2 of an item each takes 6
            // of it.
            for (const auto& [item, n] : consume) store.ReduceItem(item, useCount * n);
            granted = store.AddItemList(r.ItemList.value_or(ItemList{}));
        }
        Answer(callback, r.Result, granted);
    });
}

void ProtocolMgr::DressFaBao(int index, int position, ResultCallBack callback) {
    MsgDressFaBao msg;
    msg.Index = index;
    msg.DressPosition = position;
    Send(msg, [callback, position](MsgDressFaBao& r) {
        if (Succeeded(r.Result)) EditFaBao(r.Index, WearFaBao(position));
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ChangeFaBao(int index, int newIndex, int position, ResultCallBack callback) {
    MsgChangeFaBao msg;
    msg.OldIndex = index;
    msg.NewIndex = newIndex;
    msg.DressPosition = position;
    Send(msg, [callback, position](MsgChangeFaBao& r) {
        if (Succeeded(r.Result)) {
            EditFaBao(r.NewIndex, WearFaBao(position));
            // Only the state changes here. UseIndex keeps its former value, so BoundState is the
            // field that tells whether a treasure is worn.
            EditFaBao(r.OldIndex, [](FaBaoData& treasure) { treasure.BoundState = BoundState::Bound; });
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::UnfixFaBao(int index, ResultCallBack callback) {
    MsgUnfixFaBao msg;
    msg.Index = index;
    Send(msg, [callback](MsgUnfixFaBao& r) {
        if (Succeeded(r.Result))
            EditFaBao(r.Index, [](FaBaoData& treasure) { treasure.BoundState = BoundState::Bound; });
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ClickNewFaBao(int index, ResultCallBack callback) {
    MsgClickNewFaBao msg;
    msg.Index = index;
    Send(msg, [callback](MsgClickNewFaBao& r) {
        if (Succeeded(r.Result)) EditFaBao(r.Index, [](FaBaoData& treasure) { treasure.NewItem = false; });
        Answer(callback, r.Result);
    });
}

// Works like LockEquip: the stored treasure decides the new state, and the flag is valid only with
// a successful result.
void ProtocolMgr::LockFaBao(int index, CallBack<Result, bool> callback) {
    MsgLockFaBao msg;
    msg.Index = index;
    Send(msg, [callback](MsgLockFaBao& r) {
        bool locked = true;
        if (Succeeded(r.Result))
            EditFaBao(r.Index, [&locked](FaBaoData& treasure) { locked = treasure.LockState = !treasure.LockState; });
        Answer(callback, r.Result, locked);
    });
}

// Uses up the items, then applies the one effect named in the item's row: energy, satiety or
// granted items. The callback gets an item map only for the granting effect. For other effects and
// for failures the optional stays empty, so an empty optional alone does not mean failure.
void ProtocolMgr::UseItem(int useItemID, int useCount, ItemsCallBack callback) {
    MsgUseItem msg;
    msg.UseItemID = useItemID;
    msg.UseCount = useCount;
    Send(msg, [callback, useItemID, useCount](MsgUseItem& r) {
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) {
            const ItemCfg& item = ItemRow(useItemID);
            const int effect = item.UseEffect;
            // The parameter is a number only for the effects that use one.
            const bool usesNumber = effect == kUseEffectAddJingLi || effect == kUseEffectReduceBaoShiDu;
            // Scales with the number used: a parameter of 20 and 3 items give 60. Other effects
            // keep 0 and their parameter is not parsed, since it may not be a number.
            const int amount = usesNumber ? useCount * request::FirstNumber(item.UseParameter) : 0;
            DataSvc& store = Store();
            store.ReduceItem(useItemID, useCount);
            if (effect == kUseEffectAddJingLi) store.AddEnergy(amount);
            if (effect == kUseEffectReduceBaoShiDu) store.ReduceBaoShiDu(amount);
            if (effect == kUseEffectGetItem) granted = store.AddItemList(r.ItemList.value_or(ItemList{}));
        }
        if (IsFailed(r.Result)) request::LogError("使用道具", "使用道具ID： " + std::to_string(useItemID));
        Answer(callback, r.Result, granted);
    });
}
