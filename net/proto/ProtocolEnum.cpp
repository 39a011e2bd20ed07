/*
 * Translates between kind numbers and names through one EnumInfo, built on first use from a text
 * the preprocessor joins out of Messages.def.
 */
#include "net/proto/ProtocolEnum.h"

namespace NetWork {

// The unnamed argument carries no data; its type selects this overload.
const EnumInfo& EnumInfoOf(ProtocolEnum) {
    // The member list as NETWORK_ENUM gives it: "None = 0, MsgSecret = 1, ...".
    static const EnumInfo info("ProtocolEnum",
#define NETWORK_KIND(Name, Number) #Name " = " #Number ", "
#include "net/proto/Messages.def"
    );
    return info;
}

std::string_view ProtocolName(ProtocolEnum kind) { return EnumInfoFor<ProtocolEnum>().NameOf(static_cast<int>(kind)); }

std::optional<ProtocolEnum> ProtocolFromName(std::string_view name) {
    const auto value = EnumInfoFor<ProtocolEnum>().ValueOf(name);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<ProtocolEnum>(*value);
}

}  // namespace NetWork
