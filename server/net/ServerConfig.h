#pragma once
// What the game server needs to speak the client's protocol: the shared
// default key and cipher constants, the version it announces, the frame cap,
// how long a silent connection may stay open and how many connections one
// address may hold.
#include <chrono>
#include <string>

#include "net/crypto/MessageCipher.h"
#include "net/wire/NetSettings.h"

struct ServerConfig {
    std::string PublicKey;  // default message key until the key exchange
    MessageCipher::Block Salt{};
    MessageCipher::Block IV{};
    std::string Version = LUMT_VERSION;  // announced in the key-exchange reply
    NetSettings Net;                     // frames are capped like the client's
    std::chrono::steady_clock::duration IdleLimit = std::chrono::seconds(90);
    int MaxConnectionsPerAddress = 8;
};
