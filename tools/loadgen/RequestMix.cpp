#include "tools/loadgen/RequestMix.h"

#include <iterator>
#include <map>

#include "net/proto/Messages.h"

namespace loadgen {

namespace {

using namespace NetWork;

template <class M>
std::unique_ptr<MsgBase> Bare(const ClientIdentity&, std::uint64_t) {
    return std::make_unique<M>();
}

// The three plot kinds in turn.
std::unique_ptr<MsgBase> PlotRequest(const ClientIdentity&, std::uint64_t nth) {
    auto request = std::make_unique<MsgGetPlotData>();
    constexpr BaseResType kinds[] = {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan};
    request->BaseResType = kinds[nth % std::size(kinds)];
    return request;
}

// Back and forth between the estate and the sect, so every change is stored.
std::unique_ptr<MsgBase> StaySceneRequest(const ClientIdentity&, std::uint64_t nth) {
    auto request = std::make_unique<MsgChangeStayScene>();
    request->StayScene = nth % 2 == 0 ? StayScene::DongFu : StayScene::ZongMen;
    return request;
}

bool Answered(const MsgBase&) { return true; }

template <class M>
bool Succeeded(const MsgBase& reply) {
    return static_cast<const M&>(reply).Result == Result::Success;
}

bool HasPlot(const MsgBase& reply) { return static_cast<const MsgGetPlotData&>(reply).PlotData.has_value(); }

// What the features mode plays of the shipped content.
constexpr int kSpiritStones = 10010001;
constexpr int kIron = 10050001;  // forging's material and the first cave's ore
constexpr int kHerb = 10030001;  // sellable, a plain count
constexpr int kSwordRow = 1;     // DuanZaoEquipCfg: a level-1 sword for 3 iron and 100 stones, open to a new character
constexpr int kFirstCave = 10101;  // abyss area 1, floor 1, open to a new character; won by 5 kills (goal 3_5)
constexpr int kCaveKills = 5;
constexpr const char* kCaveDrop = "DROP_SY";  // the DropID of every cage of that map
constexpr int kCaveVein = 5001;               // its MapResource; vein 1 gives 2 or 3 iron
// The map's Award (100 stones, 2 iron) and the least the vein gives: a claim the server never clips.
const std::map<int, int> kCaveClaim = {{kSpiritStones, 100}, {kIron, 4}};

struct Offer {
    BuildingType Stall;
    int Index;  // ShopRandomCfg
};
// Every floor-1 offer paid in spirit stones without a lifetime limit: 48 units a character a day together.
constexpr Offer kOffers[] = {
    {BuildingType::Role_BS_ZiYuan, 1}, {BuildingType::Role_BS_ZiYuan, 2},   {BuildingType::Role_BS_ZiYuan, 3},
    {BuildingType::Role_BS_ZiYuan, 4}, {BuildingType::Role_BS_DaoJu, 5},    {BuildingType::Role_BS_DaoJu, 6},
    {BuildingType::Role_BS_DaoJu, 7},  {BuildingType::Role_BS_CaiLiao, 10}, {BuildingType::Role_BS_CaiLiao, 11},
};
constexpr BuildingType kOfferStalls[] = {BuildingType::Role_BS_ZiYuan, BuildingType::Role_BS_DaoJu,
                                         BuildingType::Role_BS_CaiLiao};

// A request that is the same every time: a message of kind M as fill leaves it.
template <class M, void (*Fill)(M&)>
std::unique_ptr<MsgBase> Fixed(const ClientIdentity&, std::uint64_t) {
    auto request = std::make_unique<M>();
    Fill(*request);
    return request;
}

// Enough for every forge, buy and sale of a long run (a developer grant: the server runs with --dev).
void Grant(MsgGMGetItem& m) { m.ItemDic = {{kSpiritStones, 100'000}, {kIron, 1'000}, {kHerb, 1'000}}; }
void Forge(MsgDuanZaoEquip& m) { m.DuanZaoEquipDic = {{kSwordRow, 1}}; }
void Sell(MsgSellItem& m) { m.SellPropDic = {{kHerb, 1}}; }
void Challenge(MsgChallengeShenYuan& m) { m.MapID = kFirstCave; }
void Kill(MsgMonsterDrop& m) { m.RandomID = kCaveDrop; }
void Mine(MsgKuangShiDrop& m) {
    m.ResourceID = kCaveVein;
    m.PositionID = 1;
}
void Win(MsgBattleGameOver& m) {
    m.MapID = kFirstCave;
    m.GameResult = true;
    m.ItemDic = kCaveClaim;
}

// The offers of a stall are drawn when its floor is first fetched: one fetch per stall the buys use.
std::unique_ptr<MsgBase> OffersRequest(const ClientIdentity&, std::uint64_t nth) {
    auto request = std::make_unique<MsgGetShopSellData>();
    request->ShopType = kOfferStalls[nth % std::size(kOfferStalls)];
    request->ShopFloor = 1;
    return request;
}

// One unit of each offer in turn, so a client's buys spread over the daily allowances.
std::unique_ptr<MsgBase> BuyRequest(const ClientIdentity&, std::uint64_t nth) {
    const Offer& offer = kOffers[nth % std::size(kOffers)];
    auto request = std::make_unique<MsgBuyShopItem>();
    request->ShopType = offer.Stall;
    request->ShopFloor = 1;
    request->ShopIndex = offer.Index;
    request->BuyCount = 1;
    return request;
}

bool GotOre(const MsgBase& reply) { return !static_cast<const MsgKuangShiDrop&>(reply).DropItemDic.empty(); }

// The server believed the win: the report's kills and time passed its checks.
bool WinAccepted(const MsgBase& reply) {
    const auto& over = static_cast<const MsgBattleGameOver&>(reply);
    return over.Result == Result::Success && over.GameResult;
}

const RequestKind kPing{"ping", 1, &Bare<MsgPing>, &Answered};

// What a player's client loads after logging in, and its one frequent write.
const std::vector<RequestKind> kLoads = {
    {"item", 1, &Bare<MsgGetItemData>, &Succeeded<MsgGetItemData>},
    {"equip", 1, &Bare<MsgGetEquipData>, &Succeeded<MsgGetEquipData>},
    {"fabao", 1, &Bare<MsgGetFaBaoData>, &Succeeded<MsgGetFaBaoData>},
    {"shangdian", 1, &Bare<MsgGetShangDianData>, &Succeeded<MsgGetShangDianData>},
    {"plot", 1, &PlotRequest, &HasPlot},
    {"maintask", 1, &Bare<MsgGetMainTaskData>, &Succeeded<MsgGetMainTaskData>},
    {"taskcollect", 1, &Bare<MsgGetTaskCollectData>, &Answered},
    {"stayscene", 1, &StaySceneRequest, &Succeeded<MsgChangeStayScene>, true},
    kPing,
};

// A player's feature requests; the battle is a chain: challenge, a drop per kill, the vein's ore, the report.
const std::vector<RequestKind> kFeatures = {
    {.Name = "forge",
     .Weight = 2,
     .Make = &Fixed<MsgDuanZaoEquip, Forge>,
     .Succeeded = &Succeeded<MsgDuanZaoEquip>,
     .Writes = true},
    {.Name = "buy", .Weight = 2, .Make = &BuyRequest, .Succeeded = &Succeeded<MsgBuyShopItem>, .Writes = true},
    {.Name = "sell",
     .Weight = 2,
     .Make = &Fixed<MsgSellItem, Sell>,
     .Succeeded = &Succeeded<MsgSellItem>,
     .Writes = true},
    {.Name = "challenge",
     .Weight = 1,
     .Make = &Fixed<MsgChallengeShenYuan, Challenge>,
     .Succeeded = &Succeeded<MsgChallengeShenYuan>,
     .Writes = true},
    // The reply is the same empty map for a counted kill with nothing rolled and for a refused one.
    {.Name = "kill",
     .Weight = kCaveKills,
     .Make = &Fixed<MsgMonsterDrop, Kill>,
     .Succeeded = &Answered,
     .Writes = true,
     .Continues = true},
    {.Name = "ore",
     .Weight = 1,
     .Make = &Fixed<MsgKuangShiDrop, Mine>,
     .Succeeded = &GotOre,
     .Writes = true,
     .Continues = true},
    {.Name = "report",
     .Weight = 1,
     .Make = &Fixed<MsgBattleGameOver, Win>,
     .Succeeded = &WinAccepted,
     .Writes = true,
     .Continues = true},
};

const std::vector<RequestKind> kFeaturesPrepare = {
    {.Name = "grant", .Weight = 1, .Make = &Fixed<MsgGMGetItem, Grant>, .Succeeded = &Succeeded<MsgGMGetItem>},
    {.Name = "offers",
     .Weight = static_cast<int>(std::size(kOfferStalls)),
     .Make = &OffersRequest,
     .Succeeded = &Succeeded<MsgGetShopSellData>},
};

}  // namespace

const std::vector<LoadMode>& LoadModes() {
    static const std::vector<LoadMode> modes = {
        {"ping", false, false, {kPing}},
        {"login", true, false, {kPing}},
        {"loads", true, true, kLoads},
        {"features", true, true, kFeatures, kFeaturesPrepare},
    };
    return modes;
}

const LoadMode* FindLoadMode(std::string_view name) {
    for (const LoadMode& mode : LoadModes())
        if (mode.Name == name) return &mode;
    return nullptr;
}

std::vector<int> MixWeights(const LoadMode& mode) {
    std::vector<int> weights;
    for (const RequestKind& kind : mode.Mix) weights.push_back(kind.Weight);
    return weights;
}

std::vector<bool> MixContinues(const LoadMode& mode) {
    std::vector<bool> continues;
    for (const RequestKind& kind : mode.Mix) continues.push_back(kind.Continues);
    return continues;
}

}  // namespace loadgen
