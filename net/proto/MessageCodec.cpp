/*
 * Turns messages and records into bytes or JSON by handing RecordInfo an untyped pointer together
 * with the field table that matches it. Both paths that create a message ask CreateMessage for an
 * object first and then fill it in place. A WireError becomes error text here, so callers test a
 * result instead of catching.
 */
#include "net/proto/MessageCodec.h"

namespace NetWork {
namespace {

std::string NoClassText(ProtocolEnum kind) {
    const std::string_view name = ProtocolName(kind);
    // A kind without a name is given by its number.
    return (name.empty() ? "kind " + std::to_string(static_cast<int>(kind)) : std::string(name)) +
           " has no message class";
}

}  // namespace

std::vector<uint8_t> EncodeMessage(const MsgBase& msg) {
    WireWriter out;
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
    if (const auto error = DecodeRecordInto(msg->Info(), msg->Self(), body)) {
        result.Error = *error;
        return result;
    }
    result.Message = std::move(msg);
    return result;
}

// Fields are written straight into the record, so those read before a failure stay changed.
std::optional<std::string> DecodeRecordInto(const RecordInfo& info, void* record, std::span<const uint8_t> bytes) {
    try {
        WireReader in(bytes);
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
    return msg;
}

std::ostream& operator<<(std::ostream& out, const MsgBase& msg) {
    // Text that is not valid UTF-8 prints with replacement characters; a plain dump would throw on
    // it.
    return out << MessageToJson(msg).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace NetWork
