/*
 * Drives encoding, decoding and JSON conversion of a record from a table of its fields, and
 * supplies the JSON, enumeration and date helpers that the field codecs call. RecordInfo sorts,
 * checks and indexes the table once in its constructor. Its other methods then pass the untyped
 * record pointer to the functions held by each field, which can lead back into the RecordInfo of a
 * nested record. Bad data is reported as WireError, to which Decode and FromJson add the record
 * and field name at each level on the way out.
 */
#include "net/proto/FieldTable.h"

#include "net/proto/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace NetWork {

// Tags 4, 1, 3 are sorted to 1, 3, 4 and give the index {-1, 0, -1, 1, 2}: the tag is the
// subscript, the value is the position in m_Fields, and -1 marks a tag without a field.
RecordInfo::RecordInfo(std::string_view name, std::vector<FieldInfo> fields)
    : m_Name(name), m_Fields(std::move(fields)) {
    // Stable, so fields sharing a tag stay in declaration order and the error blames the later
    // one.
    std::stable_sort(m_Fields.begin(), m_Fields.end(),
                     [](const FieldInfo& a, const FieldInfo& b) { return a.Tag < b.Tag; });
    // Must run before the index is built, since a negative tag cast to size_t would subscript far
    // outside m_ByTag.
    CheckTags();
    const int maxTag = m_Fields.empty() ? 0 : m_Fields.back().Tag;
    m_ByTag.assign(static_cast<size_t>(maxTag) + 1, -1);
    for (size_t i = 0; i < m_Fields.size(); ++i) {
        m_ByTag[static_cast<size_t>(m_Fields[i].Tag)] = static_cast<int>(i);
    }
}

// A tag written twice in a declaration would make one field unreadable, and
// one below 1 is no field number at all: both are refused when the table is built.
void RecordInfo::CheckTags() const {
    for (size_t i = 0; i < m_Fields.size(); ++i) {
        const FieldInfo& field = m_Fields[i];
        const std::string where = m_Name + "." + std::string(field.Name) + ": tag " + std::to_string(field.Tag);
        if (field.Tag < 1) {
            throw std::logic_error(where + " is below 1");
        }
        // Comparing neighbours is enough because the constructor has already sorted the fields by
        // tag.
        if (i > 0 && m_Fields[i - 1].Tag == field.Tag) {
            throw std::logic_error(where + " is already " + std::string(m_Fields[i - 1].Name) + "'s");
        }
    }
}

const FieldInfo* RecordInfo::FindName(std::string_view name) const {
    const auto it = std::find_if(m_Fields.begin(), m_Fields.end(), [&](const FieldInfo& f) { return f.Name == name; });
    return it == m_Fields.end() ? nullptr : &*it;
}

// Writes in ascending tag order, whatever the declaration order. Each field's codec decides
// whether a zero or unset value is left out.
void RecordInfo::Encode(const void* record, WireWriter& out) const {
    for (const FieldInfo& field : m_Fields) {
        field.Encode(record, field.Tag, out);
    }
}

// Fields may arrive in any order, and those absent from the input keep the value the record
// already had. After an error, the fields read so far stay changed. A key of 26 splits into field
// number 3 (26 >> 3) and wire type 2 (26 & 7).
void RecordInfo::Decode(void* record, WireReader& in) const {
    const FieldInfo* current = nullptr;
    try {
        while (!in.AtEnd()) {
            // Cleared on each turn so that a failure while reading the next key is not blamed on
            // the previous field.
            current = nullptr;
            const size_t at = in.Offset();
            const uint64_t key = in.ReadVarint();
            const uint64_t number = key >> 3;
            // The upper bound is 2^29 - 1, the largest protobuf field number; it also keeps the
            // cast to uint32_t below lossless.
            if (number == 0 || number > 536'870'911) {
                throw WireError("bad field number " + std::to_string(number) + " at offset " + std::to_string(at));
            }
            const auto type = static_cast<WireType>(key & 7);
            current = FindTag(number);
            if (current != nullptr) {
                current->Decode(record, in, type);
            } else {
                // Unknown fields are passed over, so a peer may send fields this table lacks.
                // FromJson, in contrast, refuses unknown names.
                in.Skip(type, static_cast<uint32_t>(number));
            }
        }
    } catch (WireError& error) {
        error.AddContext(current != nullptr ? m_Name + "." + std::string(current->Name) : m_Name);
        throw;
    }
}

