/*
 * Turns messages and records into bytes or JSON and back, driven by the field table of the class
 * concerned. Both message decoders take the same path: create the object for the kind the caller
 * names, fill it through Info() and Self(), then compare its ProtoType with that kind. Only
 * WireError becomes error text here; other exceptions reach the caller.
 */
#include "net/proto/MessageCodec.h"

namespace NetWork {
namespace {

std::string NoClassText(ProtocolEnum kind) {
    const std::string_view name = ProtocolName(kind);
    return (name.empty() ? "kind " + std::to_string(static_cast<int>(kind)) : std::string(name)) +
           " has no message class";
}

std::string KindText(ProtocolEnum kind) {
    const std::string_view name = ProtocolName(kind);
    const std::string number = std::to_string(static_cast<int>(kind));
    return name.empty() ? number : std::string(name) + " (" + number + ")";
}

// The kind field is the peer's to write: a message whose field names another
// kind than the one it was decoded as is refused, never handed on as either.
std::optional<std::string> KindMismatch(const MsgBase& msg) {
    // A body that omits field 1 passes, because the constructor has already set ProtoType to the
    // class's own kind.
    if (msg.ProtoType == msg.Kind()) return std::nullopt;
    return "body kind " + KindText(msg.ProtoType) + " differs from the named kind " + KindText(msg.Kind());
}

}  // namespace

std::vector<uint8_t> EncodeMessage(const MsgBase& msg) {
    WireWriter out;
    // The table takes an untyped pointer to the class that owns the fields, so Self() converts to
    // the concrete class first.
    msg.Info().Encode(msg.Self(), out);
    return out.Take();
}

DecodeResult DecodeMessage(ProtocolEnum kind, std::span<const uint8_t> body) {
    DecodeResult result;
    std::unique_ptr<MsgBase> msg = CreateMessage(kind);
    if (msg == nullptr) {
        result.Error = NoClassText(kind);
        return result;
    }
    std::optional<std::string> error = DecodeRecordInto(msg->Info(), msg->Self(), body);
    // Runs only after a complete decode, so a wire error is reported ahead of a mismatch it may
    // have caused.
    if (!error) error = KindMismatch(*msg);
    if (error) {
        result.Error = *error;
        return result;
    }
    result.Message = std::move(msg);
    return result;
}

std::optional<std::string> DecodeRecordInto(const RecordInfo& info, void* record, std::span<const uint8_t> bytes) {
    try {
        WireReader in(bytes);
        // Nothing is rolled back on a throw: after an error the record may be partly filled.
        info.Decode(record, in);
    } catch (const WireError& error) {
        return error.Describe();
    }
    return std::nullopt;
}

nlohmann::json MessageToJson(const MsgBase& msg) { return msg.Info().ToJson(msg.Self()); }

std::unique_ptr<MsgBase> MessageFromJson(ProtocolEnum kind, const nlohmann::json& json, std::string& error) {
    std::unique_ptr<MsgBase> msg = CreateMessage(kind);
    if (msg == nullptr) {
        error = NoClassText(kind);
        return nullptr;
    }
    try {
        msg->Info().FromJson(msg->Self(), json);
    } catch (const WireError& failure) {
        error = failure.Describe();
        return nullptr;
    }
    if (const auto mismatch = KindMismatch(*msg)) {
        error = *mismatch;
        return nullptr;
    }
    return msg;
}

std::ostream& operator<<(std::ostream& out, const MsgBase& msg) {
    // Texts are read from the wire without a UTF-8 check, and dump's default handler throws on
    // invalid bytes; replace keeps printing from failing.
    return out << MessageToJson(msg).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace NetWork
