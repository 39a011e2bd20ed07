// The bench of the request layer's tests: a headless app with the player
// store and the tables, the one NetManager keyed against the in-process
// peer over loopback (real framing and encryption), and a table row format
// for "this call sends this request; this reply changes the store so and
// calls back with this". The peer only scripts replies: a bench against the
// real server keeps the rows and drops the scripted replies.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "net/conn/NetManager.h"
#include "net/proto/MessageCodec.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"
#include "tests/unit/engine/support/TestApp.h"
#include "tests/unit/net/conn/TestPeer.h"
#include "tests/unit/tables/TableTestSupport.h"

namespace request_test {

// ----- callbacks as text -----

template <class T>
std::string Describe(const T& value);

template <class T>
std::string DescribeOne(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "'" + value + "'";
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        std::ostringstream out;
        out << "(" << value.x << "," << value.y << ")";
        return out.str();
    } else if constexpr (NetWork::Record<T>) {
        return NetWork::RecordToJson(value).dump();
    } else {
        return Describe(value);
    }
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class V>
struct IsVector<std::vector<V>> : std::true_type {};

/// A payload as compact text: 0, true, {1001:5}, [1,2], none, (0,-2.3), records as JSON.
template <class T>
std::string Describe(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? DescribeOne(*value) : "none";
    } else if constexpr (IsMap<T>::value) {
        std::string text = "{";
        for (const auto& [k, v] : value) text += (text.size() > 1 ? "," : "") + DescribeOne(k) + ":" + DescribeOne(v);
        return text + "}";
    } else if constexpr (IsVector<T>::value) {
        std::string text = "[";
        for (const auto& v : value) text += (text.size() > 1 ? "," : "") + DescribeOne(v);
        return text + "]";
    } else {
        return DescribeOne(value);
    }
}

/// Records every call as its payload's text; converts to any callback type.
struct Recorder {
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

    template <class... Payload>
    void operator()(const Payload&... payload) const {
        std::string text;
        ((text += (text.empty() ? "" : " ") + Describe(payload)), ...);
        calls->push_back(text);
    }
    std::size_t Count() const { return calls->size(); }
    std::string Last() const { return calls->empty() ? "<no call>" : calls->back(); }
};

// ----- the rows -----

struct RequestRow {
    const char* name = "";
    /// Extra state on top of the bench's player, before the call.
    std::function<void(DataSvc&)> given{};
    std::function<void(const Recorder&)> call{};
    /// Fields the request must carry (a subset of the message as JSON).
    nlohmann::json request{};
    /// The successful reply's fields.
    nlohmann::json reply{};
    std::string answer{};
    std::function<void(DataSvc&)> expect{};
    /// The callback when the reply's result is Failed; empty for rows without a result.
    std::string failedAnswer{};
    /// The error-log entry (function, condition) written then; empty for none.
    std::vector<std::string> failedLog{};
};

inline void PrintTo(const RequestRow& row, std::ostream* out) { *out << row.name; }

inline std::string RowName(const ::testing::TestParamInfo<RequestRow>& info) { return info.param.name; }

/// The reply `reply` with its result turned to Failed (1, or false for a yes/no result).
inline nlohmann::json AsFailed(nlohmann::json reply) {
    const bool yesNo = reply.contains("Result") && reply["Result"].is_boolean();
    reply["Result"] = yesNo ? nlohmann::json(false) : nlohmann::json(1);
    return reply;
}

// ----- the bench -----

/// Runs the connection's main-thread step every frame, as the game root does.
class NetPump : public engine::Component {
public:
    void Update(float) override { NetManager::Instance().Update(); }
};

class RequestBench : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frames until done holds, within a real-time budget.
    bool Until(const std::function<bool()>& done, double realBudgetSec = 5.0);
    /// Waits for the next request the peer receives beyond those already seen.
    const NetWork::MsgBase* NextRequest();
    /// Sends a reply of `kind` with `fields` to the client.
    void Reply(NetWork::ProtocolEnum kind, const nlohmann::json& fields);
    /// Sends a request the tests use to know that every earlier reply was handed over.
    void Barrier();
    /// The store's records as one text, to compare before and after.
    std::string Snapshot();
    /// The error-log entries as (function, condition) pairs.
    std::vector<std::vector<std::string>> ErrorLog() const;

    /// Runs one row: call, check the request, reply (failed: as Failed), wait for the callback.
    void RunRow(const RequestRow& row, bool failed);

    engine::testing::TestApp app;
    net_test::TestPeer peer;
    engine::Automation bot{app.app()};
    DataSvc* store = nullptr;
    ResSvc* res = nullptr;
    Recorder recorder;

private:
    std::size_t m_Seen = 1;  // the key exchange
};

/// The rows of a table with a Failed variant.
std::vector<RequestRow> WithFailure(const std::vector<RequestRow>& rows);

/// One table row: the call, its request and, on a successful reply, the store change and the callback.
class RequestRows : public RequestBench, public ::testing::WithParamInterface<RequestRow> {};
/// The same rows with the result Failed: the callback, an unchanged store and the error-log entry.
class FailedRequestRows : public RequestBench, public ::testing::WithParamInterface<RequestRow> {};

}  // namespace request_test
