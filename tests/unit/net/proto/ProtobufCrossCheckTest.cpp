// Checks our codec against libprotobuf on the standard description of the
// same records (tests/proto/lumt_wire.proto): for every record and message
// class, what we write parses with libprotobuf into the same values, and
// what libprotobuf writes parses with ours into the same values.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <memory>

#include "lumt_wire.pb.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"

namespace NetWork {
namespace {

namespace pb = google::protobuf;
using nlohmann::json;

// The shape of one field, read back from its table's type text.
struct TypeNode {
    // Decides which other members are filled: EnumType for Enum, RecordType for Rec, First for
    // List, and both First and Second for Map. The rest stay null, so check the kind before
    // following a pointer.
    enum Kind { Int, Bool, Text, Date, Enum, Rec, List, Map } Kind = Int;
    const EnumInfo* EnumType = nullptr;
    const RecordInfo* RecordType = nullptr;
    std::shared_ptr<TypeNode> First, Second;  // list element; map key and value
};

// Recursive descent over the type text. The part between the first '<' and the closing '>' is
// parsed again, and plain names end the recursion. For "list<int>" the bracket is at 4 and the
// size is 9, so substr(5, 3) gives "int".
std::shared_ptr<TypeNode> ParseType(std::string_view text) {
    auto node = std::make_shared<TypeNode>();
    const auto open = text.find('<');
    if (open != std::string_view::npos) {
        const std::string_view inner = text.substr(open + 1, text.size() - open - 2);
        if (text.starts_with("list<")) {
            node->Kind = TypeNode::List;
            node->First = ParseType(inner);
        } else {
            // Anything in angle brackets that isn't a list is taken as a map, with ", " between
            // key and value.
            node->Kind = TypeNode::Map;
            // The first separator belongs to this map because the key is a plain type. A nested
            // "int, map<int, bool>" therefore splits into "int" and "map<int, bool>".
            const auto comma = inner.find(", ");
            node->First = ParseType(inner.substr(0, comma));
            node->Second = ParseType(inner.substr(comma + 2));
        }
    } else if (text == "int") {
        node->Kind = TypeNode::Int;
    } else if (text == "bool") {
        node->Kind = TypeNode::Bool;
    } else if (text == "string") {
        node->Kind = TypeNode::Text;
    } else if (text == "DateTime") {
        node->Kind = TypeNode::Date;
    } else if ((node->EnumType = FindEnumInfo(text)) != nullptr) {
        node->Kind = TypeNode::Enum;
    } else {
        // A name that is neither built in nor an enum has to be a record. EXPECT is used because
        // gtest's ASSERT macros need a void function.
        node->Kind = TypeNode::Rec;
        node->RecordType = FindRecordInfo(text);
        EXPECT_NE(node->RecordType, nullptr) << text;
    }
    return node;
}

// Call it on a Map only, since Second is null for other kinds. Both callers deal with lists and
// return before they get here.
bool IsNested(const TypeNode& map) { return map.Second->Kind == TypeNode::List || map.Second->Kind == TypeNode::Map; }

// ---- sample values, nonzero where a zero would not survive (−1 defaults) ----

json Sample(const TypeNode& type, int seed);

// The tag moves the seed so that neighbouring fields get different values: with seed 1, an int
// under tag 1 is sampled with 8 and becomes 297. Records are filled recursively without a depth
// limit, so a record type must not contain itself.
json SampleRecord(const RecordInfo& info, int seed) {
    json object = json::object();
    for (const FieldInfo& field : info.Fields()) {
        object[std::string(field.Name)] = Sample(*ParseType(field.TypeName), seed + field.Tag * 7);
    }
    return object;
}

// Makes the two keys of a sample map. For i = 0, text and int keys take the default value, empty
// or 0, because a default key is the one an encoder may leave off the wire. For i = 1 the key is
// built from the seed and differs from the first.
json SampleKey(const TypeNode& key, int seed, int i) {
    switch (key.Kind) {
        case TypeNode::Enum: {
            const auto members = key.EnumType->Members();
            // Two neighbouring members, wrapping at the end of the table. An enum with a single
            // member gives the same key twice, and the map then has one entry.
            return members[static_cast<size_t>(seed + i) % members.size()].Name;
        }
        case TypeNode::Text:
            return i == 0 ? std::string() : "码" + std::to_string(seed);
        default:
            return i == 0 ? std::string("0") : std::to_string(seed * 13 + 1);
    }
}

json Sample(const TypeNode& type, int seed) {
    // The list covers the cases of the date encoding: both ends of the range, which travel as
    // markers, a zero offset, a millisecond, single ticks, and a date before 1970 with a negative
    // offset.
    static const char* const kDates[] = {"0001-01-01T00:00:00",         "9999-12-31T23:59:59.9999999",
                                         "1970-01-01T00:00:00",         "1970-01-01T00:00:00.001",
                                         "2024-05-06T07:08:09.1234567", "1969-07-20T20:17:40"};
    switch (type.Kind) {
        case TypeNode::Int:
            // Gives both signs and no zero for the seeds used: 9 becomes -10 and 8 becomes 297.
            // Multiples of three are the negative ones.
            return seed % 3 == 0 ? -seed - 1 : seed * 37 + 1;
        case TypeNode::Bool:
            // False is what a lost bool would read as, so it would hide the loss.
            return true;
        case TypeNode::Text:
            // Every fourth seed gives an empty string, which must stay distinct from an absent
            // one. The others hold non-ASCII text, so byte lengths differ from character counts.
            return seed % 4 == 0 ? std::string() : "值" + std::to_string(seed);
        case TypeNode::Date:
            return kDates[seed % 6];
        case TypeNode::Enum: {
            const auto members = type.EnumType->Members();
            return members[static_cast<size_t>(seed) % members.size()].Name;
        }
        case TypeNode::Rec:
            return SampleRecord(*type.RecordType, seed);
        case TypeNode::List:
            // Elements get different seeds so that, for ints, swapped or repeated elements show up
            // in the comparison.
            return json::array({Sample(*type.First, seed + 1), Sample(*type.First, seed + 2)});
        case TypeNode::Map: {
            json object = json::object();
            for (int i = 0; i < 2; ++i) {
                object[SampleKey(*type.First, seed, i).get<std::string>()] = Sample(*type.Second, seed + 3 + i);
            }
            return object;
        }
    }
    return nullptr;
}

// ---- libprotobuf message -> our JSON form ----

constexpr int64_t kUnitTicks[] = {864'000'000'000, 36'000'000'000, 600'000'000, 10'000'000, 10'000, 1};

// Field 1 counts units from the epoch and field 2 is the scale that names the unit by its place in
// kUnitTicks. A value of 2 at scale 3 is 20'000'000 ticks after kEpochTicks.
std::string DateText(const pb::Message& date) {
    const pb::Descriptor* d = date.GetDescriptor();
    const pb::Reflection* r = date.GetReflection();
    const int64_t value = r->GetInt64(date, d->FindFieldByNumber(1));
    const int scale = r->GetInt32(date, d->FindFieldByNumber(2));
    // Scale 15 marks the ends of the range and is no index into the six units, so it is handled
    // before the lookup. The sign picks the minimum or the maximum.
    if (scale == 15) return (value < 0 ? DateTime::MinValue() : DateTime::MaxValue()).ToIso();
    return DateTime{DateTime::kEpochTicks + value * kUnitTicks[scale]}.ToIso();
}

// A value without a member name stays a number, so it isn't lost; IntOf accepts both forms on the
// way back.
json EnumJson(const EnumInfo& info, int value) {
    const std::string_view name = info.NameOf(value);
    return name.empty() ? json(value) : json(std::string(name));
}

// An enum key comes back as JSON text: a named member keeps its quotes and an unnamed one is bare
// digits. CollectionFromProto uses the quotes to tell them apart.
std::string KeyText(const TypeNode& key, const pb::Message& entry) {
    const pb::Reflection* r = entry.GetReflection();
    const pb::FieldDescriptor* f = entry.GetDescriptor()->FindFieldByNumber(1);
    if (key.Kind == TypeNode::Text) return r->GetString(entry, f);
    // Protobuf doesn't allow enums as map keys, and reflection aborts on a mismatched getter, so
    // enum keys are read as int32 like plain ints.
    const int value = r->GetInt32(entry, f);
    return key.Kind == TypeNode::Enum ? EnumJson(*key.EnumType, value).dump() : std::to_string(value);
}

json FromProto(const RecordInfo& info, const pb::Message& msg);

// One value of `type` held in field `f` of `msg` (element `index` when repeated).
json ValueFromProto(const TypeNode& type, const pb::Message& msg, const pb::FieldDescriptor* f, int index) {
    const pb::Reflection* r = msg.GetReflection();
    const bool repeated = f->is_repeated();
    switch (type.Kind) {
        case TypeNode::Int:
            return repeated ? r->GetRepeatedInt32(msg, f, index) : r->GetInt32(msg, f);
        case TypeNode::Bool:
            return repeated ? r->GetRepeatedBool(msg, f, index) : r->GetBool(msg, f);
        case TypeNode::Enum:
            return EnumJson(*type.EnumType, repeated ? r->GetRepeatedInt32(msg, f, index) : r->GetInt32(msg, f));
        case TypeNode::Text:
            return repeated ? r->GetRepeatedString(msg, f, index) : r->GetString(msg, f);
        case TypeNode::Date:
            // An absent date reads as the minimum and still gets a JSON value, unlike absent text
            // and records, which FromProto leaves out.
            return r->HasField(msg, f) ? DateText(r->GetMessage(msg, f)) : DateTime::MinValue().ToIso();
        case TypeNode::Rec:
            return FromProto(*type.RecordType, repeated ? r->GetRepeatedMessage(msg, f, index) : r->GetMessage(msg, f));
        default:
            ADD_FAILURE() << "no single value for " << f->full_name();
            return nullptr;
    }
}

// Reflection shows a map field as repeated entry messages with the key in field 1 and the value in
// field 2. Protobuf maps can't hold lists or maps as values, so nested ones need a hand-written
// entry message, and the same loop reads both.
json CollectionFromProto(const TypeNode& type, const pb::Message& msg, const pb::FieldDescriptor* f) {
    const pb::Reflection* r = msg.GetReflection();
    if (type.Kind == TypeNode::List) {
        json array = json::array();
        for (int i = 0; i < r->FieldSize(msg, f); ++i) array.push_back(ValueFromProto(*type.First, msg, f, i));
        return array;
    }
    json object = json::object();
    for (int i = 0; i < r->FieldSize(msg, f); ++i) {
        const pb::Message& entry = r->GetRepeatedMessage(msg, f, i);
        const pb::FieldDescriptor* value = entry.GetDescriptor()->FindFieldByNumber(2);
        std::string key = KeyText(*type.First, entry);
        // The kind is tested first because a text key may be empty, and front() needs at least one
        // character. Parsing strips the quotes, while an unnamed number is kept as digits.
        if (type.First->Kind == TypeNode::Enum && key.front() == '"') key = json::parse(key).get<std::string>();
        // A nested value sits in a repeated field 2 and is read as a collection of its own.
        // Otherwise field 2 is single and the index -1 is not used. A repeated key overwrites the
        // earlier entry.
        object[key] = IsNested(type) ? CollectionFromProto(*type.Second, entry, value)
                                     : ValueFromProto(*type.Second, entry, value, -1);
    }
    return object;
}

// Walks our field table and looks each field up by number, so a tag missing from the description
// fails here, while names need not agree.
json FromProto(const RecordInfo& info, const pb::Message& msg) {
    json object = json::object();
    for (const FieldInfo& field : info.Fields()) {
        const pb::FieldDescriptor* f = msg.GetDescriptor()->FindFieldByNumber(field.Tag);
        EXPECT_NE(f, nullptr) << info.Name() << "." << field.Name;
        if (f == nullptr) continue;
        const auto type = ParseType(field.TypeName);
        const bool optional = type->Kind == TypeNode::Text || type->Kind == TypeNode::Rec;
        // Absent text or an absent record means null on our side and gets no JSON key. Unset
        // numbers fall through and read as the default the description declares.
        if (optional && !msg.GetReflection()->HasField(msg, f)) continue;
        object[std::string(field.Name)] = type->Kind == TypeNode::List || type->Kind == TypeNode::Map
                                              ? CollectionFromProto(*type, msg, f)
                                              : ValueFromProto(*type, msg, f, -1);
    }
    return object;
}

// ---- our JSON form -> libprotobuf message (every value set explicitly) ----

void ToProto(const RecordInfo& info, const json& object, pb::Message& msg);

// Takes both forms EnumJson produces. A string must be the name of a member, since the result of
// ValueOf is used directly.
int IntOf(const TypeNode& type, const json& value) {
    return value.is_string() ? *type.EnumType->ValueOf(value.get<std::string>()) : value.get<int>();
}

void SetDate(const std::string& iso, pb::Message& date) {
    const DateTime when = *DateTime::FromIso(iso);
    const pb::Descriptor* d = date.GetDescriptor();
    const pb::Reflection* r = date.GetReflection();
    // Always in ticks (or the min/max marker): another unit than ours picks.
    const bool marker = when == DateTime::MinValue() || when == DateTime::MaxValue();
    // The minimum goes out as -1 with scale 15 and the maximum as 1 with scale 15. One millisecond
    // after the epoch goes out as 10'000 with scale 5, which must decode to the same date as 1
    // with scale 4.
    r->SetInt64(&date, d->FindFieldByNumber(1),
                marker ? (when == DateTime::MinValue() ? -1 : 1) : when.Ticks - DateTime::kEpochTicks);
    r->SetInt32(&date, d->FindFieldByNumber(2), marker ? 15 : 5);
}

// The counterpart of ValueFromProto: repeated fields get a new element, single ones are set in
// place.
void AddValue(const TypeNode& type, const json& value, pb::Message& msg, const pb::FieldDescriptor* f) {
    const pb::Reflection* r = msg.GetReflection();
    const bool repeated = f->is_repeated();
    switch (type.Kind) {
        case TypeNode::Int:
        case TypeNode::Enum:
            repeated ? r->AddInt32(&msg, f, IntOf(type, value)) : r->SetInt32(&msg, f, IntOf(type, value));
            break;
        case TypeNode::Bool:
            repeated ? r->AddBool(&msg, f, value.get<bool>()) : r->SetBool(&msg, f, value.get<bool>());
            break;
        case TypeNode::Text:
            repeated ? r->AddString(&msg, f, value.get<std::string>())
                     : r->SetString(&msg, f, value.get<std::string>());
            break;
        case TypeNode::Date:
            SetDate(value.get<std::string>(), *r->MutableMessage(&msg, f));
            break;
        case TypeNode::Rec:
            // MutableMessage marks the field as present even when the object has no keys, so an
            // empty record doesn't turn into an absent one.
            ToProto(*type.RecordType, value, repeated ? *r->AddMessage(&msg, f) : *r->MutableMessage(&msg, f));
            break;
        default:
            ADD_FAILURE() << "no single value for " << f->full_name();
    }
}

// Undoes KeyText: text and known member names stay strings, with IntOf turning the names into
// numbers later, and other keys are parsed as digits, so "30" becomes 30.
json KeyValue(const TypeNode& key, const std::string& text) {
    if (key.Kind == TypeNode::Text) return text;
    if (key.Kind == TypeNode::Enum && key.EnumType->ValueOf(text)) return text;
    return std::stoi(text);
}

// An empty list or map adds no element, so on the wire it can't be told from an absent one.
void AddCollection(const TypeNode& type, const json& value, pb::Message& msg, const pb::FieldDescriptor* f) {
    if (type.Kind == TypeNode::List) {
        for (const json& element : value) AddValue(*type.First, element, msg, f);
        return;
    }
    for (const auto& [key, inner] : value.items()) {
        pb::Message& entry = *msg.GetReflection()->AddMessage(&msg, f);
        // The key is set even when it is 0 or empty, so our decoder meets entries whose default
        // key was written out.
        AddValue(*type.First, KeyValue(*type.First, key), entry, entry.GetDescriptor()->FindFieldByNumber(1));
        const pb::FieldDescriptor* valueField = entry.GetDescriptor()->FindFieldByNumber(2);
        IsNested(type) ? AddCollection(*type.Second, inner, entry, valueField)
                       : AddValue(*type.Second, inner, entry, valueField);
    }
}

// Walks the JSON keys and not the table, so a field missing from the object stays unset. Each key
// must name a field of `info`, as the lookup result is used directly.
void ToProto(const RecordInfo& info, const json& object, pb::Message& msg) {
    for (const auto& [name, value] : object.items()) {
        const FieldInfo* field = info.FindName(name);
        const pb::FieldDescriptor* f = msg.GetDescriptor()->FindFieldByNumber(field->Tag);
        const auto type = ParseType(field->TypeName);
        type->Kind == TypeNode::List || type->Kind == TypeNode::Map ? AddCollection(*type, value, msg, f)
                                                                    : AddValue(*type, value, msg, f);
    }
}

// Libprotobuf keeps a field it can't match by number and wire type as unknown and still reports a
// successful parse. This search finds such leftovers at any depth, map entries included, because
// they are messages too.
bool HasUnknownFields(const pb::Message& msg) {
    const pb::Reflection* r = msg.GetReflection();
    if (!r->GetUnknownFields(msg).empty()) return true;
    std::vector<const pb::FieldDescriptor*> fields;
    r->ListFields(msg, &fields);
    for (const pb::FieldDescriptor* f : fields) {
        if (f->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
        if (!f->is_repeated()) {
            if (HasUnknownFields(r->GetMessage(msg, f))) return true;
            continue;
        }
        for (int i = 0; i < r->FieldSize(msg, f); ++i) {
            if (HasUnknownFields(r->GetRepeatedMessage(msg, f, i))) return true;
        }
    }
    return false;
}

// An object of the class `info` describes, made fresh by `make`.
using Maker = std::function<std::shared_ptr<void>()>;

// One object is sent through both directions and compared as JSON each time. The function returns
// void so that ASSERT can end it before a failed step is used by the next.
void CrossCheck(const RecordInfo& info, const Maker& make, int seed) {
    SCOPED_TRACE(std::string(info.Name()));
    const pb::Descriptor* descriptor =
        pb::DescriptorPool::generated_pool()->FindMessageTypeByName("lumt_wire." + std::string(info.Name()));
    ASSERT_NE(descriptor, nullptr);
    // The factory owns the prototype; only the messages made by New() belong to the caller.
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(descriptor);

    const std::shared_ptr<void> ours = make();
    info.FromJson(ours.get(), SampleRecord(info, seed));
    // The expected values are read back from the object and not taken from the sample, so both
    // directions are measured against what our side really holds.
    const json expected = info.ToJson(ours.get());
    WireWriter out;
    info.Encode(ours.get(), out);
    const std::vector<uint8_t> ourBytes = out.Take();

    // Ours -> libprotobuf.
    std::unique_ptr<pb::Message> theirs(prototype->New());
    ASSERT_TRUE(theirs->ParseFromArray(ourBytes.data(), static_cast<int>(ourBytes.size())));
    // Without this check, a field written under a wrong number could pass the parse and show up
    // merely as a default value.
    EXPECT_FALSE(HasUnknownFields(*theirs)) << theirs->DebugString();
    EXPECT_EQ(FromProto(info, *theirs), expected);

    // libprotobuf -> ours.
    std::unique_ptr<pb::Message> written(prototype->New());
    // Built from `expected` and not from `theirs`, so a mistake in the first direction can't
    // cancel out in the second.
    ToProto(info, expected, *written);
    const std::string theirBytes = written->SerializeAsString();
    // A fresh object, so a field the decoder skips can't keep a value from `ours`.
    const std::shared_ptr<void> back = make();
    const auto error = DecodeRecordInto(
        info, back.get(), std::span(reinterpret_cast<const uint8_t*>(theirBytes.data()), theirBytes.size()));
    ASSERT_FALSE(error) << *error;
    EXPECT_EQ(info.ToJson(back.get()), expected);
}

template <class R>
class RecordCrossCheck : public testing::Test {};

using AllRecords =
    testing::Types<ItemList, ItemData, EquipData, FaBaoData, CharacterData, BuildingData, ProductionData, PlotData,
                   ShangDianData, ShopGuardData, ShopSellData, FuBenData, FangAnItem, TaskCollectData, TaskMessageData,
                   TaskData, MainTaskData, XuanShangTaiData, XuanShangTask, ZhiYeData, ZongMenMessageData, LianDanData,
                   MapData, CDKData, CharacterBattleItem, BoBingRoom, BoBingPlayerData>;
// This list is kept by hand: a new record type is covered as a whole class once it is added to
// AllRecords, while messages are found through ProtocolEnum.
TYPED_TEST_SUITE(RecordCrossCheck, AllRecords);

TYPED_TEST(RecordCrossCheck, GivenSampleValuesWhenEitherSideWritesThenTheOtherReadsTheSameValues) {
    // Six seeds in a row take a date field through all six sample dates, since the index is the
    // seed modulo 6, and give each text field at least one empty value.
    for (int seed = 1; seed <= 6; ++seed) {
        CrossCheck(
            TypeParam::Fields(), [] { return std::make_shared<TypeParam>(); }, seed);
    }
}

TEST(MessageCrossCheck, GivenEveryMessageClassWhenEitherSideWritesThenTheOtherReadsTheSameValues) {
    for (const EnumMember& member : EnumInfoFor<ProtocolEnum>().Members()) {
        const auto kind = static_cast<ProtocolEnum>(member.Value);
        const RecordInfo* info = MessageFieldTable(kind);
        // Some protocol numbers may have no field table, and there is nothing to encode for them.
        if (info == nullptr) continue;
        const Maker make = [kind]() -> std::shared_ptr<void> {
            std::shared_ptr<MsgBase> msg = CreateMessage(kind);
            // An aliasing pointer: it points at what Self() returns, the address the table
            // functions work on, while sharing ownership of the message, which stays alive as long
            // as the pointer does.
            return std::shared_ptr<void>(msg, msg->Self());
        };
        for (int seed = 1; seed <= 3; ++seed) CrossCheck(*info, make, seed);
    }
}

TEST(MessageCrossCheck, GivenDescriptionsThenEveryRecordAndMessageHasOneWithTheSameFieldNumbers) {
    // Two spot checks on the description itself: FaBaoData leaves number 3 unused, and an unset
    // index reads as -1 and not 0.
    EXPECT_EQ(lumt_wire::FaBaoData::descriptor()->FindFieldByNumber(3), nullptr);
    EXPECT_EQ(lumt_wire::EquipData::default_instance().index(), -1);
    for (const EnumMember& member : EnumInfoFor<ProtocolEnum>().Members()) {
        const RecordInfo* info = MessageFieldTable(static_cast<ProtocolEnum>(member.Value));
        if (info == nullptr) continue;
        const pb::Descriptor* d =
            pb::DescriptorPool::generated_pool()->FindMessageTypeByName("lumt_wire." + member.Name);
        ASSERT_NE(d, nullptr) << member.Name;
        // Compares counts, which catches a described field that our table lacks. The numbers
        // themselves are matched by tag in FromProto.
        EXPECT_EQ(d->field_count(), static_cast<int>(info->Fields().size())) << member.Name;
    }
}

}  // namespace
}  // namespace NetWork
