/*
 * Converts message kinds to and from their member names through the one description that
 * EnumInfoFor<ProtocolEnum>() supplies, so both directions agree.
 */
#include "net/proto/ProtocolEnum.h"

namespace NetWork {

std::string_view ProtocolName(ProtocolEnum kind) { return EnumInfoFor<ProtocolEnum>().NameOf(static_cast<int>(kind)); }

std::optional<ProtocolEnum> ProtocolFromName(std::string_view name) {
    const auto value = EnumInfoFor<ProtocolEnum>().ValueOf(name);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<ProtocolEnum>(*value);
}

}  // namespace NetWork
