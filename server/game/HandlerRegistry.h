#pragma once
// The handler of each request kind and the phases it is accepted in. A kind
// without a handler, or one that arrives in another phase, is answered with
// its failure reply (FailureReply), never by closing the connection: client
// windows may send while a reconnect is logging back in.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "net/proto/ProtocolEnum.h"
#include "server/game/Handler.h"
#include "server/game/PlayerSession.h"
#include "server/game/ServiceContext.h"

class HandlerRegistry {
public:
    struct Entry {
        PhaseMask Phases = 0;
        Handler Run;
    };

    /// Serves kind M in phases with fn(context, request).
    template <class M, class Fn>
    void On(PhaseMask phases, Fn fn) {
        Add(M::kKind, phases, [fn = std::move(fn)](RequestContext& context, const NetWork::MsgBase& request) -> Outcome {
            return fn(context, static_cast<const M&>(request));
        });
    }

    void Add(NetWork::ProtocolEnum kind, PhaseMask phases, Handler handler);
    /// Runs step once on the logic thread when the service starts, before any request (in its own savepoint).
    void AtStart(TimerFn step) { m_AtStart.push_back(std::move(step)); }
    const std::vector<TimerFn>& StartSteps() const { return m_AtStart; }
    /// The entry of kind, or null.
    const Entry* Find(NetWork::ProtocolEnum kind) const;

private:
    std::map<NetWork::ProtocolEnum, Entry> m_Entries;
    std::vector<TimerFn> m_AtStart;
};

/// The reply that says "failed" for request's kind: its Result set to the failure member (1 in every result
/// enumeration) or false, with the fields the client reads back copied from the request; every other field
/// (the account's secrets among them) left at its zero value.
Reply FailureReply(const NetWork::MsgBase& request);
