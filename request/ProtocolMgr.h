#pragma once
// One operation per request the client can make. Each sends its message,
// makes itself the one listener of the reply kind and, when the reply comes
// (main thread, a later frame), applies a successful reply to the player
// store and calls the callback with the result and a payload. Callers pass
// plain values and get plain values back, never messages.
//
// A callback runs only when a reply arrives: a lost reply or a closed line
// never calls back. A second call of an operation before its reply takes
// over the callback, and every later reply of that kind goes to the newest.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "net/proto/Records.h"

struct ShopRandomCfg;

class ProtocolMgr {
public:
    /// Item id → count: what a request pays or a reply grants.
    using ItemMap = std::map<int, int>;
    /// Equipment pieces by item id, as the forge's and the shop's trays hold them.
    using EquipMap = std::map<int, std::vector<NetWork::EquipData>>;
    template <class... Payload>
    using CallBack = std::function<void(Payload...)>;
    using ResultCallBack = CallBack<NetWork::Result>;
    /// A result and the items it granted; none where the operation names none.
    using ItemsCallBack = CallBack<NetWork::Result, std::optional<ItemMap>>;

    /// Where replies that fail in a way the player cannot act on are written down: the in-game error log,
    /// handed down at start (main thread).
    using ErrorLog = std::function<void(const std::string& function, const std::string& condition)>;

    ProtocolMgr() = delete;

    static void SetErrorLog(ErrorLog log);

    // ----- account and the first load -----
    static void SocketTest();
    static void Register(NetWork::RegisterType registerType, const std::string& userName, const std::string& password,
                         const std::string& code, CallBack<NetWork::RegisterResult, std::string> callback);
    static void Login(NetWork::LoginType loginType, const std::string& userName, const std::string& password,
                      CallBack<NetWork::LoginResult, std::string> callback);
    /// The token login of a reconnect (the connection's TokenLogin): logs "重新连接成功" once it succeeds.
    static void ReLogin(const std::string& userName, const std::string& token);
    static void CheckName(const std::string& characterName, CallBack<bool> callback);
    static void CreateCharacter(const std::string& characterName, bool sex, int lihui, CallBack<bool> callback);
    static void GetItemData(ResultCallBack callback);
    static void GetEquipData(ResultCallBack callback);
    static void GetFaBaoData(ResultCallBack callback);
    static void GetTaskCollectData(CallBack<std::optional<NetWork::TaskCollectData>> callback);

    // ----- estate: plots, scenes, hand-ins, alchemy -----
    static void GetPlotData(NetWork::BaseResType baseResType, CallBack<bool> callback);
    static void UnLockPlot(NetWork::BaseResType baseResType, ResultCallBack callback);
    static void UnLockConsumePlot(NetWork::BaseResType baseResType, const ItemMap& addItemList,
                                  ResultCallBack callback);
    static void ChangeStayScene(NetWork::StayScene stayScene, CallBack<NetWork::Result, engine::Vec2> callback);
    static void AddResItem(const ItemMap& itemDatas, ResultCallBack callback);
    static void GetPeiFang(CallBack<NetWork::Result, std::map<NetWork::DanYaoType, std::vector<int>>> callback);
    static void LianDan(int peiFangID, int lianDanNum, CallBack<NetWork::Result, ItemMap> callback);

    // ----- sect, bounty board, cultivation, main tasks -----
    static void GetZongMenMessage(CallBack<std::optional<NetWork::ZongMenMessageData>> callback);
    static void GetChengJiuAward(NetWork::TaskType taskType, ResultCallBack callback);
    static void UpZhiWuLevel(ResultCallBack callback);
    static void GetXuanShangTaiData(CallBack<std::optional<NetWork::XuanShangTaiData>> callback);
    static void GetXuanShangTask(int index, ResultCallBack callback);
    static void XuanShangSubmitItem(int index, ResultCallBack callback);
    static void FinishTask(int index, CallBack<NetWork::Result, std::map<int, NetWork::XuanShangTask>> callback);
    static void UseXiuWeiDan(int itemID, ResultCallBack callback);
    static void DuJie(const ItemMap& duJieDan, CallBack<NetWork::DuJieResult> callback);
    static void GetMainTaskData(ResultCallBack callback);
    static void GetMainTask(int mainTaskID, ResultCallBack callback);
    static void FinishMainTask(int mainTaskID, ResultCallBack callback);
    static void GetNextMainTask(int mainTaskID, ResultCallBack callback);

    // ----- developer commands, adverts, codes -----
    static void GMGetItem(const ItemMap& itemDatas, ResultCallBack callback);
    static void GMUpLevel(ResultCallBack callback);
    static void GMUpZhiWu(ResultCallBack callback);
    static void GMGetFaBao(const ItemMap& itemDatas, ResultCallBack callback);
    static void ShowAD(const ItemMap& itemDatas, ResultCallBack callback);
    static void DuiHuanCDK(const std::string& cdkID,
                           CallBack<NetWork::CDKResult, std::string, std::optional<ItemMap>> callback);

