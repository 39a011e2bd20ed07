/*
 * Builds one fixed player state from constants, so that every fill hands over the same data. Fill
 * passes the character, bag, pieces and treasures to the store's setters and adds the log entries
 * last. Rewards reads the same bag and piece tables but touches no store, so its items match what
 * the fixture holds.
 */
#include "tools/screens/ScreenFixture.h"

#include <ctime>
#include <map>
#include <vector>

namespace screen_fixture {
namespace {

struct Held {
    int itemId;
    int num;
};

// The bag: currencies, resources, pills and bags of every quality, with
// counts from one to five digits.
constexpr Held kBag[] = {
    {10010001, 12800}, {10020001, 360}, {10000011, 1500}, {10000012, 85}, {kHeldTwelve, 12}, {10040001, 48},
    {10050001, 30},    {10050002, 9},   {10060001, 64},   {kHeldTwo, 2},  {20100061, 3},     {20200011, 20},
    {kHeldOne, 1},     {20300011, 2},   {20200021, 6},    {20200022, 1},  {20300021, 1},     {20200031, 4},
    {20200032, 2},     {20300031, 1},   {20200041, 3},    {20200042, 1},  {20300041, 1},     {20200051, 2},
    {20200052, 1},     {20300051, 1},   {20400011, 5},    {20400021, 7},  {20500011, 2},     {20500021, 1},
    {20600011, 1},     {20200061, 1},
};

// The defaults describe a plain piece: no suit, unlocked, already looked at and not bound. A call
// names only what differs, up to the last argument it needs.
NetWork::EquipData Piece(int index, int itemId, int level, int suit = 0, bool locked = false, bool isNew = false,
                         NetWork::BoundState bound = NetWork::BoundState::UnBound) {
    NetWork::EquipData piece;
    piece.CharacterID = 1001;
    piece.Index = index;
    piece.ItemID = itemId;
    piece.Level = level;
    piece.EquipSuit = suit;
    piece.LockState = locked;
    piece.NewItem = isNew;
    piece.EquipBoundState = bound;
    return piece;
}

// Built once on the first call and shared by reference, so Fill and Rewards see the same pieces in
// the same order. Each index must be unique, because Fill uses it as the map key.
const std::vector<NetWork::EquipData>& Pieces() {
    static const std::vector<NetWork::EquipData> pieces = {
        Piece(kPlainPiece, 40111001, 1),
        Piece(kSuitPiece, 40121003, 3, 2),
        Piece(kLockedPiece, 40231004, 5, 0, true),
        Piece(kNewPiece, 40123004, 1, 0, false, true),
        Piece(5, 40700015, 9, 3, true, false, NetWork::BoundState::InUse),
        Piece(6, 40211003, 2, 1, false, false, NetWork::BoundState::Bound),
        Piece(7, 40311001, 1),
        Piece(8, 40421002, 4, 0, false, true),
    };
    return pieces;
}

// The bound state follows from `useIndex`: 1 gives a treasure in use, 0 one that is unbound and
// not in use.
NetWork::FaBaoData Treasure(int index, int itemId, int useIndex) {
    NetWork::FaBaoData treasure;
    treasure.CharacterID = 1001;
    treasure.Index = index;
    treasure.ItemID = itemId;
    treasure.UseIndex = useIndex;
    treasure.BoundState = useIndex > 0 ? NetWork::BoundState::InUse : NetWork::BoundState::UnBound;
    return treasure;
}

NetWork::CharacterData Character() {
    NetWork::CharacterData character;
    character.CharacterId = 1001;
    character.Name = "青云子";
    character.Level = 12;
    character.LiHui = 1;
    character.XiuWeiZhi = 3400;
    character.BaoShiDu = 80;
    character.Energy = 60;
    character.StayScene = NetWork::StayScene::DongFu;
    // The estate's buildings at their first level, as a new character has them.
    int id = 0;
    // The ids run from 1 to 6 in the order of this list, so reordering it changes which building
    // has which id.
    for (const NetWork::BuildingType type :
         {NetWork::BuildingType::LianQiGe, NetWork::BuildingType::LianDanFang, NetWork::BuildingType::LingTianCangKu,
          NetWork::BuildingType::LingMuCangKu, NetWork::BuildingType::LianQiGeGongZuoTai, NetWork::BuildingType::FuDi}) {
        NetWork::BuildingData building;
        building.Id = ++id;
        building.BuildingType = type;
        building.Level = 1;
        building.BuildStage = NetWork::BuildingStage::Unlock;
        character.BuildingList.push_back(building);
    }
    return character;
}

// A local date and time, as the error log keeps it.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0, so 9 March 2024 is stored as year 124,
    // month 2, day 9. The weekday, day of the year and daylight saving flag stay zero, as nothing
    // here works them out.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

void FillLog(DataSvc& store) {
    store.AddLogErrorData({At(2024, 3, 9, 8, 5, 9), "获取任务数据", "网络协议错误"});
    store.AddLogErrorData({At(2024, 3, 9, 8, 17, 42), "使用道具", "使用道具ID： 20400011"});
    store.AddLogErrorData({At(2024, 3, 9, 21, 0, 3), "抢劫商店战斗结束报错", "网络协议错误"});
}

}  // namespace

void Fill(DataSvc& store) {
    store.SetCharacterData(Character());
    std::vector<NetWork::ItemData> bag;
    // 1001 is the id set in Character(), Piece() and Treasure() too; they must change together.
    for (const Held& held : kBag) bag.push_back({1001, held.itemId, held.num});
    store.SetItemDataList(bag);
    std::map<int, NetWork::EquipData> pieces;
    // A repeated index would silently replace the earlier piece.
    for (const NetWork::EquipData& piece : Pieces()) pieces[piece.Index] = piece;
    store.SetEquipDataList(std::move(pieces));
    store.SetFaBaoDataList({{kTreasure, Treasure(kTreasure, 50100055, 1)}, {2, Treasure(2, 50100021, 0)}});
    FillLog(store);
}

// The size is checked before each insertion, so a count of 0 gives an empty result. With 32 kinds
// in the bag and 8 pieces, a count of 34 takes the whole bag and the first two pieces, and a count
// above 40 still gives 40.
DataSvc::ItemCounts Rewards(size_t count) {
    DataSvc::ItemCounts rewards;
    for (const Held& held : kBag) {
        if (rewards.size() == count) return rewards;
        rewards[held.itemId] = held.num;
    }
    for (const NetWork::EquipData& piece : Pieces()) {
        if (rewards.size() == count) return rewards;
        rewards[piece.ItemID] = 1;
    }
    return rewards;
}

}  // namespace screen_fixture
