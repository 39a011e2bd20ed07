#pragma once
// Settings of the network client that are ours alone (the peer need not
// share them), with the values the client runs with.
#include <cstdint>

struct NetSettings {
    /// Largest frame (name block and body) accepted from the peer, bytes. A longer announced
    /// length is a broken or hostile peer and closes the connection.
    std::uint32_t MaxFrameBytes = 16u * 1024u * 1024u;
};
