// Every message kind with its number, as Messages.def declares them. The
// member name is what a frame's name block carries, and the name of the
// kind's message class.
#pragma once

#include <optional>
#include <string_view>

#include "net/proto/EnumInfo.h"

namespace NetWork {

enum class ProtocolEnum : int {
#define NETWORK_KIND(Name, Number) Name = Number,
#include "net/proto/Messages.def"
};

/// The names and numbers of every kind, read from Messages.def.
const EnumInfo& EnumInfoOf(ProtocolEnum);

/// The member name of `kind` ("MsgLogin"); empty for a number that names no member.
std::string_view ProtocolName(ProtocolEnum kind);
/// The kind whose member name is exactly `name` (case-sensitive; "None" gives None); nothing otherwise.
std::optional<ProtocolEnum> ProtocolFromName(std::string_view name);

}  // namespace NetWork
