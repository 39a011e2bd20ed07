/*
 * Converts game messages between JSON text and the framed, ciphered bytes of the wire. Encoding
 * goes from a kind name and JSON to a message object, then through FrameCodec to hex; decoding
 * feeds the input to the same codec, which hands each message to a callback that prints it. Both
 * directions build their codec from the tool's cipher and the default frame limit of NetSettings,
 * and use the tool's key. The listing needs neither, as it reads only the protocol's own tables.
 */
#include "tools/wire/WireTool.h"

#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "net/proto/MessageCodec.h"
#include "net/wire/FrameCodec.h"
#include "net/wire/NetSettings.h"

using NetWork::ProtocolEnum;

namespace {

// Builds bytes from digit pairs, with high holding the first digit of a pair, or -1 between pairs.
// Blanks may even split a pair: "4 D" gives 4 << 4 | 13 = 0x4d. Empty text gives an empty vector,
// not nullopt.
std::optional<std::vector<std::uint8_t>> FromHex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    // A digit is still waiting for its partner, so the count was odd, as in "4d5".
    if (high >= 0) return std::nullopt;
    return bytes;
}

}  // namespace

int WireTool::Encode(const std::string& kindName, const std::string& jsonText, std::ostream& out, std::ostream& err) const {
    const std::optional<ProtocolEnum> kind = NetWork::ProtocolFromName(kindName);
    if (!kind || *kind == ProtocolEnum::None) {
        err << "lumt-wire: unknown kind \"" << kindName << "\" (see lumt-wire kinds)\n";
        return 1;
    }
    // With false as the last argument the parser reports bad text as a discarded value instead of
    // throwing, so it must be tested before use.
    const nlohmann::json json = nlohmann::json::parse(jsonText, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        err << "lumt-wire: bad JSON: want an object of fields by name, got: " << jsonText << "\n";
        return 1;
    }
    std::string error;
    const std::unique_ptr<NetWork::MsgBase> msg = NetWork::MessageFromJson(*kind, json, error);
    if (!msg) {
        err << "lumt-wire: " << kindName << ": " << error << "\n";
        return 1;
    }
    try {
        const FrameCodec codec(cipher, NetSettings{}.MaxFrameBytes);
        char digits[3];
        // The loop calls Frame once, before the first digit is written, so a message that cannot
        // be framed leaves out untouched. The buffer holds two digits and the closing NUL.
        for (const std::uint8_t b : codec.Frame(*msg, key)) {
            std::snprintf(digits, sizeof digits, "%02x", b);
            out << digits;
        }
        out << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "lumt-wire: cannot encode: " << e.what() << "\n";
        return 1;
    }
}

int WireTool::Decode(std::istream& input, bool hex, std::ostream& out, std::ostream& err) const {
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (hex) {
        std::optional<std::vector<std::uint8_t>> decoded = FromHex(text);
        if (!decoded) {
            err << "lumt-wire: bad hex input (want pairs of hex digits, blanks allowed)\n";
            return 1;
        }
        bytes = std::move(*decoded);
    }
    ByteArray buffer(std::move(bytes));
    std::string errors;
    const FrameCodec codec(cipher, NetSettings{}.MaxFrameBytes,
                           [&](const std::string& text) { errors += (errors.empty() ? "" : "; ") + text; });
    int frames = 0;
    // Each message is printed as soon as the codec delivers it, so those ahead of a bad frame
    // still reach out. As frames counts only delivered messages, frames + 1 names the one that
    // failed.
    const bool whole = codec.OnReceiveData(buffer, [this] { return key; }, [&](std::unique_ptr<NetWork::MsgBase> msg) {
        ++frames;
        out << nlohmann::json{{"kind", NetWork::ProtocolName(msg->Kind())}, {"fields", NetWork::MessageToJson(*msg)}}.dump()
            << "\n";
    });
    if (!whole) {
        err << "lumt-wire: frame " << frames + 1 << ": " << errors << " (wrong --key?)\n";
        return 1;
    }
    // Bytes that never made up a whole frame remain in the buffer. Two good frames followed by 5
    // stray bytes are reported as truncated frame 3 with 5 bytes left over.
    if (buffer.Length() > 0) {
        err << "lumt-wire: truncated frame " << frames + 1 << ": " << buffer.Length() << " bytes left over\n";
        return 1;
    }
    return 0;
}

int WireTool::Kinds(std::ostream& out) {
    for (const NetWork::EnumMember& member : NetWork::EnumInfoFor<ProtocolEnum>().Members()) {
        if (member.Value == 0) continue;
        out << member.Value << " " << member.Name;
        const NetWork::RecordInfo* table = NetWork::MessageFieldTable(static_cast<ProtocolEnum>(member.Value));
        if (!table) {
            out << " (no message class: cannot be decoded)\n";
            continue;
        }
        // Every field starts its own line, so the newline after the loop ends the last field, or
        // the kind's line when it has no fields.
        for (const NetWork::FieldInfo& field : table->Fields()) out << "\n    " << field.Tag << " " << field.Name << " " << field.TypeName;
        out << "\n";
    }
    return 0;
}
