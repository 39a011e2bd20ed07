#pragma once
// Settings of the network client that are ours alone (the peer need not
// share them), with the values the client runs with.
#include <cstdint>

struct NetSettings {
    /// Largest frame (name block and body) accepted from the peer, bytes. A longer announced
    /// length is a broken or hostile peer and closes the connection.
    std::uint32_t MaxFrameBytes = 16u * 1024u * 1024u;
    /// Wait after the first failed connect attempt, seconds of game time; it doubles with every
    /// further failure until a line is keyed again.
    double RetryFirstSec = 1.0;
    /// Longest wait between two connect attempts, seconds of game time.
    double RetryMaxSec = 10.0;
    /// Each wait is scaled by a factor drawn from the connection's own random numbers within 1 ± this, so
    /// clients that lost one server do not all come back in the same instant.
    double RetryJitter = 0.2;
};
