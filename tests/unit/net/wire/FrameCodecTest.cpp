// Frames: the name block, the encrypted body, and taking whole frames out of
// the receive buffer with every failure path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "net/wire/FrameCodec.h"
#include "tests/unit/net/conn/NetTestSupport.h"

using engine::LogCapture;
using engine::LogLevel;
using NetWork::MsgBase;
using NetWork::ProtocolEnum;
using namespace net_test;

namespace {

class FrameCodecTest : public ::testing::Test {
protected:
    // Feeds bytes the way the socket delivers them: into the free end, in pieces of at most `piece`.
    bool Feed(const Bytes& bytes, std::size_t piece = SIZE_MAX) {
        for (std::size_t at = 0; at < bytes.size();) {
            const std::span<std::uint8_t> free = buffer.Free();
            const std::size_t n = std::min({piece, free.size(), bytes.size() - at});
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, free.begin());
            at += n;
            if (!codec.OnBytesReceived(buffer, static_cast<int>(n), [this] { return key; }, Sink())) return false;
        }
        return true;
    }
    FrameCodec::MessageSink Sink() {
        return [this](std::unique_ptr<MsgBase> msg) { received.push_back(std::move(msg)); };
    }

    LogCapture log;
    FrameCodec codec{Cipher(), 64 * 1024};
    ByteArray buffer;
    std::string key = kPublicKey;
    std::vector<std::unique_ptr<MsgBase>> received;
};

TEST_F(FrameCodecTest, GivenPing_ThenNameBlockIsLengthAndNameAndBodyIsOneBlock) {
    const Bytes name = FrameCodec::EncodeName(NetWork::MsgPing{});
    EXPECT_EQ(name, (Bytes{7, 0, 'M', 's', 'g', 'P', 'i', 'n', 'g'}));
    EXPECT_EQ(NetWork::EncodeMessage(NetWork::MsgPing{}), (Bytes{0x08, 0x02}));
    const Bytes body = codec.Encond(NetWork::MsgPing{}, kPublicKey);
    EXPECT_EQ(body.size(), 16U);

    const Bytes frame = codec.Frame(NetWork::MsgPing{}, kPublicKey);
    Bytes expected{25, 0, 0, 0};
    expected.insert(expected.end(), name.begin(), name.end());
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(frame, expected);
}

struct NameCase {
    const char* name;
    Bytes bytes;
    std::size_t offset;
    ProtocolEnum kind;
    int count;
    const char* log;  // expected error line, or ""
};

class DecodeNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DecodeNameTest, GivenNameBlock_ThenKindAndCountOrNone) {
    LogCapture log;
    const FrameCodec codec(Cipher(), 1024);
    int count = -1;
    EXPECT_EQ(codec.DecodeName(GetParam().bytes, GetParam().offset, count), GetParam().kind);
    EXPECT_EQ(count, GetParam().count);
    if (*GetParam().log) {
        EXPECT_TRUE(log.Contains(GetParam().log, LogLevel::Error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeNameTest,
    ::testing::Values(NameCase{"Login", {0xff, 8, 0, 'M', 's', 'g', 'L', 'o', 'g', 'i', 'n'}, 1, ProtocolEnum::MsgLogin, 10, ""},
                      NameCase{"OneByteLeft", {7}, 0, ProtocolEnum::None, 0, ""},
                      NameCase{"RunsPastTheEnd", {7, 0, 'M', 's', 'g'}, 0, ProtocolEnum::None, 0, ""},
                      NameCase{"NoSuchKind", {7, 0, 'M', 's', 'g', 'N', 'o', 'p', 'e'}, 0, ProtocolEnum::None, 0,
                               "不存在的协议：MsgNope"},
                      NameCase{"CaseMatters", {7, 0, 'm', 's', 'g', 'p', 'i', 'n', 'g'}, 0, ProtocolEnum::None, 0,
                               "不存在的协议：msgping"},
                      NameCase{"NoneIsNoKind", {4, 0, 'N', 'o', 'n', 'e'}, 0, ProtocolEnum::None, 0, ""},
                      NameCase{"ControlBytesEscaped", {2, 0, 0x0a, 0xe4}, 0, ProtocolEnum::None, 0,
                               "不存在的协议：\\x0a\\xe4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCodecTest, GivenTwoFramesInOneRead_ThenBothAreTakenInOrder) {
    Bytes both = codec.Frame(NetWork::MsgPing{}, kPublicKey);
    const Bytes login = codec.Frame(LoginOfSize(40), kPublicKey);
    both.insert(both.end(), login.begin(), login.end());
    ASSERT_TRUE(Feed(both));
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[0]->ProtoType, ProtocolEnum::MsgPing);
    EXPECT_EQ(*received[1], LoginOfSize(40));
    EXPECT_EQ(buffer.Length(), 0);
}

TEST_F(FrameCodecTest, GivenOneFrameOverThreeReads_ThenItIsTakenWhenItsLastByteArrives) {
    const Bytes frame = codec.Frame(LoginOfSize(100), kPublicKey);
    const std::size_t third = frame.size() / 3;
    ASSERT_TRUE(Feed(Bytes(frame.begin(), frame.begin() + third)));
    ASSERT_TRUE(Feed(Bytes(frame.begin() + third, frame.end() - 1)));
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(Feed(Bytes(frame.end() - 1, frame.end())));
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(*received[0], LoginOfSize(100));
}

TEST_F(FrameCodecTest, GivenFrameLargerThanTheBuffer_ThenTheBufferDoublesStepByStepUntilItFits) {
    const Bytes frame = codec.Frame(LoginOfSize(5000), kPublicKey);
    std::vector<int> capacities{buffer.Capacity};
    for (std::size_t at = 0; at < frame.size();) {
        const std::size_t before = received.size();
        const std::size_t n = std::min<std::size_t>(buffer.Free().size(), frame.size() - at);
        ASSERT_TRUE(Feed(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(at), frame.begin() + static_cast<std::ptrdiff_t>(at + n))));
        at += n;
        if (buffer.Capacity != capacities.back()) capacities.push_back(buffer.Capacity);
        if (at < frame.size()) {
            EXPECT_EQ(received.size(), before);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{1024, 2048, 4096, 8192}));
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(*received[0], LoginOfSize(5000));
}

TEST_F(FrameCodecTest, GivenKeyChangesBetweenFrames_ThenEachBodyIsDecodedWithTheKeyOfItsMoment) {
    Bytes both = codec.Frame(LoginOfSize(3, 'p'), kPublicKey);
    const Bytes secret = codec.Frame(LoginOfSize(3, 's'), "per-connection");
    both.insert(both.end(), secret.begin(), secret.end());
    int asked = 0;
    std::copy(both.begin(), both.end(), buffer.Free().begin());
    ASSERT_TRUE(codec.OnBytesReceived(buffer, static_cast<int>(both.size()),
                                      [&] { return ++asked == 1 ? kPublicKey : std::string("per-connection"); }, Sink()));
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(*received[1], LoginOfSize(3, 's'));
}

struct BadFrameCase {
    const char* name;
    Bytes frame;
    std::vector<const char*> logs;  // error lines, in order
};

class BadFrameTest : public FrameCodecTest, public ::testing::WithParamInterface<BadFrameCase> {};

TEST_P(BadFrameTest, GivenBadFrame_ThenItIsLoggedAndRefusedAndNothingIsDelivered) {
    // A good frame first: it is delivered before the bad one stops the parse.
    Bytes bytes = codec.Frame(NetWork::MsgPing{}, kPublicKey);
    bytes.insert(bytes.end(), GetParam().frame.begin(), GetParam().frame.end());
    EXPECT_FALSE(Feed(bytes));
    EXPECT_EQ(received.size(), 1U);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    EXPECT_THAT(errors, ::testing::ElementsAreArray(GetParam().logs));
}

Bytes Garbage() { return Bytes(16, 0x5a); }

INSTANTIATE_TEST_SUITE_P(
    Failures, BadFrameTest,
    ::testing::Values(
        BadFrameCase{"UnknownName", RawFrame("MsgNope", Garbage()),
                     {"不存在的协议：MsgNope", "OnReceiveData MsgBase.DecodeName fail"}},
        BadFrameCase{"NameRunsPastItsFrame", [] { Bytes f{3, 0, 0, 0, 7, 0, 'M'}; return f; }(),
                     {"OnReceiveData MsgBase.DecodeName fail"}},
        BadFrameCase{"GarbageBody", RawFrame("MsgLogin", Garbage()),
                     {"协议解密出错:bad padding", "接收协议内容解析出错   MsgLogin"}},
        BadFrameCase{"BodyNotWholeBlocks", RawFrame("MsgLogin", Bytes(15, 1)),
                     {"协议解密出错:ciphertext length 15 is not a multiple of 16", "接收协议内容解析出错   MsgLogin"}},
        BadFrameCase{"ZeroLengthBody", RawFrame("MsgPing", {}),
                     {"协议解密出错，数据长度为0", "接收协议内容解析出错   MsgPing"}},
        BadFrameCase{"LengthOverTheCap", [] { Bytes f; AppendU32(f, 64 * 1024 + 1); f.resize(8); return f; }(),
                     {"OnReceiveData frame too long: 65537 bytes (limit 65536)"}},
        BadFrameCase{"LengthOfFourGigabytes", [] { Bytes f; AppendU32(f, 0xffffffffu); f.push_back(0); return f; }(),
                     {"OnReceiveData frame too long: 4294967295 bytes (limit 65536)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameCodecTest, GivenKindWithoutAClass_ThenTheBodyIsRefused) {
    const std::optional<ProtocolEnum> kind = [] {
        for (const auto& member : NetWork::EnumInfoFor<ProtocolEnum>().Members()) {
            const auto k = static_cast<ProtocolEnum>(member.Value);
            if (k != ProtocolEnum::None && !NetWork::CreateMessage(k)) return std::optional(k);
        }
        return std::optional<ProtocolEnum>();
    }();
    if (!kind) GTEST_SKIP() << "every kind has a class";
    const Bytes body = Cipher().AESEncrypt(Bytes{0x08, 0x01}, kPublicKey);
    EXPECT_FALSE(codec.Decode(*kind, body, 0, static_cast<int>(body.size()), kPublicKey));
    EXPECT_TRUE(log.Contains("协议解密出错:", LogLevel::Error));
}

}  // namespace
