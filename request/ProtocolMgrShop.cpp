// The merchants' goods, selling, and guarding and robbing the shop floors.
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

// Sends the requests for trading goods and for guarding and robbing shop floors, and mirrors
// successful ones in the store. A sale is priced here from the item table, while bought goods and
// awards are taken from the reply. Guarding and robbing share one stored record: handlers take a
// copy from GuardRecord, edit it and must store it back, or the change is lost. RobShop opens a
// robbery and RobShopGameOver closes it, as GuardShop and GetGuardAward do for a guard.
constexpr int kSpiritStone = 10010001;   // what the merchants pay in
constexpr int kContribution = 10000011;  // the shop contribution selling earns

// Throws for an item without a row, so a sale containing one is not booked in part: SaleProceeds
// finishes before SellItem adds anything.
const ItemCfg& SoldItem(int itemID) {
    const ItemCfg* row = request::Tables().GetItemCfg(itemID);
    if (row == nullptr) throw std::out_of_range("获取 ItemCfg 信息报错: " + std::to_string(itemID));
    return *row;
}

// Spirit stones and contribution for the goods on the shop's tray: plain items by count, pieces by number.
ProtocolMgr::ItemMap SaleProceeds(const ProtocolMgr::ItemMap& itemDic, const ProtocolMgr::EquipMap& equipDic) {
    int stones = 0;
    int contribution = 0;
    // Both kinds of goods are priced by the same rule. With a row worth 10 stones and 2
    // contribution, 3 plain items and 2 numbered pieces give 30 + 20 = 50 stones and 6 + 4 = 10
    // contribution.
    const auto add = [&](int itemID, int count) {
        const ItemCfg& row = SoldItem(itemID);
        stones += row.SellNum * count;
        contribution += row.ShangDianGongXian * count;
    };
    for (const auto& [item, count] : itemDic) add(item, count);
    // The numbers of the pieces do not affect the price; only how many there are counts.
    for (const auto& [item, pieces] : equipDic) add(item, static_cast<int>(pieces.size()));
    // Both keys are present even when their sum is 0, so SellItem finds each of them.
    return {{kContribution, contribution}, {kSpiritStone, stones}};
}

// A copy of the guard and robbery record to change and store back.
ShangDianData GuardRecord() {
    // With no record held, the caller starts from a default one instead of a null pointer.
    const ShangDianData* held = Store().GetShangDianData();
    return held ? *held : ShangDianData{};
}

}  // namespace

