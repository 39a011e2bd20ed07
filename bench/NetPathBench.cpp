// The whole message path against its floor: encode, encrypt and frame a
// message, and parse, decrypt and decode it back, next to OpenSSL's
// AES-256-CBC alone on the same bytes (the cipher is the part we cannot
// make cheaper). Goal: the whole path within 2x of the cipher alone.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <memory>

#include "engine/core/Log.h"
#include "net/proto/MessageCodec.h"
#include "net/proto/Messages.h"
#include "net/wire/FrameCodec.h"

namespace {

// Salt and IV are fixed and shared by the message path and the bare cipher, so both do the same
// cipher work on each run.
const MessageCipher::Block kSalt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const MessageCipher::Block kIV{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
const std::string kKey = "Lqm";

// Built on first use. Codec calls this while it is being made, so the cipher exists first and is
// destroyed last.
const MessageCipher& Cipher() {
    static const MessageCipher cipher(kSalt, kIV);
    return cipher;
}
const FrameCodec& Codec() {
    static const FrameCodec codec(Cipher(), 16u * 1024u * 1024u);
    return codec;
}

NetWork::MsgGetEquipData EquipReply() {
    NetWork::MsgGetEquipData reply;
    for (int i = 0; i < 1000; ++i) {
        NetWork::EquipData& piece = reply.EquipData[i];
        piece.CharacterID = 10001;
        piece.ItemID = 50001 + i % 40;
        piece.Level = i % 12;
        piece.EquipSuit = i % 3;
        piece.EquipBoundState = static_cast<NetWork::BoundState>(i % 3);
        piece.LockState = i % 5 == 0;
        piece.NewItem = i % 7 == 0;
        piece.Index = i;
    }
    return reply;
}

// 0 gives the equipment list, any other number the heartbeat. Both are built on the first call and
// live until the program ends, so the reference stays valid. The cast gives both branches of the
// choice the same base type.
const NetWork::MsgBase& Message(int which) {
    static const NetWork::MsgGetEquipData equip = EquipReply();
    static const NetWork::MsgPing ping;
    return which == 0 ? static_cast<const NetWork::MsgBase&>(equip) : ping;
}

// Must follow the numbering in Message, or results carry the wrong label.
const char* NameOf(int which) { return which == 0 ? "MsgGetEquipData/1000" : "MsgPing"; }

// The cipher alone at its best: an already derived key and the cipher fetched once.
std::vector<std::uint8_t> AesAlone(bool encrypt, const std::vector<std::uint8_t>& in) {
    static const MessageCipher::Key key = MessageCipher::DeriveKey(kKey, kSalt);
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> aes(
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr), &EVP_CIPHER_free);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds at most one 16-byte block: 20 bytes encrypt to 32, and 32 bytes to 48.
    std::vector<std::uint8_t> out(in.size() + 16);
    int n = 0;
    int last = 0;
    EVP_CipherInit_ex2(ctx.get(), aes.get(), key.data(), kIV.data(), encrypt ? 1 : 0, nullptr);
    EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size()));
    // Writes what is left after Update, directly behind the first n bytes. For 20 bytes of plain
    // text Update gives 16 and this gives 16 more; when decrypting it removes the padding.
    EVP_CipherFinal_ex(ctx.get(), out.data() + n, &last);
    out.resize(static_cast<std::size_t>(n + last));
    return out;
}

void BM_SendPath(benchmark::State& state) {
    const NetWork::MsgBase& msg = Message(static_cast<int>(state.range(0)));
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Codec().Frame(msg, kKey));
}
BENCHMARK(BM_SendPath)->Arg(0)->Arg(1);

void BM_SendAesAlone(benchmark::State& state) {
    const std::vector<std::uint8_t> plain = NetWork::EncodeMessage(Message(static_cast<int>(state.range(0))));
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(AesAlone(true, plain));
}
BENCHMARK(BM_SendAesAlone)->Arg(0)->Arg(1);

void BM_ReceivePath(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = Codec().Frame(Message(static_cast<int>(state.range(0))), kKey);
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    const FrameCodec::KeySource key = [] { return kKey; };
    for (auto _ : state) {
        // Each round starts from a new buffer, and making it counts towards the path's time.
        ByteArray buffer(frame);
        // The callback takes ownership, so freeing the decoded message is timed as well.
        Codec().OnReceiveData(buffer, key, [](std::unique_ptr<NetWork::MsgBase> msg) { benchmark::DoNotOptimize(msg); });
    }
}
BENCHMARK(BM_ReceivePath)->Arg(0)->Arg(1);

void BM_ReceiveAesAlone(benchmark::State& state) {
    // Decrypting this alone works only while Encond returns bare cipher text made with kIV and the
    // key derived from kKey and kSalt; frame bytes in front would break it.
    const std::vector<std::uint8_t> sealed = Codec().Encond(Message(static_cast<int>(state.range(0))), kKey);
    state.SetLabel(NameOf(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(AesAlone(false, sealed));
}
BENCHMARK(BM_ReceiveAesAlone)->Arg(0)->Arg(1);

}  // namespace
