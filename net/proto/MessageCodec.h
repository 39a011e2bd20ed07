// Message bodies to and from bytes (before encryption), and to and from JSON
// for the protocol inspector and for printing in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "net/proto/MsgBase.h"

namespace NetWork {

struct DecodeResult {
    std::unique_ptr<MsgBase> Message;  // null on failure
    std::string Error;                 // what failed: record, field and offset

    explicit operator bool() const { return Message != nullptr; }
};

/// The body bytes of `msg` by its class's field table.
std::vector<uint8_t> EncodeMessage(const MsgBase& msg);
/// A new message of `kind` with the fields of `body` read into it; an error for a
/// kind without a class, a truncated or malformed body or a repeated key in a
/// map of lists or maps.
DecodeResult DecodeMessage(ProtocolEnum kind, std::span<const uint8_t> body);
/// A new message of `kind` as its constructor makes it; null for a kind without a class.
std::unique_ptr<MsgBase> CreateMessage(ProtocolEnum kind);
/// The field table of `kind`'s class (tag, name and type text of every field); null
/// for a kind without a class.
const RecordInfo* MessageFieldTable(ProtocolEnum kind);

/// Fields by name; enumerations by member name (a number that names no member stays
/// a number); dates as ISO text; unset texts and records left out.
nlohmann::json MessageToJson(const MsgBase& msg);
/// A message of `kind` with the fields of `json` (an object of fields by name;
/// enumerations by name or number). Null, with `error` saying why, for an unknown
/// field, a value of the wrong type or a kind without a class.
std::unique_ptr<MsgBase> MessageFromJson(ProtocolEnum kind, const nlohmann::json& json, std::string& error);

/// The bytes of one shared record, as it travels inside a message.
template <Record R>
std::vector<uint8_t> EncodeRecord(const R& record) {
    WireWriter out;
    R::Fields().Encode(&record, out);
    return out.Take();
}

/// Reads `bytes` into `record`; the error text on failure.
std::optional<std::string> DecodeRecordInto(const RecordInfo& info, void* record, std::span<const uint8_t> bytes);
template <Record R>
std::optional<std::string> DecodeRecord(std::span<const uint8_t> bytes, R& record) {
    return DecodeRecordInto(R::Fields(), &record, bytes);
}

template <Record R>
nlohmann::json RecordToJson(const R& record) {
    return R::Fields().ToJson(&record);
}

/// Prints records and messages as JSON (GoogleTest uses it for failure output).
template <Record R>
std::ostream& operator<<(std::ostream& out, const R& record) {
    return out << RecordToJson(record).dump();
}
std::ostream& operator<<(std::ostream& out, const MsgBase& msg);

}  // namespace NetWork
