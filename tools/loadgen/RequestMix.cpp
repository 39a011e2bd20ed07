#include "tools/loadgen/RequestMix.h"

#include <iterator>

#include "net/proto/Messages.h"

namespace loadgen {

namespace {

using namespace NetWork;

template <class M>
std::unique_ptr<MsgBase> Bare(const ClientIdentity&, std::uint64_t) {
    return std::make_unique<M>();
}

// The three plot kinds in turn.
std::unique_ptr<MsgBase> PlotRequest(const ClientIdentity&, std::uint64_t nth) {
    auto request = std::make_unique<MsgGetPlotData>();
    constexpr BaseResType kinds[] = {BaseResType::LingCao, BaseResType::LingMu, BaseResType::DuanZaoFangHuoYuan};
    request->BaseResType = kinds[nth % std::size(kinds)];
    return request;
}

// Back and forth between the estate and the sect, so every change is stored.
std::unique_ptr<MsgBase> StaySceneRequest(const ClientIdentity&, std::uint64_t nth) {
    auto request = std::make_unique<MsgChangeStayScene>();
    request->StayScene = nth % 2 == 0 ? StayScene::DongFu : StayScene::ZongMen;
    return request;
}

bool Answered(const MsgBase&) { return true; }

template <class M>
bool Succeeded(const MsgBase& reply) {
    return static_cast<const M&>(reply).Result == Result::Success;
}

bool HasPlot(const MsgBase& reply) { return static_cast<const MsgGetPlotData&>(reply).PlotData.has_value(); }

const RequestKind kPing{"ping", 1, &Bare<MsgPing>, &Answered};

// What a player's client loads after logging in, and its one frequent write.
const std::vector<RequestKind> kLoads = {
    {"item", 1, &Bare<MsgGetItemData>, &Succeeded<MsgGetItemData>},
    {"equip", 1, &Bare<MsgGetEquipData>, &Succeeded<MsgGetEquipData>},
    {"fabao", 1, &Bare<MsgGetFaBaoData>, &Succeeded<MsgGetFaBaoData>},
    {"shangdian", 1, &Bare<MsgGetShangDianData>, &Succeeded<MsgGetShangDianData>},
    {"plot", 1, &PlotRequest, &HasPlot},
    {"maintask", 1, &Bare<MsgGetMainTaskData>, &Succeeded<MsgGetMainTaskData>},
    {"taskcollect", 1, &Bare<MsgGetTaskCollectData>, &Answered},
    {"stayscene", 1, &StaySceneRequest, &Succeeded<MsgChangeStayScene>, true},
    kPing,
};

}  // namespace

const std::vector<LoadMode>& LoadModes() {
    static const std::vector<LoadMode> modes = {
        {"ping", false, false, {kPing}},
        {"login", true, false, {kPing}},
        {"loads", true, true, kLoads},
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
