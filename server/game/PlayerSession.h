#pragma once
// What the game logic knows of one connection: how far it has come (keyed,
// logged in to an account, playing a character), whose account and
// character it acts for, and the requests that wait while an earlier one of
// the same connection is still being worked on. Lives on the logic thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "net/proto/MsgBase.h"

enum class Phase : std::uint8_t {
    Keyed = 1 << 0,    // key exchanged, not logged in
    Account = 1 << 1,  // logged in to an account that has no character yet
    Playing = 1 << 2,  // logged in with a character
};

/// A set of phases, for the phases a request kind is accepted in.
using PhaseMask = std::uint8_t;
constexpr PhaseMask operator|(Phase a, Phase b) { return static_cast<PhaseMask>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr PhaseMask operator|(PhaseMask a, Phase b) { return static_cast<PhaseMask>(a | static_cast<int>(b)); }
constexpr bool Contains(PhaseMask mask, Phase p) { return (mask & static_cast<int>(p)) != 0; }
constexpr PhaseMask kAnyPhase = Phase::Keyed | Phase::Account | Phase::Playing;
constexpr PhaseMask kLoggedIn = Phase::Account | Phase::Playing;

struct PlayerSession {
    /// A connection from address.
    PlayerSession(std::uint64_t id, std::string address) : Id(id), Address(std::move(address)) {}

    std::uint64_t Id = 0;
    std::string Address;  // the peer's IP address, for per-address limits and the log
    Phase State = Phase::Keyed;
    std::int64_t AccountId = 0;    // 0 until logged in
    std::int64_t CharacterId = 0;  // 0 until playing
    std::string AccountName;       // for the log

    int Refused = 0;  // requests refused by the rate so far

    bool Busy = false;  // a slow step (password hashing) runs; later requests wait in order
    struct WaitingRequest {
        std::unique_ptr<NetWork::MsgBase> Request;
        bool Refused = false;  // over the rate: it gets its failure reply in its turn
    };
    std::deque<WaitingRequest> Waiting;

    /// Back to the keyed phase, as after a logout or when another login took the account over.
    void LogOut() {
        State = Phase::Keyed;
        AccountId = 0;
        CharacterId = 0;
        AccountName.clear();
    }
};
