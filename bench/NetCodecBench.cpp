// Our table-driven body codec against libprotobuf's generated code on the
// same messages: the equipment list of 1,000 pieces and the heartbeat. Both
// decoders make a new heap-owned message per body, as a receiver needs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "lumt_wire.pb.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"

namespace {

constexpr int kPieces = 1000;

// One piece, made from its index alone so that both sides encode the same values. Index 0 gives
// level, suit and bound state 0 but lock and new both true; item ids stay within 40,000 to 40,063.
NetWork::EquipData Piece(int i) {
    NetWork::EquipData piece;
    piece.CharacterID = 10'001;
    piece.ItemID = 40'000 + i % 64;
    piece.Level = i % 12;
    piece.EquipSuit = i % 4;
    piece.EquipBoundState = static_cast<NetWork::BoundState>(i % 3);
    piece.LockState = i % 7 == 0;
    piece.NewItem = i % 5 == 0;
    piece.Index = i + 1;
    return piece;
}

// Keys run from 1 to 1,000 and match each piece's Index.
NetWork::MsgGetEquipData OurEquipList() {
    NetWork::MsgGetEquipData msg;
    for (int i = 0; i < kPieces; ++i) {
        msg.EquipData[i + 1] = Piece(i);
    }
    return msg;
}

// Builds the same list from Piece, field by field. The message number is an ordinary field here
// and is set by hand.
lumt_wire::MsgGetEquipData ProtobufEquipList() {
    lumt_wire::MsgGetEquipData msg;
    msg.set_prototype(static_cast<int>(NetWork::ProtocolEnum::MsgGetEquipData));
    auto& map = *msg.mutable_equipdata();
    for (int i = 0; i < kPieces; ++i) {
        const NetWork::EquipData ours = Piece(i);
        lumt_wire::EquipData& piece = map[i + 1];
        piece.set_characterid(ours.CharacterID);
        piece.set_itemid(ours.ItemID);
        // Like our writer, leave zero values out so both write the same bytes.
        if (ours.Level != 0) piece.set_level(ours.Level);
        if (ours.EquipSuit != 0) piece.set_equipsuit(ours.EquipSuit);
        if (ours.EquipBoundState != NetWork::BoundState::UnBound) {
            piece.set_equipboundstate(static_cast<int>(ours.EquipBoundState));
        }
        if (ours.LockState) piece.set_lockstate(true);
        if (ours.NewItem) piece.set_newitem(true);
        // Set without a test, because Index starts at 1 and is never 0; the same goes for the two
        // ids above.
        piece.set_index(ours.Index);
    }
    return msg;
}

// The message is built once, outside the loop. Each round returns a new byte vector, so its
// allocation is timed, as the string's is in the protobuf counterpart.
void OursEncodeEquipList(benchmark::State& state) {
    const NetWork::MsgGetEquipData msg = OurEquipList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetWork::EncodeMessage(msg));
    }
}

void ProtobufEncodeEquipList(benchmark::State& state) {
    const lumt_wire::MsgGetEquipData msg = ProtobufEquipList();
    for (auto _ : state) {
        benchmark::DoNotOptimize(msg.SerializeAsString());
    }
}

void OursDecodeEquipList(benchmark::State& state) {
    const std::vector<uint8_t> bytes = NetWork::EncodeMessage(OurEquipList());
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetWork::DecodeMessage(NetWork::ProtocolEnum::MsgGetEquipData, bytes));
    }
    // The rate counts this side's own encoded size, so the two rates compare directly only while
    // both bodies are equally long.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void ProtobufDecodeEquipList(benchmark::State& state) {
    const std::string bytes = ProtobufEquipList().SerializeAsString();
    for (auto _ : state) {
        // Made anew each round: a message that was parsed into again could reuse memory from the
        // round before. Freeing it at the end of the round is timed too.
        auto msg = std::make_unique<lumt_wire::MsgGetEquipData>();
        benchmark::DoNotOptimize(msg->ParseFromString(bytes));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The heartbeat carries no list, so it shows the cost of a call rather than of many fields.
void OursEncodePing(benchmark::State& state) {
    const NetWork::MsgPing msg;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetWork::EncodeMessage(msg));
    }
}

void ProtobufEncodePing(benchmark::State& state) {
    lumt_wire::MsgPing msg;
    msg.set_prototype(static_cast<int>(NetWork::ProtocolEnum::MsgPing));
    for (auto _ : state) {
        benchmark::DoNotOptimize(msg.SerializeAsString());
    }
}

void OursDecodePing(benchmark::State& state) {
    const std::vector<uint8_t> bytes = NetWork::EncodeMessage(NetWork::MsgPing());
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetWork::DecodeMessage(NetWork::ProtocolEnum::MsgPing, bytes));
    }
}

void ProtobufDecodePing(benchmark::State& state) {
    lumt_wire::MsgPing ping;
    ping.set_prototype(static_cast<int>(NetWork::ProtocolEnum::MsgPing));
    // Encoded before the loop, so only making, parsing and freeing the message is timed.
    const std::string bytes = ping.SerializeAsString();
    for (auto _ : state) {
        auto msg = std::make_unique<lumt_wire::MsgPing>();
        benchmark::DoNotOptimize(msg->ParseFromString(bytes));
    }
}

}  // namespace

// Registered in pairs, ours before protobuf's, so the results to compare appear next to each
// other.
BENCHMARK(OursEncodeEquipList);
BENCHMARK(ProtobufEncodeEquipList);
BENCHMARK(OursDecodeEquipList);
BENCHMARK(ProtobufDecodeEquipList);
BENCHMARK(OursEncodePing);
BENCHMARK(ProtobufEncodePing);
BENCHMARK(OursDecodePing);
BENCHMARK(ProtobufDecodePing);