    // ----- battles, abyss caves, dungeons and their loadout plans -----
    /// Sends nothing and never calls back when randomID is empty.
    static void MonsterDrop(const std::string& randomID, CallBack<ItemMap> callback);
    static void KuangShiDrop(int resourceID, int positionID, CallBack<ItemMap> callback);
    /// Reports a battle's end; the answer carries the server's verdict and
    /// the items it credited (what the result window may show).
    using BattleOverCallBack = CallBack<NetWork::Result, bool, ItemMap>;
    static void BattleGameOver(bool result, int mapID, const ItemMap& itemDatas, BattleOverCallBack callback);
    static void ChallengeShenYuan(int mapID, ResultCallBack callback);
    static void GetMapData(ResultCallBack callback);
    static void GetFuBenData(const std::string& fubenID, ResultCallBack callback);
    static void ChallengeFuBen(const std::string& fubenID, int hardLevel, ResultCallBack callback);
    static void AddFuBenFangAn(const std::string& fubenID, int hardLevel, ResultCallBack callback);
    static void DressFuBenEquip(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                ResultCallBack callback);
    static void ChangeFuBenEquip(int index, int newIndex, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                 ResultCallBack callback);
    static void MsgUnfixFuBenEquip(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                   ResultCallBack callback);
    static void DressFuBenFaBao(int index, int position, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                ResultCallBack callback);
    static void ChangeFuBenFaBao(int index, int newIndex, int position, const std::string& fubenID, int hardLevel,
                                 int fangAnIndex, ResultCallBack callback);
    static void UnfixFuBenFaBao(int index, const std::string& fubenID, int hardLevel, int fangAnIndex,
                                ResultCallBack callback);

    // ----- equipment, treasures, bag -----
    static void DressEquip(int index, ResultCallBack callback);
    static void ChangeEquip(int index, int newIndex, ResultCallBack callback);
    static void UnfixEquip(int index, ResultCallBack callback);
    static void ClickNewEquip(int index, ResultCallBack callback);
    /// Calls back with the new lock state; true on failure.
    static void LockEquip(int index, CallBack<NetWork::Result, bool> callback);
    static void ResolveEquip(const EquipMap& equipDic, CallBack<NetWork::Result, ItemMap> callback);
    /// Calls back with item id → pieces forged; empty on failure.
    static void DuanZaoEquip(const ItemMap& equipDic, CallBack<NetWork::Result, ItemMap> callback);
    static void UpEquipLevel(int index, const ItemMap& consumeDic, ResultCallBack callback);
    static void UnlockQianKunDai(int useItemID, int useCount, ItemsCallBack callback);
    static void DressFaBao(int index, int position, ResultCallBack callback);
    static void ChangeFaBao(int index, int newIndex, int position, ResultCallBack callback);
    static void UnfixFaBao(int index, ResultCallBack callback);
    static void ClickNewFaBao(int index, ResultCallBack callback);
    /// Calls back with the new lock state; true on failure.
    static void LockFaBao(int index, CallBack<NetWork::Result, bool> callback);
    /// The items map is set only for an item that grants items.
    static void UseItem(int useItemID, int useCount, ItemsCallBack callback);

    // ----- shops: trading, guarding, robbing -----
    static void GetShangDianData(ResultCallBack callback);
    static void GetShopSellData(NetWork::BuildingType shopType, int shopFloor,
                                CallBack<NetWork::Result, std::optional<NetWork::ShopSellData>> callback);
    /// Calls back with {10000011: contribution, 10010001: stones}; empty on failure.
    static void SellItem(const ItemMap& itemDic, const EquipMap& equipDic, CallBack<NetWork::Result, ItemMap> callback);
    static void BuyShopItem(const NetWork::ShopSellData& shopSellData, const ShopRandomCfg& randomCfg, int buyCount,
                            ItemsCallBack callback);
    static void GuardShop(int shopFloor, const NetWork::CharacterBattleItem& characterBattleItem,
                          ResultCallBack callback);
    static void GetGuardAward(ItemsCallBack callback);
    static void RobShop(int shopFloor, NetWork::BuildingType shopType,
                        CallBack<NetWork::Result, std::optional<NetWork::CharacterBattleItem>> callback);
    /// Won: the items granted; lost: an empty map; failed: none.
    static void RobShopGameOver(bool battleResult, ItemsCallBack callback);

    // ----- dice game -----
    static void BoBingPePei(int roomLevel, const NetWork::ItemList& itemList, const std::string& name,
                            ResultCallBack callback);
    static void BoBingEnterRoom(ResultCallBack callback);
    /// Listens for the server's room pushes (sends nothing): each stores the room, then runs refreshRoom.
    static void BoBingStartGame(CallBack<> refreshRoom);
};
