// Every message kind with a class survives the inspector's path: JSON to a
// whole encrypted frame and back to the same JSON.
#include <gtest/gtest.h>

#include "net/wire/FrameCodec.h"
#include "tests/unit/net/conn/NetTestSupport.h"

using NetWork::ProtocolEnum;
using namespace net_test;

namespace {

TEST(WireRoundTrip, GivenEveryKindWithAClass_WhenFramedFromJsonAndParsedBack_ThenTheJsonIsTheSame) {
    const FrameCodec codec(Cipher(), 1u << 20);
    int kinds = 0;
    for (const NetWork::EnumMember& member : NetWork::EnumInfoFor<ProtocolEnum>().Members()) {
        const auto kind = static_cast<ProtocolEnum>(member.Value);
        const std::unique_ptr<NetWork::MsgBase> original = NetWork::CreateMessage(kind);
        if (!original) continue;
        ++kinds;
        const nlohmann::json json = NetWork::MessageToJson(*original);
        std::string error;
        const auto fromJson = NetWork::MessageFromJson(kind, json, error);
        ASSERT_TRUE(fromJson) << member.Name << ": " << error;
        ByteArray buffer(codec.Frame(*fromJson, kPublicKey));
        std::unique_ptr<NetWork::MsgBase> back;
        ASSERT_TRUE(codec.OnReceiveData(buffer, [] { return kPublicKey; },
                                        [&](std::unique_ptr<NetWork::MsgBase> msg) { back = std::move(msg); }))
            << member.Name;
        ASSERT_TRUE(back) << member.Name;
        EXPECT_EQ(NetWork::MessageToJson(*back), json) << member.Name;
    }
    EXPECT_GT(kinds, 50);
}

}  // namespace
