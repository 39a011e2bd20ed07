// How each C++ member type travels and reads as JSON (the codecs behind
// Field<&Class::Member>), and Field itself. Only the files that build field
// tables include it (Records.cpp, Messages.cpp): it brings the whole JSON
// library, which the rest of the code reaches only through FieldTable.h's
// forward declarations.
//
// How a member travels follows from its C++ type:
//   int, bool, enumeration        varint, left out when 0 / false / the 0 member
//   std::optional<std::string>    length-delimited, left out only when unset
//   std::optional<Record>         sub-message, left out only when unset
//   DateTime                      the date sub-message, always written
//   std::vector<T>                one field per element (scalars unpacked; packed accepted)
//   std::map<K, V>                one entry sub-message per pair (see MapField)
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "net/proto/DateTime.h"
#include "net/proto/EnumInfo.h"
#include "net/proto/FieldTable.h"
#include "net/proto/WireBuffer.h"

namespace NetWork {

namespace wire {

[[noreturn]] void JsonFail(const std::string& text);
std::string JsonTypeText(const nlohmann::json& value);
int IntFromJson(const nlohmann::json& value);
int EnumFromJson(const EnumInfo& info, const nlohmann::json& value);
nlohmann::json EnumToJson(const EnumInfo& info, int value);
std::string EnumKeyText(const EnumInfo& info, int value);
int EnumFromKeyText(const EnumInfo& info, const std::string& text);
int IntFromKeyText(const std::string& text);
void EncodeDate(const DateTime& date, WireWriter& out);
DateTime DecodeDate(WireReader& in);
[[noreturn]] void WrongWireType(WireReader& in, WireType got, WireType want);

inline void Expect(WireReader& in, WireType got, WireType want) {
    if (got != want) {
        WrongWireType(in, got, want);
    }
}

// ValueCodec<T>: one value of T without its tag.
template <class T>
struct ValueCodec;

template <>
struct ValueCodec<int> {
    static constexpr WireType kWire = kVarint;
    static std::string Name() { return "int"; }
    static bool IsZero(int v) { return v == 0; }
    // Negative values are sign-extended to 64 bits: ten bytes on the wire.
    static void Write(WireWriter& out, int v) { out.PutVarint(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    static void Read(WireReader& in, int& v) { v = static_cast<int>(static_cast<uint32_t>(in.ReadVarint())); }
    static nlohmann::json ToJson(int v) { return v; }
    static void FromJson(const nlohmann::json& j, int& v) { v = IntFromJson(j); }
    static std::string KeyText(int v) { return std::to_string(v); }
    static int FromKeyText(const std::string& text) { return IntFromKeyText(text); }
};

template <>
struct ValueCodec<bool> {
    static constexpr WireType kWire = kVarint;
    static std::string Name() { return "bool"; }
    static bool IsZero(bool v) { return !v; }
    static void Write(WireWriter& out, bool v) { out.PutVarint(v ? 1 : 0); }
    static void Read(WireReader& in, bool& v) { v = in.ReadVarint() != 0; }
    static nlohmann::json ToJson(bool v) { return v; }
    static void FromJson(const nlohmann::json& j, bool& v) {
        if (!j.is_boolean()) {
            JsonFail("expected true or false, got " + JsonTypeText(j));
        }
        v = j.get<bool>();
    }
};

template <NetworkEnum E>
struct ValueCodec<E> {
    static constexpr WireType kWire = kVarint;
    static std::string Name() { return std::string(EnumInfoFor<E>().TypeName()); }
    static bool IsZero(E v) { return static_cast<int>(v) == 0; }
    static void Write(WireWriter& out, E v) { ValueCodec<int>::Write(out, static_cast<int>(v)); }
    static void Read(WireReader& in, E& v) {
        int raw = 0;
        ValueCodec<int>::Read(in, raw);
        v = static_cast<E>(raw);  // numbers that name no member are kept as they came
    }
    static nlohmann::json ToJson(E v) { return EnumToJson(EnumInfoFor<E>(), static_cast<int>(v)); }
    static void FromJson(const nlohmann::json& j, E& v) { v = static_cast<E>(EnumFromJson(EnumInfoFor<E>(), j)); }
    static std::string KeyText(E v) { return EnumKeyText(EnumInfoFor<E>(), static_cast<int>(v)); }
    static E FromKeyText(const std::string& text) { return static_cast<E>(EnumFromKeyText(EnumInfoFor<E>(), text)); }
};

template <>
struct ValueCodec<std::string> {
    static constexpr WireType kWire = kLengthDelimited;
    static std::string Name() { return "string"; }
    static bool IsZero(const std::string& v) { return v.empty(); }
    static void Write(WireWriter& out, const std::string& v) {
        out.PutVarint(v.size());
        out.PutBytes(v.data(), v.size());
    }
    static void Read(WireReader& in, std::string& v) { v = in.ReadBlock().RestAsText(); }
    static nlohmann::json ToJson(const std::string& v) { return v; }
    static void FromJson(const nlohmann::json& j, std::string& v) {
        if (!j.is_string()) {
            JsonFail("expected text, got " + JsonTypeText(j));
        }
        v = j.get<std::string>();
    }
    static std::string KeyText(const std::string& v) { return v; }
    static std::string FromKeyText(const std::string& text) { return text; }
};

template <>
struct ValueCodec<DateTime> {
    static constexpr WireType kWire = kLengthDelimited;
    static std::string Name() { return "DateTime"; }
    static void Write(WireWriter& out, const DateTime& v) { EncodeDate(v, out); }
    static void Read(WireReader& in, DateTime& v) {
        WireReader block = in.ReadBlock();
        v = DecodeDate(block);
    }
    static nlohmann::json ToJson(const DateTime& v) { return v.ToIso(); }
    static void FromJson(const nlohmann::json& j, DateTime& v) {
        const auto date = j.is_string() ? DateTime::FromIso(j.get<std::string>()) : std::nullopt;
        if (!date) {
            JsonFail("expected a date as \"YYYY-MM-DDTHH:MM:SS\", got " + j.dump());
        }
        v = *date;
    }
};

template <Record R>
struct ValueCodec<R> {
    static constexpr WireType kWire = kLengthDelimited;
    static std::string Name() { return std::string(R::Fields().Name()); }
    static void Write(WireWriter& out, const R& v) {
        const size_t mark = out.BeginBlock();
        R::Fields().Encode(&v, out);
        out.EndBlock(mark);
    }
    // A repeated occurrence merges into what was read before, as in protobuf.
    static void Read(WireReader& in, R& v) {
        WireReader block = in.ReadBlock();
        R::Fields().Decode(&v, block);
    }
    static nlohmann::json ToJson(const R& v) { return R::Fields().ToJson(&v); }
    static void FromJson(const nlohmann::json& j, R& v) { R::Fields().FromJson(&v, j); }
};

template <class T>
concept Scalar = std::is_same_v<T, int> || std::is_same_v<T, bool> || NetworkEnum<T>;

template <class T>
inline constexpr bool kIsCollection = false;
template <class T>
inline constexpr bool kIsCollection<std::vector<T>> = true;
template <class K, class V>
inline constexpr bool kIsCollection<std::map<K, V>> = true;

// FieldCodec<T>: a whole field of type T with its tag (possibly repeated).
template <class T>
struct FieldCodec {
    // Scalars, map-key texts: left out when zero. Records and dates: always written.
    static std::string Name() { return ValueCodec<T>::Name(); }
    static void Write(WireWriter& out, int tag, const T& v) {
        if constexpr (requires { ValueCodec<T>::IsZero(v); }) {
            if (ValueCodec<T>::IsZero(v)) {
                return;
            }
        }
        out.PutTag(tag, ValueCodec<T>::kWire);
        ValueCodec<T>::Write(out, v);
    }
    static void Read(WireReader& in, WireType type, T& v) {
        Expect(in, type, ValueCodec<T>::kWire);
        ValueCodec<T>::Read(in, v);
    }
    static bool IsSet(const T&) { return true; }
    static nlohmann::json ToJson(const T& v) { return ValueCodec<T>::ToJson(v); }
    static void FromJson(const nlohmann::json& j, T& v) { ValueCodec<T>::FromJson(j, v); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static std::string Name() { return ValueCodec<T>::Name(); }
    static void Write(WireWriter& out, int tag, const std::optional<T>& v) {
        if (v) {
            out.PutTag(tag, ValueCodec<T>::kWire);
            ValueCodec<T>::Write(out, *v);
        }
    }
    static void Read(WireReader& in, WireType type, std::optional<T>& v) {
        Expect(in, type, ValueCodec<T>::kWire);
        if (!v) {
            v.emplace();
        }
        ValueCodec<T>::Read(in, *v);
    }
    static bool IsSet(const std::optional<T>& v) { return v.has_value(); }
    static nlohmann::json ToJson(const std::optional<T>& v) { return v ? ValueCodec<T>::ToJson(*v) : nullptr; }
    static void FromJson(const nlohmann::json& j, std::optional<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T value{};
        ValueCodec<T>::FromJson(j, value);
        v = std::move(value);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return "list<" + FieldCodec<T>::Name() + ">"; }
    static void Write(WireWriter& out, int tag, const std::vector<T>& v) {
        for (const T& element : v) {
            out.PutTag(tag, ValueCodec<T>::kWire);
            ValueCodec<T>::Write(out, element);
        }
    }
    static void Read(WireReader& in, WireType type, std::vector<T>& v) {
        if constexpr (Scalar<T>) {
            if (type == kLengthDelimited) {
                WireReader packed = in.ReadBlock();
                while (!packed.AtEnd()) {
                    ValueCodec<T>::Read(packed, v.emplace_back());
                }
                return;
            }
        }
        Expect(in, type, ValueCodec<T>::kWire);
        ValueCodec<T>::Read(in, v.emplace_back());
    }
    static bool IsSet(const std::vector<T>&) { return true; }
    static nlohmann::json ToJson(const std::vector<T>& v) {
        nlohmann::json array = nlohmann::json::array();
        for (const T& element : v) {
            array.push_back(ValueCodec<T>::ToJson(element));
        }
        return array;
    }
    static void FromJson(const nlohmann::json& j, std::vector<T>& v) {
        if (!j.is_array()) {
            JsonFail("expected a list, got " + JsonTypeText(j));
        }
        v.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                ValueCodec<T>::FromJson(j[i], v.emplace_back());
            } catch (WireError& error) {
                error.AddContext("[" + std::to_string(i) + "]");
                throw;
            }
        }
    }
};

// A map is a repeated entry sub-message: key field 1, value field 2. With a
// scalar, text or record value, a zero key and a zero value are left out (a
// record value is always written). With a list or map value the key is always
// written, the value is a repeated field 2, and a key seen twice is an error,
// since the second occurrence cannot be told from a continuation.
template <class K, class V>
struct FieldCodec<std::map<K, V>> {
    static constexpr bool kNested = kIsCollection<V>;

