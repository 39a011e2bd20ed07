// The declarative field list behind every protocol record and message. A
// class declares its fields once (Records.def, Messages.def), which gives it
// a table of Field<&Class::Member>(tag, "Name"); that table alone drives
// encoding, decoding, JSON conversion and the listing of a kind's fields.
// How a member travels follows from its C++ type (FieldCodec.h).
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/proto/DateTime.h"
#include "net/proto/EnumInfo.h"
#include "net/proto/WireBuffer.h"

namespace NetWork {

struct FieldInfo {
    int Tag = 0;
    std::string_view Name;
    std::string TypeName;  // "int", "string", "map<int, EquipData>", ...
    // `record` points to an object of the class that owns the field.
    void (*Encode)(const void* record, int tag, WireWriter& out) = nullptr;
    void (*Decode)(void* record, WireReader& in, WireType type) = nullptr;
    /// False for an unset optional text or record: it has no JSON value.
    bool (*IsSet)(const void* record) = nullptr;
    nlohmann::json (*ToJson)(const void* record) = nullptr;
    void (*FromJson)(void* record, const nlohmann::json& value) = nullptr;
};

class RecordInfo {
public:
    /// Fields are kept, and written, in tag order. Throws std::logic_error for a tag
    /// below 1 or one that two fields share.
    RecordInfo(std::string_view name, std::vector<FieldInfo> fields);

    std::string_view Name() const { return m_Name; }
    std::span<const FieldInfo> Fields() const { return m_Fields; }
    const FieldInfo* FindTag(uint64_t tag) const {
        return tag < m_ByTag.size() && m_ByTag[tag] >= 0 ? &m_Fields[static_cast<size_t>(m_ByTag[tag])] : nullptr;
    }
    const FieldInfo* FindName(std::string_view name) const;

    void Encode(const void* record, WireWriter& out) const;
    /// Reads fields until `in` is exhausted; unknown field numbers are skipped.
    void Decode(void* record, WireReader& in) const;
    nlohmann::json ToJson(const void* record) const;
    void FromJson(void* record, const nlohmann::json& value) const;

private:
    void CheckTags() const;

    std::string m_Name;
    std::vector<FieldInfo> m_Fields;
    std::vector<int> m_ByTag;  // tag -> index into m_Fields, -1 for none
};

/// A shared record: a plain struct with `static const RecordInfo& Fields()`.
template <class T>
concept Record = std::is_class_v<T> && requires {
    { T::Fields() } -> std::same_as<const RecordInfo&>;
};

}  // namespace NetWork
