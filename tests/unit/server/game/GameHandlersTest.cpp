// The server's handler table as a whole: every kind a client can send is
// served, and in the phases its window can send it in.
#include "server/game/GameHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/proto/MessageCodec.h"
#include "net/proto/ProtocolEnum.h"
#include "server/auth/PasswordHasher.h"
#include "server/game/ServerSettings.h"

using namespace NetWork;

namespace {

// The transport answers the key exchange and the ping itself, the dice start is only ever pushed, a kind with
// no message class cannot even be decoded, and the production kinds are never sent by the client.
bool NotAClientRequest(ProtocolEnum kind) {
    using enum ProtocolEnum;
    switch (kind) {
        case None:
        case MsgSecret:
        case MsgPing:
        case MsgBoBingStartGame:
        case MsgGetProductionData:
        case MsgProduction:
        case MsgCalculateHarves:
        case MsgGetHarves:
            return true;
        default:
            return CreateMessage(kind) == nullptr;
    }
}

}  // namespace

TEST(GameHandlersTest, GivenTheGameRegistry_ThenEveryKindAClientSendsHasAHandlerForPlayers) {
    const PasswordHasher hasher(PasswordCost::Minimum());
    const ServerSettings settings;
    const HandlerRegistry registry = BuildGameHandlers(hasher, "3585", settings);
    std::vector<std::string> unserved;
    for (const EnumMember& member : EnumInfoFor<ProtocolEnum>().Members()) {
        const auto kind = static_cast<ProtocolEnum>(member.Value);
        if (NotAClientRequest(kind)) continue;
        const HandlerRegistry::Entry* entry = registry.Find(kind);
        if (!entry) {
            unserved.push_back(member.Name);
            continue;
        }
        const bool forPlayers = Contains(entry->Phases, Phase::Playing);
        const bool beforeLogin = kind == ProtocolEnum::MsgRegister || kind == ProtocolEnum::MsgLogin ||
                                 kind == ProtocolEnum::MsgTest || kind == ProtocolEnum::MsgCreateCharacter;
        if (!forPlayers && !beforeLogin) unserved.push_back(member.Name + " (not while playing)");
    }
    EXPECT_EQ(unserved, std::vector<std::string>{});
}