    static std::string Name() { return "map<" + ValueCodec<K>::Name() + ", " + FieldCodec<V>::Name() + ">"; }
    static void Write(WireWriter& out, int tag, const std::map<K, V>& v) {
        for (const auto& [key, value] : v) {
            out.PutTag(tag, kLengthDelimited);
            const size_t mark = out.BeginBlock();
            if constexpr (kNested) {
                out.PutTag(1, ValueCodec<K>::kWire);
                ValueCodec<K>::Write(out, key);
            } else {
                FieldCodec<K>::Write(out, 1, key);
            }
            FieldCodec<V>::Write(out, 2, value);
            out.EndBlock(mark);
        }
    }
    static void Read(WireReader& in, WireType type, std::map<K, V>& v) {
        Expect(in, type, kLengthDelimited);
        const size_t at = in.Offset();
        WireReader entry = in.ReadBlock();
        K key{};
        V value{};
        while (!entry.AtEnd()) {
            const uint64_t fieldKey = entry.ReadVarint();
            const auto entryType = static_cast<WireType>(fieldKey & 7);
            switch (fieldKey >> 3) {
                case 1:
                    FieldCodec<K>::Read(entry, entryType, key);
                    break;
                case 2:
                    FieldCodec<V>::Read(entry, entryType, value);
                    break;
                default:
                    entry.Skip(entryType, static_cast<uint32_t>(fieldKey >> 3));
            }
        }
        if constexpr (kNested) {
            if (!v.emplace(std::move(key), std::move(value)).second) {
                throw WireError("repeated key in a map of lists or maps in the entry at offset " + std::to_string(at));
            }
        } else {
            v.insert_or_assign(std::move(key), std::move(value));
        }
    }
    static bool IsSet(const std::map<K, V>&) { return true; }
    static nlohmann::json ToJson(const std::map<K, V>& v) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, value] : v) {
            object[ValueCodec<K>::KeyText(key)] = FieldCodec<V>::ToJson(value);
        }
        return object;
    }
    static void FromJson(const nlohmann::json& j, std::map<K, V>& v) {
        if (!j.is_object()) {
            JsonFail("expected an object of key: value, got " + JsonTypeText(j));
        }
        v.clear();
        for (const auto& [keyText, value] : j.items()) {
            try {
                FieldCodec<V>::FromJson(value, v[ValueCodec<K>::FromKeyText(keyText)]);
            } catch (WireError& error) {
                error.AddContext("[" + keyText + "]");
                throw;
            }
        }
    }
};

