#pragma once
// What the load clients send in the measured phase, per mode: a small table
// of request kinds, each with its share of the mix, how to build it and how
// to read its reply. A new kind is one row of a mode's table. A mode may
// also prepare each client before the phase (grants, records the mix needs),
// with rows of the same form.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/proto/MsgBase.h"

namespace loadgen {

/// Who a load client is: its account, password and the name of its character.
struct ClientIdentity {
    std::string Account;
    std::string Password;
    std::string CharacterName;
};

/// One kind of request of the mix.
struct RequestKind {
    std::string_view Name;  // as the report shows it
    int Weight = 1;         // turns out of the mix's total
    /// The request; nth counts the client's requests of this kind (from its own index), so a kind that
    /// takes a parameter cycles through its values.
    std::unique_ptr<NetWork::MsgBase> (*Make)(const ClientIdentity& who, std::uint64_t nth) = nullptr;
    /// Whether the reply (of the request's own kind) reports success.
    bool (*Succeeded)(const NetWork::MsgBase& reply) = nullptr;
    bool Writes = false;  // a success changes stored data: the report counts these writes per second
    /// Only follows the kind before it in the mix (a battle's drops and report follow its challenge): a client
    /// whose walk starts on it sends the kinds from the chain's head first, while preparing.
    bool Continues = false;
};

/// A --mode: what each client does before the measured phase, and what it sends in it.
struct LoadMode {
    std::string_view Name;
    bool LogsIn = false;            // registers, or logs in when the account exists
    bool CreatesCharacter = false;  // and creates its character when the account has none
    std::vector<RequestKind> Mix;
    /// Sent one at a time once the client is ready, each Weight times (nth 0, 1, ...); every reply must succeed.
    std::vector<RequestKind> Prepare = {};
};

/// Every mode, in the order --help lists them.
const std::vector<LoadMode>& LoadModes();
/// The mode called name; null when there is none.
const LoadMode* FindLoadMode(std::string_view name);
/// The mix's weights, in table order.
std::vector<int> MixWeights(const LoadMode& mode);
/// The mix's Continues flags, in table order.
std::vector<bool> MixContinues(const LoadMode& mode);

}  // namespace loadgen
