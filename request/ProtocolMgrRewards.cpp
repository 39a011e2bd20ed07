// Developer commands, the reward of a watched advert and redeem codes.
#include <algorithm>
#include <stdexcept>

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

// ⌈value × percent / 100⌉ for a non-negative value, in whole numbers so no rounding creeps in.
int CeilPercent(int value, int percent) { return (std::max(value, 0) * percent + 99) / 100; }

// What an advert gives: 5 % of the level's most energy, never above it, and it
// takes 10 % of the level's satiety, never below 0.
struct AdvertGain {
    int energy;
    // Held as a positive amount, ready to be passed to ReduceBaoShiDu.
    int satietyLoss;
};

// Works out the gain from the character as it is now, without changing anything, so it must be
// called before the reward is applied.
AdvertGain AdvertGainFor(const CharacterData& character) {
    const int maxEnergy = request::Tables().GetCharacterAttributeCfg(character.Level).Energy;
    const XiuLianCfg* level = request::Tables().GetXiuLianCfg(character.Level);
    if (level == nullptr) throw std::out_of_range("获取 XiuLianCfg 信息报错");
    int energy = CeilPercent(maxEnergy, 5);
    // Cuts the gain to the room left. With a maximum of 110 the 5 % is 5.5, rounded up to 6; at
    // 107 energy only 3 are given. A character already above the maximum gets 0, not a negative
    // gain.
    if (character.Energy + energy > maxEnergy) energy = std::max(maxEnergy - character.Energy, 0);
    // Takes no more than the character has: a level value of 95 gives 10 after rounding up, but
    // with 7 left the loss is 7.
    const int satietyLoss = std::min(CeilPercent(level->BaoShiDu, 10), std::max(character.BaoShiDu, 0));
    return {energy, satietyLoss};
}

}  // namespace

void ProtocolMgr::GMGetItem(const ItemMap& itemDatas, ResultCallBack callback) {
    MsgGMGetItem msg;
    msg.ItemDic = itemDatas;
    Send(msg, [callback, itemDatas](MsgGMGetItem& r) {
        if (Succeeded(r.Result))
            for (const auto& [item, count] : itemDatas) Store().AddItemNum(item, count);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GMUpLevel(ResultCallBack callback) { SendForResult(MsgGMUpLevel{}, std::move(callback)); }

void ProtocolMgr::GMUpZhiWu(ResultCallBack callback) { SendForResult(MsgGMUpZhiWu{}, std::move(callback)); }

// Unlike GMGetItem, which books the requested counts, the treasures are taken from the reply,
// because the store needs a full record for each one and the request holds only item counts.
void ProtocolMgr::GMGetFaBao(const ItemMap& itemDatas, ResultCallBack callback) {
    MsgGMAddFaBao msg;
    msg.ItemDic = itemDatas;
    Send(msg, [callback](MsgGMAddFaBao& r) {
        if (Succeeded(r.Result))
            for (const FaBaoData& treasure : r.FaBaoDataList) Store().AddFaBaoData(treasure);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::ShowAD(const ItemMap& itemDatas, ResultCallBack callback) {
    MsgShowAD msg;
    msg.ItemDic = itemDatas;
    Send(msg, [callback, itemDatas](MsgShowAD& r) {
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            // The gain is fixed before the items are added, so it rests on the character's state
            // before the reward. A missing level row also throws here, before the store has
            // changed.
            const AdvertGain gain = AdvertGainFor(request::Character());
            for (const auto& [item, count] : itemDatas) store.AddItemNum(item, count);
            store.AddEnergy(gain.energy);
            store.ReduceBaoShiDu(gain.satietyLoss);
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::DuiHuanCDK(const std::string& cdkID,
                             CallBack<CDKResult, std::string, std::optional<ItemMap>> callback) {
    MsgDuiHuanCDK msg;
    msg.CDKCode = cdkID;
    Send(msg, [callback](MsgDuiHuanCDK& r) {
        // Stays empty unless the code is accepted. An accepted code whose reply has no list still
        // goes through AddItemList, with an empty list.
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) granted = Store().AddItemList(r.ItemList.value_or(ItemList{}));
        // The tip is passed on for failures too, as an empty string if the server sent none.
        Answer(callback, r.Result, r.ResultTip.value_or(""), granted);
    });
}
