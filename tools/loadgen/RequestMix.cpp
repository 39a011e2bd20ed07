#include "tools/loadgen/RequestMix.h"

#include "net/proto/Messages.h"

namespace loadgen {

namespace {

template <class M>
std::unique_ptr<NetWork::MsgBase> Bare(const ClientIdentity&) {
    return std::make_unique<M>();
}

bool Answered(const NetWork::MsgBase&) { return true; }

const RequestKind kPing{"ping", 1, &Bare<NetWork::MsgPing>, &Answered};

}  // namespace

const std::vector<LoadMode>& LoadModes() {
    static const std::vector<LoadMode> modes = {
        {"ping", false, {kPing}},
        {"login", true, {kPing}},
    };
    return modes;
}

const LoadMode* FindLoadMode(std::string_view name) {
    for (const LoadMode& mode : LoadModes())
        if (mode.Name == name) return &mode;
    return nullptr;
}

std::vector<int> MixWeights(const LoadMode& mode) {
    std::vector<int> weights;
    for (const RequestKind& kind : mode.Mix) weights.push_back(kind.Weight);
    return weights;
}

}  // namespace loadgen
