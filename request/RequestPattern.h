#pragma once
// The one pattern every operation of ProtocolMgr follows, and the few
// helpers its reply rules share. Only the request layer's own files use it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/conn/NetManager.h"
#include "net/proto/Messages.h"

class DataSvc;
class ResSvc;

namespace request {

/// Makes `onReply` the one listener of Msg's kind: each message of that kind
/// runs it on the main thread.
template <class Msg, class OnReply>
void Listen(OnReply onReply) {
    NetManager::Instance().AddProtoListener(Msg::kKind, [onReply = std::move(onReply)](NetWork::MsgBase& reply) {
        onReply(static_cast<Msg&>(reply));  // the dispatcher decoded it as Msg's kind
    });
}

/// Sends `message`, then listens for its replies with `onReply`. Sending
/// first is safe: replies are handed over in a later frame.
template <class Msg, class OnReply>
void Send(const Msg& message, OnReply onReply) {
    NetManager::Instance().SendMessage(message);
    Listen<Msg>(std::move(onReply));
}

/// Calls the caller's callback, if there is one.
template <class CallBack, class... Payload>
void Answer(const CallBack& callback, Payload&&... payload) {
    if (callback) callback(std::forward<Payload>(payload)...);
}

/// A request whose reply changes nothing and answers with its result alone.
template <class Msg, class CallBack>
void SendForResult(const Msg& message, CallBack callback) {
    Send(message, [callback = std::move(callback)](Msg& reply) { Answer(callback, reply.Result); });
}

/// "On success": the result is Success (0) of its enumeration.
template <class ResultEnum>
bool Succeeded(ResultEnum result) {
    return static_cast<int>(result) == 0;
}
/// "On Failed": the result is exactly Failed (1); other failures do nothing.
template <class ResultEnum>
bool IsFailed(ResultEnum result) {
    return static_cast<int>(result) == 1;
}

/// The player store that replies update.
DataSvc& Store();
/// The player's character; an error when none is held yet.
NetWork::CharacterData& Character();
/// The static tables the reply rules read.
const ResSvc& Tables();

/// The (first number, second number) pairs of a table's pairs list such as
/// "1001_5;1002_30"; a group without a second number is left out.
std::vector<std::pair<int, int>> Pairs(std::string_view text);
/// The first number of a table's number list; 0 when it has none.
int FirstNumber(std::string_view text);

/// An entry in the in-game error log.
void LogError(const std::string& function, const std::string& condition);
/// The condition of most error-log entries: a network protocol error.
inline const std::string kProtocolError = "网络协议错误";

}  // namespace request