void ProtocolMgr::GetShangDianData(ResultCallBack callback) {
    Send(MsgGetShangDianData{}, [callback](MsgGetShangDianData& r) {
        if (Succeeded(r.Result)) Store().SetShangDianData(r.ShangDianData.value_or(ShangDianData{}));
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetShopSellData(BuildingType shopType, int shopFloor,
                                  CallBack<Result, std::optional<ShopSellData>> callback) {
    MsgGetShopSellData msg;
    msg.ShopType = shopType;
    msg.ShopFloor = shopFloor;
    Send(msg, [callback](MsgGetShopSellData& r) {
        // A reply without goods leaves the stored offer as it is. The callback gets the optional
        // unchanged and has to handle an empty one.
        if (Succeeded(r.Result) && r.ShopSellData) Store().SetShopSellData(*r.ShopSellData);
        Answer(callback, r.Result, r.ShopSellData);
    });
}

void ProtocolMgr::SellItem(const ItemMap& itemDic, const EquipMap& equipDic, CallBack<Result, ItemMap> callback) {
    MsgSellItem msg;
    msg.SellPropDic = itemDic;
    msg.SellEquipDic = equipDic;
    Send(msg, [callback, itemDic, equipDic](MsgSellItem& r) {
        ItemMap proceeds;
        if (Succeeded(r.Result)) {
            // Priced from the goods captured with the request, since the proceeds are not read
            // from the reply. On failure the map handed to the callback stays empty.
            proceeds = SaleProceeds(itemDic, equipDic);
            Store().AddItemNum(kSpiritStone, proceeds[kSpiritStone]);
            Store().AddItemNum(kContribution, proceeds[kContribution]);
        }
        Answer(callback, r.Result, proceeds);
    });
}

void ProtocolMgr::BuyShopItem(const ShopSellData& shopSellData, const ShopRandomCfg& randomCfg, int buyCount,
                              ItemsCallBack callback) {
    MsgBuyShopItem msg;
    msg.ShopType = shopSellData.ShopType;
    msg.ShopFloor = shopSellData.ShopFloor;
    msg.ShopIndex = randomCfg.Index;
    msg.BuyCount = buyCount;
    // Parsed before sending, so the handler holds its own price and does not depend on `randomCfg`
    // still existing when the reply arrives.
    const auto price = request::Pairs(randomCfg.Price);
    Send(msg, [callback, shopSellData, offer = randomCfg.Index, price, buyCount](MsgBuyShopItem& r) {
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            const ShopSellData* held = store.GetShopSellData(shopSellData.ShopType, shopSellData.ShopFloor);
            // Prefers the stored offer, which may have changed since the request was sent. The
            // caller's copy serves only when the store has none.
            ShopSellData bought = held ? *held : shopSellData;
            // Both counters rise by the amount bought, and an offer not bought before starts from
            // 0: buying 4 and then 2 leaves 6.
            bought.CurrentShopItemDic[offer] += buyCount;
            bought.ShopItemDic[offer] += buyCount;
            store.SetShopSellData(bought);
            // The advert stall gives its goods for watching, not for a price.
            if (bought.ShopType != BuildingType::Role_BS_AD && !price.empty())
                store.ReduceItem(price.front().first, buyCount * price.front().second);
            // Goods are added after the price is paid. Only the first pair of the price is
            // charged, so 4 pieces at 50 cost 200 of that one item.
            granted = store.AddItemList(r.ItemList.value_or(ItemList{}));
        }
        Answer(callback, r.Result, granted);
    });
}

void ProtocolMgr::GuardShop(int shopFloor, const CharacterBattleItem& characterBattleItem, ResultCallBack callback) {
    MsgGuardShop msg;
    msg.ShopFloor = shopFloor;
    msg.CharacterBattleItem = characterBattleItem;
    Send(msg, [callback, shopFloor, characterBattleItem](MsgGuardShop& r) {
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            const CharacterData& character = request::Character();
            // The caller supplies the battle gear; the identity, level and name are filled in from
            // the current character on a copy. The request was sent with the caller's version.
            CharacterBattleItem guard = characterBattleItem;
            guard.CharacterId = character.CharacterId;
            guard.Level = character.Level;
            guard.Name = character.Name;
            ShangDianData shop = GuardRecord();
            shop.GuardFloor = shopFloor;
            // A guard uses up one try when it starts, and its count of repelled robbers begins at
            // 0.
            --shop.CanGuardCount;
            shop.RepelCount = 0;
            shop.GuardShopType = GuardShopType::GuardShop;
            shop.CharacterBattleItem = guard;
            store.SetShangDianData(shop);
        } else {
            request::LogError("守卫商店", "");
        }
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetGuardAward(ItemsCallBack callback) {
    Send(MsgGetGuardAward{}, [callback](MsgGetGuardAward& r) {
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            ShangDianData shop = GuardRecord();
            shop.CharacterBattleItem.reset();
            // -1 stands for no floor. It is reset together with the guard, the count and the type,
            // so the record does not describe a half-ended guard.
            shop.GuardFloor = -1;
            shop.RepelCount = 0;
            shop.GuardShopType = GuardShopType::NotGuardShop;
            store.SetShangDianData(shop);
            granted = store.AddItemList(r.ItemList.value_or(ItemList{}));
        }
        Answer(callback, r.Result, granted);
    });
}

void ProtocolMgr::RobShop(int shopFloor, BuildingType shopType,
                          CallBack<Result, std::optional<CharacterBattleItem>> callback) {
    MsgRobShop msg;
    msg.ShopFloor = shopFloor;
    msg.ShopType = shopType;
    // A guard decoded without equipment or treasure lists holds empty ones already.
    Send(msg, [callback, shopFloor, shopType](MsgRobShop& r) {
        if (Succeeded(r.Result)) {
            ShangDianData shop = GuardRecord();
            // The try is spent when the robbery starts, whatever the battle's outcome. The floor
            // is noted until RobShopGameOver sets it back to -1.
            --shop.RodCount;
            shop.RobShopFloor = shopFloor;
            shop.RobShopType = shopType;
            Store().SetShangDianData(shop);
        } else {
            request::LogError("抢劫商店", request::kProtocolError);
        }
        Answer(callback, r.Result, r.CharacterBattleItem);
    });
}

// Reports the battle's outcome. After a success the callback gets a map even for a lost battle,
// just an empty one; an empty optional means the request itself failed.
void ProtocolMgr::RobShopGameOver(bool battleResult, ItemsCallBack callback) {
    MsgRobShopGameOver msg;
    msg.BattleResule = battleResult;
    Send(msg, [callback, battleResult](MsgRobShopGameOver& r) {
        std::optional<ItemMap> granted;
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            ShangDianData shop = GuardRecord();
            granted = ItemMap{};
            if (battleResult) {
                // Only won robberies count here, whereas RobShop lowers RodCount for lost ones
                // too.
                ++shop.CurrentRodCount;
                granted = store.AddItemList(r.ItemList.value_or(ItemList{}));
            }
            // Cleared after a win and a loss alike, as the robbery is over either way.
            shop.RobShopFloor = -1;
            store.SetShangDianData(shop);
        } else {
            request::LogError("抢劫商店战斗结束报错", request::kProtocolError);
        }
        Answer(callback, r.Result, granted);
    });
}
