/*
 * Gives reply handlers checked access to the player store, the loaded character and the tables:
 * each accessor throws std::logic_error instead of dereferencing a null pointer. The remaining
 * helpers read numbers out of table text and pass error entries to a single process-wide hook,
 * which ProtocolMgr::SetErrorLog replaces.
 */
#include "request/RequestPattern.h"

#include <stdexcept>

#include "base/text/StringTools.h"
#include "engine/core/Log.h"
#include "request/ProtocolMgr.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

namespace {

// Being a function-local static, the hook is built on first use, so it is ready even for a call
// made during static initialisation.
ProtocolMgr::ErrorLog& ErrorLogHook() {
    static ProtocolMgr::ErrorLog hook;
    return hook;
}

}  // namespace

namespace request {

DataSvc& Store() {
    if (DataSvc::Instance == nullptr) throw std::logic_error("a reply arrived before the player store was started");
    return *DataSvc::Instance;
}

NetWork::CharacterData& Character() {
    NetWork::CharacterData* character = Store().CharacterData();
    if (character == nullptr) throw std::logic_error("a reply needs the character before one was loaded");
    return *character;
}

const ResSvc& Tables() {
    if (ResSvc::Instance == nullptr) throw std::logic_error("a reply arrived before the tables were loaded");
    return *ResSvc::Instance;
}

std::vector<std::pair<int, int>> Pairs(std::string_view text) {
    std::vector<std::pair<int, int>> pairs;
    for (const std::vector<int>& group : StringTools::SplitString(text))
        if (group.size() >= 2) pairs.emplace_back(group[0], group[1]);
    return pairs;
}

int FirstNumber(std::string_view text) {
    const auto groups = StringTools::SplitString(text);
    // Both emptiness tests must precede the double front(), which is undefined on an empty vector.
    return groups.empty() || groups.front().empty() ? 0 : groups.front().front();
}

void LogError(const std::string& function, const std::string& condition) {
    if (const ProtocolMgr::ErrorLog& log = ErrorLogHook()) {
        log(function, condition);
    } else {
        engine::Log::Error("no error log for " + function + ": " + condition);
    }
}

}  // namespace request

void ProtocolMgr::SetErrorLog(ErrorLog log) { ErrorLogHook() = std::move(log); }