nlohmann::json RecordInfo::ToJson(const void* record) const {
    nlohmann::json object = nlohmann::json::object();
    for (const FieldInfo& field : m_Fields) {
        // Only an empty optional counts as unset, so zeros and empty lists do appear in the JSON
        // although the wire leaves them out.
        if (field.IsSet(record)) {
            object[std::string(field.Name)] = field.ToJson(record);
        }
    }
    return object;
}

// Changes only the fields named in the object. They are applied one by one, so a failure leaves
// the earlier ones already changed.
void RecordInfo::FromJson(void* record, const nlohmann::json& value) const {
    if (!value.is_object()) {
        WireError error("expected an object of fields, got " + wire::JsonTypeText(value));
        error.AddContext(m_Name);
        throw error;
    }
    for (const auto& [name, fieldValue] : value.items()) {
        const FieldInfo* field = FindName(name);
        if (field == nullptr) {
            WireError error("no field \"" + name + "\"");
            error.AddContext(m_Name);
            throw error;
        }
        try {
            field->FromJson(record, fieldValue);
        } catch (WireError& error) {
            error.AddContext(m_Name + "." + name);
            throw;
        }
    }
}

namespace wire {
namespace {

// Units of the date sub-message, largest first, with their scale numbers.
struct DateUnit {
    int Scale;
    int64_t Ticks;
};
// The order matters to EncodeDate, which takes the first unit that fits; the final unit of one
// tick divides everything and so ends its search.
constexpr DateUnit kDateUnits[] = {{0, 864'000'000'000}, {1, 36'000'000'000}, {2, 600'000'000},
                                   {3, 10'000'000},      {4, 10'000},         {5, 1}};
constexpr int kMinMaxScale = 15;

// Interleaves signs so that small negative numbers stay short as varints: 0, -1, 1, -2 become 0,
// 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

std::optional<int64_t> ParseInteger(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters such as "12x"; a number beyond 64 bits is refused
    // through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

int CheckedInt(int64_t value, const std::string& shown) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        JsonFail(shown + " does not fit a 32-bit int");
    }
    return static_cast<int>(value);
}

}  // namespace

void JsonFail(const std::string& text) { throw WireError(text); }

std::string JsonTypeText(const nlohmann::json& value) {
    // Invalid UTF-8 is replaced, because a strict dump would throw its own exception while the
    // error text is being built.
    return std::string(value.type_name()) + " " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int IntFromJson(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        // Values above the int64_t maximum are clamped so that they still fail the range check; a
        // plain cast would turn 2^64 - 1 into -1, which would pass.
        return CheckedInt(v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : static_cast<int64_t>(v),
                          value.dump());
    }
    if (!value.is_number_integer()) {
        JsonFail("expected a whole number, got " + JsonTypeText(value));
    }
    return CheckedInt(value.get<int64_t>(), value.dump());
}

// A number is accepted even when no member has it, matching EnumToJson, which writes such values
// as plain numbers.
int EnumFromJson(const EnumInfo& info, const nlohmann::json& value) {
    if (value.is_string()) {
        const auto number = info.ValueOf(value.get<std::string>());
        if (!number) {
            JsonFail("no member \"" + value.get<std::string>() + "\" in " + std::string(info.TypeName()));
        }
        return *number;
    }
    if (!value.is_number_integer()) {
        JsonFail("expected a member of " + std::string(info.TypeName()) + " by name or number, got " +
                 JsonTypeText(value));
    }
    return IntFromJson(value);
}

nlohmann::json EnumToJson(const EnumInfo& info, int value) {
    const std::string_view name = info.NameOf(value);
    if (name.empty()) {
        return value;
    }
    return std::string(name);
}

std::string EnumKeyText(const EnumInfo& info, int value) {
    const std::string_view name = info.NameOf(value);
    return name.empty() ? std::to_string(value) : std::string(name);
}

// JSON object keys are always text, so an unnamed value arrives as digits. Names are tried first,
// then the number.
int EnumFromKeyText(const EnumInfo& info, const std::string& text) {
    if (const auto number = info.ValueOf(text)) {
        return *number;
    }
    if (const auto number = ParseInteger(text)) {
        return CheckedInt(*number, text);
    }
    JsonFail("no member \"" + text + "\" in " + std::string(info.TypeName()));
}

int IntFromKeyText(const std::string& text) {
    const auto number = ParseInteger(text);
    if (!number) {
        JsonFail("expected a whole number as the key, got \"" + text + "\"");
    }
    return CheckedInt(*number, text);
}

// Stores the distance from 1970 in the largest unit that divides it exactly. 1970-01-02 12:00 is
// 36 hours, so field 1 holds ZigZag(36) = 72 and field 2 holds scale 1. The smallest and largest
// dates are sent as markers instead.
void EncodeDate(const DateTime& date, WireWriter& out) {
    const size_t mark = out.BeginBlock();
    if (date == DateTime::MinValue() || date == DateTime::MaxValue()) {
        out.PutTag(1, kVarint);
        out.PutVarint(ZigZag(date == DateTime::MinValue() ? -1 : 1));
        out.PutTag(2, kVarint);
        out.PutVarint(kMinMaxScale);
    } else {
        const int64_t distance = date.Ticks - DateTime::kEpochTicks;
        const DateUnit* unit = &kDateUnits[0];
        while (distance % unit->Ticks != 0) {
            ++unit;
        }
        // Zero value and zero scale are left out, as DecodeDate starts from both; 1970-01-01
        // itself becomes an empty block.
        if (const int64_t value = distance / unit->Ticks; value != 0) {
            out.PutTag(1, kVarint);
            out.PutVarint(ZigZag(value));
        }
        if (unit->Scale != 0) {
            out.PutTag(2, kVarint);
            out.PutVarint(static_cast<uint64_t>(unit->Scale));
        }
    }
    out.EndBlock(mark);
}

DateTime DecodeDate(WireReader& in) {
    int64_t value = 0;
    int64_t scale = 0;
    while (!in.AtEnd()) {
        const uint64_t key = in.ReadVarint();
        const auto type = static_cast<WireType>(key & 7);
        const uint64_t number = key >> 3;
        if (number == 1 || number == 2) {
            Expect(in, type, kVarint);
            const uint64_t raw = in.ReadVarint();
            if (number == 1) {
                value = UnZigZag(raw);
            } else {
                scale = static_cast<int32_t>(static_cast<uint32_t>(raw));
            }
        } else if (number == 0) {
            in.Fail("bad field number 0 in a date");
        } else {
            in.Skip(type, static_cast<uint32_t>(number));  // 3, the date kind, carries nothing for us
        }
    }
    // Tested before the unit search because the marker scale has no entry in kDateUnits.
    if (scale == kMinMaxScale) {
        if (value == -1) {
            return DateTime::MinValue();
        }
        if (value == 1) {
            return DateTime::MaxValue();
        }
        in.Fail("date marker " + std::to_string(value) + " is neither -1 (smallest) nor 1 (largest)");
    }
    const auto unit =
        std::find_if(std::begin(kDateUnits), std::end(kDateUnits), [&](const DateUnit& u) { return u.Scale == scale; });
    if (unit == std::end(kDateUnits)) {
        in.Fail("unknown date unit " + std::to_string(scale));
    }
    // Bound the value before scaling it so the product cannot overflow.
    const int64_t limit = DateTime::kMaxTicks / unit->Ticks + 1;
    // For days the limit is 3,652,059. A value of 2,932,897 passes it but lands one tick past the
    // largest date, so the sum is checked as well; -1 sends values beyond the limit into the same
    // error.
    const int64_t ticks = value > -limit && value < limit ? DateTime::kEpochTicks + value * unit->Ticks : -1;
    if (ticks < 0 || ticks > DateTime::kMaxTicks) {
        in.Fail("date " + std::to_string(value) + " in unit " + std::to_string(scale) + " is out of range");
    }
    return DateTime{ticks};
}

void WrongWireType(WireReader& in, WireType got, WireType want) {
    in.Fail("wire type " + std::to_string(static_cast<int>(got)) + " where " + std::to_string(static_cast<int>(want)) +
            " was expected");
}

}  // namespace wire
}  // namespace NetWork
