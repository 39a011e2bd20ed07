#pragma once
// What the game server needs to speak the client's protocol: the shared
// default key and cipher constants, the version it announces, the frame cap,
// the deadlines that close a connection, how much output one connection may
// hold and how many connections one address may hold.
#include <chrono>
#include <cstddef>
#include <string>

#include "net/crypto/MessageCipher.h"
#include "net/wire/NetSettings.h"

struct ServerConfig {
    std::string PublicKey;  // default message key until the key exchange
    MessageCipher::Block Salt{};
    MessageCipher::Block IV{};
    std::string Version = LUMT_VERSION;  // announced in the key-exchange reply
    NetSettings Net;                     // frames are capped like the client's
    // Silence that closes a connection; every byte received starts it again.
    std::chrono::steady_clock::duration IdleLimit = std::chrono::seconds(90);
    // From the connect to the key exchange, and from a frame's first byte to its last; bytes do not extend them.
    std::chrono::steady_clock::duration KeyExchangeLimit = std::chrono::seconds(10);
    std::chrono::steady_clock::duration FrameLimit = std::chrono::seconds(30);
    // Replies queued for one connection; past it the server reads nothing more from it until half is written.
    std::size_t MaxQueuedBytes = std::size_t{1} << 20;
    int MaxConnectionsPerAddress = 8;
};
