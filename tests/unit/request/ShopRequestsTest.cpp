// Shops: the merchants' goods, selling, guarding and robbing, with the free advert stall.
#include "tables/ShopTaskCfgs.h"
#include "tests/unit/request/RequestBench.h"

using namespace NetWork;
using namespace request_test;
using nlohmann::json;

namespace {

// The same floor is put in the store and passed to the purchase, so the shop type and floor that
// find it agree on both sides.
ShopSellData Floor(BuildingType shop) {
    ShopSellData floor;
    floor.ShopType = shop;
    floor.ShopFloor = 1;
    // Index 3 starts at 1 rather than 0, so a purchase that adds to the count can be told from one
    // that overwrites it.
    floor.ShopItemDic = {{3, 1}};
    return floor;
}

ShopRandomCfg Offer() {
    ShopRandomCfg offer;
    offer.Index = 3;
    // A price is an item id and an amount joined by an underscore: here 25 of item 10010001 for
    // each piece, so buying 2 costs 50.
    offer.Price = "10010001_25";
    return offer;
}

// The pointer is dereferenced unchecked, so the store must already hold shop data. The result is
// const; a row that needs another starting state copies it, edits the copy and sets it back.
const ShangDianData& Guard(DataSvc& s) { return *s.GetShangDianData(); }

// A row holds its name, the store preparation, the call, the fields expected in the request, the
// peer's reply, the text the callback records, and the store checks. Most rows add the text
// recorded on failure, and some the messages that go with it. Recorded texts begin with the
// Result, 0 or 1.
const std::vector<RequestRow> kShopRows = {
    {"GetShangDianData",
     {},
     [](const Recorder& r) { ProtocolMgr::GetShangDianData(r); },
     {},
     {{"Result", 0}, {"ShangDianData", {{"CanGuardCount", 9}, {"GuardFloor", 2}}}},
     "0",
     [](DataSvc& s) {
         EXPECT_EQ(Guard(s).CanGuardCount, 9);
         EXPECT_EQ(Guard(s).GuardFloor, 2);
     },
     "1"},
    {"GetShopSellData",
     {},
     [](const Recorder& r) { ProtocolMgr::GetShopSellData(BuildingType::Role_BS_DaoJu, 1, r); },
     {{"ShopType", "Role_BS_DaoJu"}, {"ShopFloor", 1}},
     {{"Result", 0}, {"ShopSellData", {{"ShopType", "Role_BS_DaoJu"}, {"ShopFloor", 1}, {"ShopItemDic", {{"2", 5}}}}}},
     R"(0 {"CharacterID":0,"CurrentShopItemDic":{},"RefreshTimeDate":"0001-01-01T00:00:00","ShopFloor":1,"ShopItemDic":{"2":5},"ShopType":"Role_BS_DaoJu"})",
     [](DataSvc& s) { EXPECT_EQ(s.GetShopSellData(BuildingType::Role_BS_DaoJu, 1)->ShopItemDic.at(2), 5); },
     R"(1 {"CharacterID":0,"CurrentShopItemDic":{},"RefreshTimeDate":"0001-01-01T00:00:00","ShopFloor":1,"ShopItemDic":{"2":5},"ShopType":"Role_BS_DaoJu"})"},
    {"SellItem",
     {},
     [](const Recorder& r) {
         // One stack of 3 items and two pieces of equipment are sold together, so the gains must
         // sum both kinds: 30 + 100 = 130 of item 10010001 and 6 + 10 = 16 of item 10000011.
         ProtocolMgr::SellItem({{3001, 3}}, {{4001, {EquipData{}, EquipData{}}}}, r);
     },
     {{"SellPropDic", {{"3001", 3}}}},
     {{"Result", 0}},
     "0 {10000011:16,10010001:130}",
     [](DataSvc& s) {
         // The store starts with 500 of this item, so the sale gives 500 + 130 = 630.
         EXPECT_EQ(s.GetItemNum(10010001), 630) << "3 × 10 + 2 pieces × 50";
         EXPECT_EQ(s.GetItemNum(10000011), 16) << "3 × 2 + 2 pieces × 5";
     },
     "1 {}"},
    {"BuyShopItem_PaysTheFirstPriceAndCountsTheLimits",
     [](DataSvc& s) { s.SetShopSellData(Floor(BuildingType::Role_BS_DaoJu)); },
     [](const Recorder& r) { ProtocolMgr::BuyShopItem(Floor(BuildingType::Role_BS_DaoJu), Offer(), 2, r); },
     {{"ShopType", "Role_BS_DaoJu"}, {"ShopFloor", 1}, {"ShopIndex", 3}, {"BuyCount", 2}},
     {{"Result", 0}, {"ItemList", {{"Items", {{"3001", 2}}}}}},
     "0 {3001:2}",
     [](DataSvc& s) {
         const ShopSellData& floor = *s.GetShopSellData(BuildingType::Role_BS_DaoJu, 1);
         // Two counters move. This one goes from 1 to 1 + 2 = 3, while the current one had no
         // entry for index 3 and begins at the 2 just bought.
         EXPECT_EQ(floor.ShopItemDic.at(3), 3);
         EXPECT_EQ(floor.CurrentShopItemDic.at(3), 2);
         // Two pieces at 25 each take 50 from the starting 500.
         EXPECT_EQ(s.GetItemNum(10010001), 450);
         EXPECT_EQ(s.GetItemNum(3001), 2);
     },
     "1 none"},
    {"BuyShopItem_TheAdvertStallTakesNoPrice",
     [](DataSvc& s) { s.SetShopSellData(Floor(BuildingType::Role_BS_AD)); },
     [](const Recorder& r) { ProtocolMgr::BuyShopItem(Floor(BuildingType::Role_BS_AD), Offer(), 1, r); },
     {},
     {{"Result", 0}, {"ItemList", {{"Items", {{"3001", 1}}}}}},
     "0 {3001:1}",
     [](DataSvc& s) {
         // The offer carries the same price as in the row above, yet the 500 stay whole: the shop
         // type decides whether anything is paid.
         EXPECT_EQ(s.GetItemNum(10010001), 500);
         // The purchase is still counted, so a limit applies to free goods as well.
         EXPECT_EQ(s.GetShopSellData(BuildingType::Role_BS_AD, 1)->CurrentShopItemDic.at(3), 1);
     },
     "1 none"},
    {"GuardShop",
     {},
     [](const Recorder& r) {
         CharacterBattleItem fighter;
         // The caller supplies just the equipment. The id, level and name checked below are not
         // set here, so they must be filled in on the way to the store.
         fighter.EquipData = {EquipData{}};
         ProtocolMgr::GuardShop(4, fighter, r);
     },
     {{"ShopFloor", 4}},
     {{"Result", 0}},
     "0",
     [](DataSvc& s) {
         EXPECT_EQ(Guard(s).GuardFloor, 4);
         EXPECT_EQ(Guard(s).CanGuardCount, 2);
         EXPECT_EQ(Guard(s).GuardShopType, GuardShopType::GuardShop);
         const CharacterBattleItem& guard = *Guard(s).CharacterBattleItem;
         EXPECT_EQ(guard.CharacterId, 77);
         EXPECT_EQ(guard.Level, 10);
         EXPECT_EQ(guard.Name, "云游");
         EXPECT_EQ(guard.EquipData.size(), 1u);
     },
     "1",
     {"守卫商店", ""}},
    {"GetGuardAward",
     [](DataSvc& s) {
         ShangDianData shop = Guard(s);
         // These values all differ from the ones expected afterwards, so a claim that reset
         // nothing would fail the checks.
         shop.GuardFloor = 4;
         shop.RepelCount = 3;
         shop.GuardShopType = GuardShopType::GuardShop;
         s.SetShangDianData(shop);
     },
     [](const Recorder& r) { ProtocolMgr::GetGuardAward(r); },
     {},
     {{"Result", 0}, {"ItemList", {{"Items", {{"1001", 9}}}}}},
     "0 {1001:9}",
     [](DataSvc& s) {
         // A floor of -1 means that no floor is guarded.
         EXPECT_EQ(Guard(s).GuardFloor, -1);
         EXPECT_EQ(Guard(s).RepelCount, 0);
         EXPECT_EQ(Guard(s).GuardShopType, GuardShopType::NotGuardShop);
         // The 9 from the reply join the 100 already held.
         EXPECT_EQ(s.GetItemNum(1001), 109);
     },
     "1 none"},
    {"RobShop",
     {},
     [](const Recorder& r) { ProtocolMgr::RobShop(3, BuildingType::Role_BS_FaBao, r); },
     {{"ShopFloor", 3}, {"ShopType", "Role_BS_FaBao"}},
     {{"Result", 0}, {"CharacterBattleItem", {{"CharacterId", 12}, {"Level", 8}}}},
     R"(0 {"CharacterId":12,"EquipData":[],"FaBaoData":[],"Level":8})",
     [](DataSvc& s) {
         // RodCount rises when the robbery starts; CurrentRodCount is a separate counter that
         // rises when the fight is won.
         EXPECT_EQ(Guard(s).RodCount, 1);
         // The reply describes only the opponent, so the floor and shop type remembered here come
         // from the call's arguments.
         EXPECT_EQ(Guard(s).RobShopFloor, 3);
         EXPECT_EQ(Guard(s).RobShopType, BuildingType::Role_BS_FaBao);
     },
     R"(1 {"CharacterId":12,"EquipData":[],"FaBaoData":[],"Level":8})",
     {"抢劫商店", "网络协议错误"}},
    {"RobShopGameOver_Won",
     [](DataSvc& s) {
         ShangDianData shop = Guard(s);
         // A floor is under robbery before the result is reported, so the -1 below shows that it
         // was cleared.
         shop.RobShopFloor = 3;
         s.SetShangDianData(shop);
     },
     [](const Recorder& r) { ProtocolMgr::RobShopGameOver(true, r); },
     {{"BattleResule", true}},
     {{"Result", 0}, {"ItemList", {{"Items", {{"1002", 3}}}}}},
     "0 {1002:3}",
     [](DataSvc& s) {
         EXPECT_EQ(Guard(s).CurrentRodCount, 1);
         EXPECT_EQ(Guard(s).RobShopFloor, -1);
         // The 3 won items join the 10 already held.
         EXPECT_EQ(s.GetItemNum(1002), 13);
     },
     "1 none",
     {"抢劫商店战斗结束报错", "网络协议错误"}},
    {"RobShopGameOver_Lost",
     {},
     [](const Recorder& r) { ProtocolMgr::RobShopGameOver(false, r); },
     {{"BattleResule", false}},
     {{"Result", 0}, {"ItemList", {{"Items", {{"1002", 3}}}}}},
     "0 {}",
     [](DataSvc& s) {
         // The reply lists the same items as in the won row, but the false passed by the caller
         // keeps them out of both the callback text and the store, and no robbery is counted.
         EXPECT_EQ(Guard(s).CurrentRodCount, 0);
         EXPECT_EQ(s.GetItemNum(1002), 10) << "a lost fight takes nothing home";
     }},
};

// GoogleTest needs each generated name to be unique and made of letters, digits and underscores,
// which limits how a new row may be named.
INSTANTIATE_TEST_SUITE_P(Shop, RequestRows, ::testing::ValuesIn(kShopRows), RowName);
// The same table feeds the failure cases, so a row added above need not be written twice.
INSTANTIATE_TEST_SUITE_P(Shop, FailedRequestRows, ::testing::ValuesIn(WithFailure(kShopRows)), RowName);

}  // namespace
