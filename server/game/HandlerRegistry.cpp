#include "server/game/HandlerRegistry.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "net/proto/MessageCodec.h"

using NetWork::MsgBase;

void HandlerRegistry::Add(NetWork::ProtocolEnum kind, PhaseMask phases, Handler handler) {
    if (!m_Entries.emplace(kind, Entry{phases, std::move(handler)}).second)
        throw std::logic_error("two handlers for message kind " + std::string(NetWork::ProtocolName(kind)));
}

const HandlerRegistry::Entry* HandlerRegistry::Find(NetWork::ProtocolEnum kind) const {
    const auto found = m_Entries.find(kind);
    return found == m_Entries.end() ? nullptr : &found->second;
}

namespace {

// The keys a client sends and reads back to find the piece its reply is about.
constexpr std::array<std::string_view, 4> kEchoed = {"Index", "OldIndex", "NewIndex", "EquipIndex"};

}  // namespace

Reply FailureReply(const MsgBase& request) {
    Reply reply = NetWork::CreateMessage(request.Kind());
    const NetWork::RecordInfo& info = reply->Info();
    if (const NetWork::FieldInfo* result = info.FindName("Result")) {
        // Every result enumeration names its failure 1; a yes/no result fails with false, its zero value.
        if (result->TypeName != "bool") result->FromJson(reply->Self(), 1);
    }
    for (const std::string_view name : kEchoed) {
        if (const NetWork::FieldInfo* field = info.FindName(name))
            field->FromJson(reply->Self(), field->ToJson(request.Self()));
    }
    return reply;
}