template <class M>
struct MemberTraits;
template <class C, class T>
struct MemberTraits<T C::*> {
    using Owner = C;
    using Value = T;
};

// The type-erased entry points of one field: `record` is an Owner.
template <class Owner, auto Member>
struct FieldThunks {
    using Value = typename MemberTraits<decltype(Member)>::Value;
    using Codec = FieldCodec<Value>;

    static const Value& Get(const void* record) { return static_cast<const Owner*>(record)->*Member; }
    static Value& Get(void* record) { return static_cast<Owner*>(record)->*Member; }

    static void Encode(const void* record, int tag, WireWriter& out) { Codec::Write(out, tag, Get(record)); }
    static void Decode(void* record, WireReader& in, WireType type) { Codec::Read(in, type, Get(record)); }
    static bool IsSet(const void* record) { return Codec::IsSet(Get(record)); }
    static nlohmann::json ToJson(const void* record) { return Codec::ToJson(Get(record)); }
    static void FromJson(void* record, const nlohmann::json& value) { Codec::FromJson(value, Get(record)); }
};

}  // namespace wire

/// One field of a record or message table: `Field<&ItemData::Num>(3, "Num")`.
/// `Owner` is the class whose objects the table describes (the member's own
/// class unless the member is inherited).
template <auto Member, class Owner = typename wire::MemberTraits<decltype(Member)>::Owner>
FieldInfo Field(int tag, std::string_view name) {
    using Thunks = wire::FieldThunks<Owner, Member>;
    return FieldInfo{tag,
                     name,
                     Thunks::Codec::Name(),
                     &Thunks::Encode,
                     &Thunks::Decode,
                     &Thunks::IsSet,
                     &Thunks::ToJson,
                     &Thunks::FromJson};
}

}  // namespace NetWork
