/*
 * Pins the byte format of network messages and records, their JSON form, the field and enumeration
 * tables behind them, and the ISO text of dates. Values are built in code and encoded, or hex is
 * decoded, and the outcome is compared with literal bytes or values, so a change made alike in
 * writer and reader still shows. Most tests walk a table of cases in one loop and print the case's
 * name or input on failure. Records go through EncodeRecord and DecodeRecord, while EncodeMessage
 * and DecodeMessage also deal with the message kind in field 1.
 */
#include "net/proto/MessageCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "net/proto/MessageFields.h"
#include "net/proto/Messages.h"
#include "tests/unit/net/proto/WireHex.h"

namespace NetWork {
namespace {

using wiretest::Hex;
using wiretest::ToHex;

// A tick is 100 ns, so 10,000,000 of them make a second. Negative ticks give a date before 1970.
DateTime AfterEpoch(int64_t ticks) { return DateTime{DateTime::kEpochTicks + ticks}; }

// Encode is a stored call, so the encoding runs in the test's loop, next to the check that names
// the case. Bytes is the expected result as spaced hex.
struct EncodeCase {
    const char* Name;
    std::function<std::vector<uint8_t>()> Encode;
    const char* Bytes;
};

// Fills a default-made record and encodes it without a kind in front. Constructor values that are
// not zero, such as an Index of -1, therefore appear in the bytes even when fill does nothing. R
// has to be spelled out by the caller, since it cannot be deduced from a lambda.
template <class R>
std::function<std::vector<uint8_t>()> Rec(std::function<void(R&)> fill) {
    return [fill] {
        R record;
        fill(record);
        return EncodeRecord(record);
    };
}

// Like Rec, but EncodeMessage puts the kind first as field 1: a ping, kind 2, gives 08 02.
template <class M>
std::function<std::vector<uint8_t>()> Msg(std::function<void(M&)> fill) {
    return [fill] {
        M msg;
        fill(msg);
        return EncodeMessage(msg);
    };
}

// The date is field 6, hence the leading 32 (6 * 8 + 2). Inside it, field 1 is a zigzag count and
// field 2 the unit: absent for days, then 1 hours, 2 minutes, 3 seconds, 4 milliseconds, 5 ticks.
// The largest unit that divides evenly is used, so 90 minutes is count 90, zigzag 180 = b4 01, in
// unit 2. Unit 15 marks the two extremes, with count -1 for the smallest date and 1 for the
// largest.
std::vector<uint8_t> ShopSellDate(DateTime date) {
    ShopSellData record;
    record.RefreshTimeDate = date;
    return EncodeRecord(record);
}

// A field starts with tag * 8 + wire type, so 18 is tag 3 as a varint and 1a is tag 3 as a block
// with a length. Varints hold seven bits a byte, low bits first: 300 = 2 * 128 + 44 gives ac 02. A
// negative int is widened to 64 bits first, which is why -1 takes ten bytes.
TEST(MessageCodec, GivenEachFieldTypeWhenEncodedThenBytesFollowTheWireRules) {
    const EncodeCase cases[] = {
        {"ping is its kind alone", Msg<MsgPing>([](auto&) {}), "08 02"},
        {"unset text left out", Msg<MsgSecret>([](auto&) {}), "08 01"},
        {"empty text written", Msg<MsgSecret>([](auto& m) { m.BanBenHao = ""; }), "08 01 1a 00"},
        {"text", Msg<MsgSecret>([](auto& m) { m.BanBenHao = "1.0"; }), "08 01 1a 03 31 2e 30"},
        {"zero ints and false left out", Rec<ItemData>([](auto&) {}), ""},
        {"negative int as ten bytes", Rec<ItemData>([](auto& r) { r.Num = -1; }), "18 ff ff ff ff ff ff ff ff ff 01"},
        {"int 300", Rec<ItemData>([](auto& r) { r.ItemID = 300; }), "10 ac 02"},
        {"new piece writes its -1 index", Rec<EquipData>([](auto&) {}), "40 ff ff ff ff ff ff ff ff ff 01"},
        {"new treasure writes its -1 index", Rec<FaBaoData>([](auto&) {}), "40 ff ff ff ff ff ff ff ff ff 01"},
        {"index 0 is left out like any zero", Rec<EquipData>([](auto& r) { r.Index = 0; }), ""},
        {"bool and enum", Rec<EquipData>([](auto& r) {
             // Assigned in the order of tags 8, 6, 5, but written by rising tag: 28 02, 30 01, 40
             // 02.
             r.Index = 2;
             r.LockState = true;
             r.EquipBoundState = BoundState::InUse;
         }),
         "28 02 30 01 40 02"},
        {"treasure has no tags 3 and 4", Rec<FaBaoData>([](auto& r) {
             // The tags here are 2, 5, 8 and 9. The same member names in EquipData need not have
             // the same tags, so the two tables cannot be swapped.
             r.ItemID = 7;
             r.BoundState = BoundState::Bound;
             r.Index = 1;
             r.UseIndex = 2;
         }),
         "10 07 28 01 40 01 48 02"},
        {"int map pair", Rec<ItemList>([](auto& r) {
             // Each map pair is a block of its own, with the key as field 1 and the value as field
             // 2: 0a 04 holds 08 05 and 10 03.
             r.Items = {{5, 3}};
         }),
         "0a 04 08 05 10 03"},
        {"int map zero value left out", Rec<ItemList>([](auto& r) {
             r.Items = {{5, 0}};
         }),
         "0a 02 08 05"},
        {"int map zero key left out", Rec<ItemList>([](auto& r) {
             // Just the key goes; the entry stays, two bytes long, and its missing key stands for
             // 0.
             r.Items = {{0, 3}};
         }),
         "0a 02 10 03"},
        {"bool map", Rec<PlotData>([](auto& r) {
             // The false entry shrinks to its key, 22 02 08 02, so the key is still present on the
             // other side.
             r.PlotItemLockDic = {{1, true}, {2, false}};
         }),
         "22 04 08 01 10 01 22 02 08 02"},
        {"text map", Rec<CDKData>([](auto& r) {
             // An empty text key is left out like a zero, unlike an empty text field, which is
             // written with length 0.
             r.UseCDKDic = {{"", 2}, {"ab", 0}};
         }),
         "12 02 10 02 12 04 0a 02 61 62"},
        {"record value always written", Msg<MsgGetEquipData>([](auto& m) {
             // The zero key is dropped but the record is written. Its Index of -1 takes 11 bytes,
             // so the value is 12 0b plus 11 bytes and the entry is 13 bytes, 0d.
             m.EquipData = {{0, EquipData{}}};
         }),
         "08 d9 36 1a 0d 12 0b 40 ff ff ff ff ff ff ff ff ff 01"},
        {"empty record value as empty sub-message", Msg<MsgGetEquipData>([](auto& m) {
             EquipData piece;
             // Clears the constructor's -1, which would otherwise be written, so that the record
             // has no bytes at all and its value becomes 12 00.
             piece.Index = 0;
             m.EquipData = {{4, piece}};
         }),
         "08 d9 36 1a 04 08 04 12 00"},
        {"list-valued map writes a zero key", Rec<LianDanData>([](auto& r) {
             // Unlike in a map of plain values, key 0 is written here as 08 00. Each list item
             // then repeats field 2: 10 04, 10 06.
             r.PeiFangDic = {{static_cast<DanYaoType>(0), {4, 6}}};
         }),
         "12 06 08 00 10 04 10 06"},
        {"list-valued map with an empty list", Msg<MsgSellItem>([](auto& m) {
             // With no items to write, the key alone keeps the entry alive: 22 02 08 00.
             m.SellEquipDic = {{0, {}}};
         }),
         "08 aa 46 22 02 08 00"},
        {"map of maps", Rec<TaskCollectData>([](auto& r) {
             // The inner map is field 2 of the outer entry. SubmitItem is 105001, or a9 b4 06, so
             // the inner entry takes 4 + 8 = 12 bytes (0c) and the outer one 2 + 2 + 12 = 16 (10).
             r.FunctionTask[TaskFunction::None][TaskType::SubmitItem] = {TaskMessageData{1, 2, {3}}};
         }),
         "1a 10 08 00 12 0c 08 a9 b4 06 12 06 08 01 10 02 18 03"},
        {"list of ints unpacked", Rec<FangAnItem>([](auto& r) {
             // The 0 in the middle is written, unlike a zero field: without it the list would come
             // back one item shorter.
             r.FangAnByEquip = {1, 0, 3};
         }),
         "10 01 10 00 10 03"},
        {"list of records", Rec<CharacterBattleItem>([](auto& r) {
             // Two equal records stay two blocks of 11 bytes each, one per list item.
             r.FaBaoData = {FaBaoData{}, FaBaoData{}};
         }),
         "2a 0b 40 ff ff ff ff ff ff ff ff ff 01 2a 0b 40 ff ff ff ff ff ff ff ff ff 01"},
        {"unset record left out", Msg<MsgLogin>([](auto&) {}), "08 ea 07"},
        {"set record written", Msg<MsgLogin>([](auto& m) { m.CharacterData.emplace(); }),
         "08 ea 07 3a 06 52 04 08 01 10 0f"},
        {"date: smallest", [] { return ShopSellDate(DateTime::MinValue()); }, "32 04 08 01 10 0f"},
        {"date: largest", [] { return ShopSellDate(DateTime::MaxValue()); }, "32 04 08 02 10 0f"},
        {"date: epoch", [] { return ShopSellDate(DateTime::Epoch()); }, "32 00"},
        {"date: one day", [] { return ShopSellDate(AfterEpoch(DateTime::kTicksPerDay)); }, "32 02 08 02"},
        {"date: day before epoch", [] { return ShopSellDate(AfterEpoch(-DateTime::kTicksPerDay)); }, "32 02 08 01"},
        {"date: hours", [] { return ShopSellDate(AfterEpoch(36'000'000'000)); }, "32 04 08 02 10 01"},
        {"date: minutes", [] { return ShopSellDate(AfterEpoch(600'000'000)); }, "32 04 08 02 10 02"},
        {"date: seconds", [] { return ShopSellDate(AfterEpoch(DateTime::kTicksPerSecond)); }, "32 04 08 02 10 03"},
        {"date: milliseconds", [] { return ShopSellDate(DateTime::FromUnixMs(1)); }, "32 04 08 02 10 04"},
        {"date: ticks", [] { return ShopSellDate(AfterEpoch(1)); }, "32 04 08 02 10 05"},
        {"date: 90 minutes in minutes", [] { return ShopSellDate(AfterEpoch(90 * 600'000'000LL)); },
         "32 05 08 b4 01 10 02"},
    };
    for (const EncodeCase& c : cases) {
        // The expected text is parsed and printed again, so spacing in the table does not matter
        // and a mismatch shows as two hex strings.
        EXPECT_EQ(ToHex(c.Encode()), ToHex(Hex(c.Bytes))) << c.Name;
    }
}

TEST(MessageCodec, GivenABlockOver127BytesWhenEncodedThenItsLengthTakesTwoBytesAndReadsBack) {
    ItemList list;
    for (int i = 1; i <= 40; ++i) list.Items[i] = 1000 + i;
    CharacterBattleItem item;
    // The name takes 1 + 2 + 200 = 203 bytes and each of the 30 pieces 1 + 1 + 11 = 13, which adds
    // up to the 593 checked below. A new field with a non-zero default in either record changes
    // that sum.
    item.Name = std::string(200, 'x');
    item.EquipData.resize(30);
    MsgRobShop msg;
    msg.CharacterBattleItem = item;

    const std::vector<uint8_t> bytes = EncodeMessage(msg);
    // The first three bytes are the kind, so the block's key and length start at offset 3. 593 = 4
    // * 128 + 81, and 81 with the continuation bit is d1.
    EXPECT_EQ(ToHex({bytes.begin() + 3, bytes.begin() + 6}), "2a d1 04");  // 593 = d1 04
    const DecodeResult back = DecodeMessage(ProtocolEnum::MsgRobShop, bytes);
    ASSERT_TRUE(back) << back.Error;
    // The cast relies on DecodeMessage making the class that belongs to the kind it was given.
    EXPECT_EQ(static_cast<const MsgRobShop&>(*back.Message), msg);

    ItemList readList;
    // DecodeRecord returns an error or nothing, so false means success here, the reverse of
    // DecodeResult above.
    ASSERT_FALSE(DecodeRecord(EncodeRecord(list), readList));
    EXPECT_EQ(readList, list);
}

// Decodes over a default-made record and returns it even after an error, so the caller's checks
// still run on whatever was read.
template <class R>
R Read(const char* hex) {
    R record;
    const auto error = DecodeRecord(Hex(hex), record);
    // The error is dereferenced just when the expectation fails, which is when there is one.
    EXPECT_FALSE(error) << hex << ": " << *error;
    return record;
}

// The decoder touches the fields it finds and no others, so an absent Index reads as the
// constructor's -1 and not as 0.
TEST(MessageCodec, GivenAbsentFieldsWhenDecodedThenConstructorValuesStay) {
    const EquipData piece = Read<EquipData>("10 05");
    EXPECT_EQ(piece.ItemID, 5);
    EXPECT_EQ(piece.Index, -1);
    EXPECT_EQ(Read<FaBaoData>("").Index, -1);
    EXPECT_EQ(Read<ShopSellData>("").RefreshTimeDate, DateTime::MinValue());
    // An empty date block is zero days from 1970, whereas a missing one leaves the smallest date.
    // The two must not be treated alike.
    EXPECT_EQ(Read<ShopSellData>("32 00").RefreshTimeDate, DateTime::Epoch());
    EXPECT_FALSE(Read<FuBenData>("").FuBenID.has_value());
    // A text with length 0 is set and empty; a missing one stays unset, as the line above checks.
    EXPECT_EQ(Read<FuBenData>("12 00").FuBenID, std::optional<std::string>(""));

    // The kind comes from the frame's name, so a body without field 1, even an empty one, is
    // accepted.
    const DecodeResult ping = DecodeMessage(ProtocolEnum::MsgPing, {});
    ASSERT_TRUE(ping) << ping.Error;
    EXPECT_EQ(ping.Message->ProtoType, ProtocolEnum::MsgPing);
}

TEST(MessageCodec, GivenWireFormsOtherWritersUseWhenDecodedThenValuesMatch) {
    EXPECT_EQ(Read<FangAnItem>("12 03 01 02 03").FangAnByEquip, (std::vector<int>{1, 2, 3}));
    // Single items and a packed block of the same list may be mixed: 7, then the block 8 and 9,
    // then 10 are appended in the order they arrive.
    EXPECT_EQ(Read<FangAnItem>("10 07 12 02 08 09 10 0a").FangAnByEquip, (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(Read<ItemData>("18 ff ff ff ff 0f").Num, -1);  // 32-bit sign form
    EXPECT_EQ(Read<ItemData>("18 ff ff ff ff ff ff ff ff ff 01").Num, -1);
    // The last byte adds 16 * 2^28 = 2^32, whose low 32 bits are 0.
    EXPECT_EQ(Read<ItemData>("18 80 80 80 80 10").Num, 0);  // high bits beyond 32 dropped
    // A non-zero varint reads as true, not just 1.
    EXPECT_TRUE(Read<EquipData>("30 02").LockState);
    // A number without a member is kept as it is, so a value from a newer peer does not fail the
    // message.
    EXPECT_EQ(Read<EquipData>("28 09").EquipBoundState, static_cast<BoundState>(9));

    // Unknown fields of every wire type are skipped.
    const ItemData skipped =
        Read<ItemData>("48 01 51 01 02 03 04 05 06 07 08 5a 02 aa bb 65 01 02 03 04 6b 08 01 6c 10 09");
    // Fields 9 to 13 come first, as a varint, eight fixed bytes, a block, four fixed bytes and a
    // group. A wrong length for one of them would shift the reading, and 10 09 would no longer be
    // found as ItemID.
    EXPECT_EQ(skipped.ItemID, 9);
    // A map entry with key and value in the other order, and a stray field inside.
    EXPECT_EQ(Read<ItemList>("0a 06 10 03 18 01 08 05").Items, (std::map<int, int>{{5, 3}}));
    // A repeated key in a map of scalars keeps the later value.
    EXPECT_EQ(Read<ItemList>("0a 04 08 05 10 03 0a 04 08 05 10 07").Items, (std::map<int, int>{{5, 7}}));
    // A repeated sub-message merges into the earlier one.
    const MsgRobShop merged = [] {
        MsgRobShop msg;
        EXPECT_FALSE(DecodeRecord(Hex("2a 02 08 04 2a 02 10 06"), msg));
        return msg;
    }();
    ASSERT_TRUE(merged.CharacterBattleItem.has_value());
    // The first block carried this 4 and the second the level. Replacing the sub-message instead
    // of merging would lose it.
    EXPECT_EQ(merged.CharacterBattleItem->CharacterId, 4);
    EXPECT_EQ(merged.CharacterBattleItem->Level, 6);
    // Field 1 written out with the kind's own number decodes like one left out (another number is refused).
    const DecodeResult labelled = DecodeMessage(ProtocolEnum::MsgSecret, Hex("08 01"));
    ASSERT_TRUE(labelled);
    EXPECT_EQ(labelled.Message->ProtoType, ProtocolEnum::MsgSecret);
}

TEST(MessageCodec, GivenMapsOfListsAndMapsWhenDecodedThenEntriesCollectTheirValues) {
    const TaskCollectData tasks = Read<TaskCollectData>(
        "12 0a 08 a9 b4 06 12 04 08 01 10 02"                      // LeiJiTask SubmitItem -> [1/2]
        "1a 10 08 01 12 0c 08 a9 b4 06 12 06 08 01 10 02 18 03");  // ChengJiu -> SubmitItem -> [1/2 (3)]
    ASSERT_EQ(tasks.LeiJiTask.size(), 1u);
    EXPECT_EQ(tasks.LeiJiTask.at(TaskType::SubmitItem), (std::vector<TaskMessageData>{{1, 2, {}}}));
    EXPECT_EQ(tasks.FunctionTask.at(TaskFunction::ChengJiu).at(TaskType::SubmitItem),
              (std::vector<TaskMessageData>{{1, 2, {3}}}));
    // The repeated field 2 inside one entry is gathered into that key's list, in order.
    EXPECT_EQ(Read<LianDanData>("12 06 08 00 10 04 10 06").PeiFangDic.at(static_cast<DanYaoType>(0)),
              (std::vector<int>{4, 6}));
    EXPECT_EQ(Read<LianDanData>("12 03 12 01 05").PeiFangDic.at(static_cast<DanYaoType>(0)),
              (std::vector<int>{5}));  // absent key, packed list
}

// ErrorPart is searched for within the message, so it may leave out wording that the case does not
// care about.
struct BadBody {
    const char* Name;
    ProtocolEnum Kind;
    const char* Bytes;
    const char* ErrorPart;
};

// Errors give the path of fields down to the fault and an offset counted from the start of the
// whole body, not of the nested block. In 1a 04 12 02 18 ff the cut-off varint is the byte ff, at
// offset 5.
TEST(MessageCodec, GivenBadBodiesWhenDecodedThenTheErrorNamesWhatAndWhere) {
    // A repeated key is an error in maps of lists or maps, while maps of scalars keep the later
    // value. The date before year 1 is zigzag 1599999 = -800000 days, further back than the
    // roughly 719,000 days between year 1 and 1970.
    const BadBody cases[] = {
        {"truncated varint", ProtocolEnum::MsgDressEquip, "ea", "MsgDressEquip: truncated varint at offset 0"},
        {"truncated value", ProtocolEnum::MsgDressEquip, "18", "MsgDressEquip.Index: truncated varint at offset 1"},
        {"block past the end", ProtocolEnum::MsgSecret, "1a 05 31", "MsgSecret.BanBenHao: block of 5 bytes runs past"},
        {"varint too long", ProtocolEnum::MsgPing, "08 ff ff ff ff ff ff ff ff ff ff 01", "longer than 10 bytes"},
        {"field number 0", ProtocolEnum::MsgPing, "00 01", "bad field number 0 at offset 0"},
        {"wrong wire type", ProtocolEnum::MsgDressEquip, "1d 01 00 00 00", "MsgDressEquip.Index: wire type 5 where 0"},
        {"wire type 7", ProtocolEnum::MsgPing, "4f", "unknown wire type 7"},
        {"open group", ProtocolEnum::MsgPing, "4b 08 01", "group 9 is not closed"},
        {"stray group end", ProtocolEnum::MsgPing, "4c", "end of group 9 without its start"},
        {"truncated fixed", ProtocolEnum::MsgPing, "49 01 02", "truncated fixed-width field 9"},
        {"nested path", ProtocolEnum::MsgGetEquipData, "1a 04 12 02 18 ff",
         "MsgGetEquipData.EquipData > EquipData.Level: truncated varint at offset 5"},
        {"repeated key in a map of lists", ProtocolEnum::MsgSellItem, "22 02 08 01 22 02 08 01",
         "MsgSellItem.SellEquipDic: repeated key"},
        {"repeated key in a map of maps", ProtocolEnum::MsgGetTaskCollectData, "12 08 1a 02 08 01 1a 02 08 01",
         "TaskCollectData.FunctionTask: repeated key"},
        {"unknown date unit", ProtocolEnum::MsgGetShopSellData, "1a 04 32 02 10 07", "unknown date unit 7"},
        {"bad date marker", ProtocolEnum::MsgGetShopSellData, "1a 06 32 04 08 04 10 0f", "date marker 2 is neither"},
        {"date out of range", ProtocolEnum::MsgGetShopSellData, "1a 07 32 05 08 80 80 80 40", "out of range"},
        {"date before year 1", ProtocolEnum::MsgGetShopSellData, "1a 06 32 04 08 ff d3 61",
         "date -800000 in unit 0 is out of range"},
        {"kind without a class", ProtocolEnum::MsgUpBuilding, "", "MsgUpBuilding has no message class"},
        {"no kind", ProtocolEnum::None, "", "None has no message class"},
        {"number of no kind", static_cast<ProtocolEnum>(77), "", "kind 77 has no message class"},
        // A body may not claim another kind than its frame's name: handlers cast by the kind.
        {"register body named ping", ProtocolEnum::MsgPing, "08 e9 07",
         "body kind MsgRegister (1001) differs from the named kind MsgPing (2)"},
        {"secret body named ping", ProtocolEnum::MsgPing, "08 01",
         "body kind MsgSecret (1) differs from the named kind MsgPing (2)"},
        {"kind of no member", ProtocolEnum::MsgLogin, "08 4d", "body kind 77 differs from the named kind MsgLogin (1002)"},
        {"kind None", ProtocolEnum::MsgLogin, "08 00", "body kind None (0) differs"},
    };
    for (const BadBody& c : cases) {
        const DecodeResult result = DecodeMessage(c.Kind, Hex(c.Bytes));
        EXPECT_FALSE(result) << c.Name;
        EXPECT_NE(result.Error.find(c.ErrorPart), std::string::npos) << c.Name << ": " << result.Error;
    }
}

// A new kind needs either a class with a field table or a place in this list, and the counts below
// have to follow: 92 members less these 11 leave 81 classes.
TEST(MessageCodec, GivenEveryKindThenClassesExistExactlyForTheKindsThatHaveThem) {
    const ProtocolEnum reserved[] = {ProtocolEnum::None,
                                     ProtocolEnum::MsgUpBuilding,
                                     ProtocolEnum::MsgUpBuildingOver,
                                     ProtocolEnum::MsgUnLockBuilding,
                                     ProtocolEnum::MsgUnLockConsumeItem,
                                     ProtocolEnum::MsgGetLianDanData,
                                     ProtocolEnum::MsgCalculateLianDanHarves,
                                     ProtocolEnum::MsgGetLianDanHarves,
                                     ProtocolEnum::MsgGMGetEquip,
                                     ProtocolEnum::MsgAddEquip,
                                     ProtocolEnum::MsgAddFaBao};
    const auto members = EnumInfoFor<ProtocolEnum>().Members();
    EXPECT_EQ(members.size(), 92u);
    int classes = 0;
    for (const EnumMember& member : members) {
        const auto kind = static_cast<ProtocolEnum>(member.Value);
        EXPECT_EQ(ProtocolName(kind), member.Name);
        EXPECT_EQ(ProtocolFromName(member.Name), kind);
        // Class and field table must be present or absent together, so both checks below use this
        // one answer.
        const bool hasNoClass = std::find(std::begin(reserved), std::end(reserved), kind) != std::end(reserved);
        const std::unique_ptr<MsgBase> msg = CreateMessage(kind);
        EXPECT_EQ(msg == nullptr, hasNoClass) << member.Name;
        EXPECT_EQ(MessageFieldTable(kind) == nullptr, hasNoClass) << member.Name;
        if (msg != nullptr) {
            ++classes;
            // The stored field is what handlers read and Kind() belongs to the class; a message
            // made by CreateMessage must have them equal.
            EXPECT_EQ(msg->ProtoType, kind);
            EXPECT_EQ(msg->Kind(), kind);
            EXPECT_EQ(msg->Info().Name(), member.Name);
            EXPECT_EQ(msg->Info().Fields()[0].Name, "ProtoType");
        }
    }
    EXPECT_EQ(classes, 81);
    // Names match by exact letters: case counts and a trailing space is not trimmed.
    EXPECT_EQ(ProtocolFromName("msglogin"), std::nullopt);
    EXPECT_EQ(ProtocolFromName("MsgLogin "), std::nullopt);
    EXPECT_EQ(ProtocolName(static_cast<ProtocolEnum>(5)), "");
}

// Tags come from the table, not from a field's position: MsgAddFuBenFangAn goes from 2 to 4.
// Closing such a gap would change the bytes that peers read.
TEST(MessageCodec, GivenKindsWithTagGapsThenTheirTablesFollowTheClassNotTheDirection) {
    struct Expected {
        ProtocolEnum Kind;
        const char* Fields;
    };
    const Expected cases[] = {
        {ProtocolEnum::MsgChangeStayScene, "1 ProtoType ProtocolEnum; 2 Result Result; 3 StayScene StayScene"},
        {ProtocolEnum::MsgGetShopSellData,
         "1 ProtoType ProtocolEnum; 2 Result Result; 3 ShopSellData ShopSellData; 4 ShopType BuildingType; "
         "5 ShopFloor int"},
        {ProtocolEnum::MsgAddFuBenFangAn,
         "1 ProtoType ProtocolEnum; 2 Result Result; 4 FuBenID string; 5 HardLevel int"},
        {ProtocolEnum::MsgResolveEquip,
         "1 ProtoType ProtocolEnum; 2 Result Result; 3 ResolveEquipDic map<int, list<EquipData>>; "
         "4 ResolveHarvestDic map<int, int>"},
        {ProtocolEnum::MsgGetTaskCollectData, "1 ProtoType ProtocolEnum; 2 TaskCollectData TaskCollectData"},
    };
    for (const Expected& c : cases) {
        std::string listed;
        for (const FieldInfo& field : MessageFieldTable(c.Kind)->Fields()) {
            if (!listed.empty()) listed += "; ";
            // Builds the "tag name type" text the cases spell out, so one comparison covers tags,
            // names, types and their order.
            listed += std::to_string(field.Tag) + " " + std::string(field.Name) + " " + field.TypeName;
        }
        EXPECT_EQ(listed, c.Fields);
    }
    EXPECT_EQ(FindRecordInfo("TaskCollectData")->FindTag(3)->TypeName,
              "map<TaskFunction, map<TaskType, list<TaskMessageData>>>");
}

// Two fields on one tag could not be told apart when read, so the table refuses them as it is
// built, with a logic_error naming both.
TEST(MessageCodec, GivenATableWhoseTagsClashOrFallBelowOneThenBuildingItFails) {
    struct Case {
        const char* Name;
        // Kept as a call because the constructor is what throws; it has to run inside the try
        // below.
        std::function<RecordInfo()> Build;
        const char* ErrorPart;
    };
    const Case cases[] = {
        {"a tag twice",
         [] {
             return RecordInfo("ItemData", {Field<&ItemData::ItemID>(2, "ItemID"), Field<&ItemData::Num>(2, "Num")});
         },
         "ItemData.Num: tag 2 is already ItemID's"},
        {"tag 0", [] { return RecordInfo("ItemData", {Field<&ItemData::Num>(0, "Num")}); },
         "ItemData.Num: tag 0 is below 1"},
        {"a message field on the kind's tag",
         [] { return MessageFields<MsgSecret>({Field<&MsgSecret::Srcret>(1, "Srcret")}); },
         "MsgSecret.Srcret: tag 1 is already ProtoType's"},
    };
    for (const Case& c : cases) {
        try {
            c.Build();
            // Reached when no exception came, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.Name << " was accepted";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.ErrorPart), std::string::npos) << c.Name << ": " << error.what();
        }
    }
}

// Count fails when a member is added or removed, and one member per row is looked up both by name
// and by number. Names are compared letter by letter, so the spelling here has to match the
// table's.
TEST(MessageCodec, GivenEnumerationsThenEveryMemberHasItsNumber) {
    struct Expected {
        const char* Type;
        size_t Count;
        const char* Member;
        int Value;
    };
    const Expected cases[] = {
        {"Result", 2, "Failed", 1},
        {"HarvesResult", 3, "CangKuFull", 2},
        {"LoginType", 7, "TapTap", 6},
        {"LoginResult", 6, "OnLine", 5},
        {"BuildingType", 30, "LianDanFang", 7},
        {"BuildingType", 30, "Role_BS_HuWei", 1007},
        {"StayScene", 5, "BoBing", 1002},
        {"ZhiWuType", 6, "FengZhu", 6},
        {"AttributeType", 12, "CrtiDamage", 9},
        {"ZongMenFunctionType", 6, "XianFengChuanSongZhen", 103},
        {"TaskType", 19, "SubmitItem", 105001},
        {"MapType", 3, "PloeMode", 3},
        {"ItemUseEffect", 4, "GetITem", 1},
        {"BoBingTouZiLevel", 11, "ChaJinHua", 10},
        {"BoBingAwardLevel", 6, "ZhuangYuan", 5},
        {"BoBingRoomState", 1, "Ready", 0},
        {"ProtocolEnum", 92, "MsgTest", 99999},
    };
    for (const Expected& c : cases) {
        const EnumInfo* info = FindEnumInfo(c.Type);
        // Stops the test on an unknown type, since the lines below dereference info.
        ASSERT_NE(info, nullptr) << c.Type;
        EXPECT_EQ(info->Members().size(), c.Count) << c.Type;
        EXPECT_EQ(info->ValueOf(c.Member), c.Value) << c.Type << "." << c.Member;
        EXPECT_EQ(info->NameOf(c.Value), c.Member) << c.Type;
    }
    // Numbers may have gaps: 5 is within the range in use but belongs to no member, and gives an
    // empty name.
    EXPECT_EQ(FindEnumInfo("BuildingType")->NameOf(5), "");
    EXPECT_EQ(FindEnumInfo("NoSuchEnum"), nullptr);
}

TEST(MessageCodec, GivenAMessageWhenConvertedToJsonAndBackThenItIsUnchanged) {
    MsgLogin msg;
    msg.Account = "玩家";
    msg.LoginType = LoginType::Token;
    // 42 is no member of LoginResult, so the JSON holds the bare number where a known value holds
    // its name.
    msg.Result = static_cast<LoginResult>(42);
    CharacterData character;
    // Set but empty, unlike Password, which is never set and must be missing from the JSON.
    character.Name = "";
    // A leap day with seven decimals, the full precision of a tick; losing one digit would break
    // the comparison at the end.
    character.Logindate = DateTime::FromIso("2024-02-29T23:59:58.1234567").value();
    BuildingData building;
    building.BuildingType = BuildingType::ZongMen_BoBing;
    building.StartUpTime = DateTime::MaxValue();
    // Keys of an enumeration become member names in the JSON object, as LianDan below.
    building.FunctionByIDDic = {{FunctionType::Production, 3}, {FunctionType::LianDan, -4}};
    character.BuildingList = {building};
    msg.CharacterData = character;

    const nlohmann::json json = MessageToJson(msg);
    EXPECT_EQ(json["ProtoType"], "MsgLogin");
    EXPECT_EQ(json["LoginType"], "Token");
    EXPECT_EQ(json["Result"], 42);
    EXPECT_FALSE(json.contains("Password"));
    EXPECT_EQ(json["CharacterData"]["Name"], "");
    EXPECT_EQ(json["CharacterData"]["Logindate"], "2024-02-29T23:59:58.1234567");
    EXPECT_EQ(json["CharacterData"]["BuildingList"][0]["StartUpTime"], "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(json["CharacterData"]["BuildingList"][0]["FunctionByIDDic"]["LianDan"], -4);

    std::string error;
    const std::unique_ptr<MsgBase> back = MessageFromJson(ProtocolEnum::MsgLogin, json, error);
    ASSERT_NE(back, nullptr) << error;
    // Compares whole messages, so fields without a check of their own are covered too.
    EXPECT_EQ(static_cast<const MsgLogin&>(*back), msg);
}

// Enumeration keys are taken as a number in text, "105001", or as a name, "KillMonster".
TEST(MessageCodec, GivenJsonWithNumbersForEnumsWhenReadThenMembersAreSet) {
    std::string error;
    const auto msg =
        MessageFromJson(ProtocolEnum::MsgGetTaskCollectData,
                        nlohmann::json::parse(R"({"TaskCollectData": {"LeiJiTask": {"105001": [{"Index": 2}]},
                                  "FunctionTask": {"MainTask": {"KillMonster": []}}}})"),
                        error);
    ASSERT_NE(msg, nullptr) << error;
    const auto& data = *static_cast<const MsgGetTaskCollectData&>(*msg).TaskCollectData;
    EXPECT_EQ(data.LeiJiTask.at(TaskType::SubmitItem)[0].Index, 2);
    // An empty list still makes an entry; at() would throw if it had been dropped.
    EXPECT_TRUE(data.FunctionTask.at(TaskFunction::MainTask).at(TaskType::KillMonster).empty());
}

// The JSON is well formed in each case, so the refusal comes from MessageFromJson and not from the
// parser. List positions in the path count from 0, so [1] is the second item. 3000000000 is
// refused for exceeding 2147483647 rather than cut to 32 bits.
TEST(MessageCodec, GivenBadJsonWhenReadThenTheErrorNamesTheField) {
    struct Case {
        ProtocolEnum Kind;
        const char* Json;
        const char* ErrorPart;
    };
    const Case cases[] = {
        {ProtocolEnum::MsgLogin, R"({"Acount": "a"})", "MsgLogin: no field \"Acount\""},
        {ProtocolEnum::MsgLogin, R"({"Account": 5})", "MsgLogin.Account: expected text"},
        {ProtocolEnum::MsgLogin, R"({"LoginType": "Tokn"})", "no member \"Tokn\" in LoginType"},
        {ProtocolEnum::MsgDressEquip, R"({"Index": 1.5})", "MsgDressEquip.Index: expected a whole number"},
        {ProtocolEnum::MsgDressEquip, R"({"Index": 3000000000})", "does not fit a 32-bit int"},
        {ProtocolEnum::MsgGetShopSellData, R"({"ShopSellData": {"RefreshTimeDate": "2024-02-30"}})",
         "MsgGetShopSellData.ShopSellData > ShopSellData.RefreshTimeDate: expected a date"},
        {ProtocolEnum::MsgGMGetItem, R"({"ItemDic": {"x": 1}})", "expected a whole number as the key"},
        {ProtocolEnum::MsgGMGetItem, R"({"ItemDic": [1]})", "expected an object of key: value"},
        {ProtocolEnum::MsgGetItemData, R"({"ItemData": [{"Num": 1}, {"Num": "2"}]})",
         "MsgGetItemData.ItemData > [1] > ItemData.Num: expected a whole number"},
        {ProtocolEnum::MsgPing, R"([1])", "MsgPing: expected an object of fields"},
        {ProtocolEnum::MsgAddEquip, R"({})", "MsgAddEquip has no message class"},
        {ProtocolEnum::MsgPing, R"({"ProtoType": "MsgSecret"})", "body kind MsgSecret (1) differs from the named kind MsgPing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MessageFromJson(c.Kind, nlohmann::json::parse(c.Json), error), nullptr) << c.Json;
        EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << c.Json << " -> " << error;
    }
}

// Time, seconds and fraction may be missing from the input, and a space may replace the T.
// Printing gives at least the seconds and drops trailing zeros of the fraction. 2000-02-29T12:30
// is 10,957 days to 2000, 59 more to the leap day and 45,000 seconds.
TEST(DateTime, GivenIsoTextsThenTheyReadAndPrintBack) {
    struct Case {
        const char* Text;
        int64_t Ticks;
        const char* Printed;
    };
    const Case cases[] = {
        {"0001-01-01T00:00:00", 0, "0001-01-01T00:00:00"},
        {"1970-01-01", DateTime::kEpochTicks, "1970-01-01T00:00:00"},
        {"1970-01-01 00:00:00.001Z", DateTime::kEpochTicks + 10'000, "1970-01-01T00:00:00.001"},
        {"2000-02-29T12:30", DateTime::kEpochTicks + (10'957 + 59) * DateTime::kTicksPerDay + 45'000 * 10'000'000LL,
         "2000-02-29T12:30:00"},
        {"9999-12-31T23:59:59.9999999", DateTime::kMaxTicks, "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        const auto date = DateTime::FromIso(c.Text);
        ASSERT_TRUE(date.has_value()) << c.Text;
        EXPECT_EQ(date->Ticks, c.Ticks) << c.Text;
        EXPECT_EQ(date->ToIso(), c.Printed);
    }
    // Covers an empty text, month 13, a leap day in 1900 (divisible by 100 but not by 400), hour
    // 24, an eighth decimal, year 0 and a stray letter at the end.
    for (const char* bad : {"", "1970-13-01", "1900-02-29", "1970-01-01T24:00", "1970-01-01T00:00:00.12345678",
                            "0000-01-01", "1970-01-01x"}) {
        EXPECT_FALSE(DateTime::FromIso(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace NetWork
