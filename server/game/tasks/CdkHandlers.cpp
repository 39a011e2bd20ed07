/*
 * Answers a redeem request in two steps: Redeem asks the failure throttle whether the account may
 * try, and Try checks the code and grants its reward. Try goes from the code's form and existence
 * to its window, the character's uses and the total uses, and writes only when all of them pass.
 * Uses are counted in the database, in cdk_code for everyone and in cdk_use per character, while
 * failed tries are counted in the one throttle that all requests share.
 */
#include "server/game/tasks/CdkHandlers.h"

#include <memory>
#include <optional>
#include <string>

#include "net/proto/Messages.h"
#include "server/auth/LoginThrottle.h"
#include "server/game/HandlerRegistry.h"
#include "server/game/RequestContext.h"
#include "server/game/tasks/CdkCodes.h"
#include "server/game/tasks/ItemBills.h"

using namespace NetWork;

namespace {

constexpr PhaseMask kPlaying = static_cast<PhaseMask>(Phase::Playing);
constexpr std::int64_t kThrottleWindowMs = 10 * 60'000;

// The server's own texts, shown by the client as they are.
const std::string kRedeemed = "兑换成功";
// Also the answer to a malformed or missing code.
const std::string kUnknown = "兑换码不存在";
// Also shown for a code whose window has not opened yet.
const std::string kExpired = "兑换码已过期";
const std::string kUsed = "兑换码已使用";
const std::string kExhausted = "兑换次数已达上限";
const std::string kThrottled = "尝试次数过多，请稍后再试";

/// Five failed tries within ten minutes keep an account from trying again for ten minutes: codes cannot be
/// guessed. A success does not clear the count, so one good code cannot cover the guessing of others.
LoginThrottleRules FailureRules() {
    LoginThrottleRules rules;
    rules.maxFailures = 5;
    rules.failureWindowMs = kThrottleWindowMs;
    // The first and the longest block are equal, so repeated blocks do not grow longer.
    rules.firstBlockMs = kThrottleWindowMs;
    rules.longestBlockMs = kThrottleWindowMs;
    rules.quietResetMs = kThrottleWindowMs;
    return rules;
}

// A cdk_code row as redeeming needs it, with the uses so far, which CdkCode does not carry.
struct StoredCode {
    std::string Reward;
    std::int64_t MaxTotal = -1;
    std::int64_t UsedTotal = 0;
    std::int64_t MaxPerCharacter = 1;
    std::optional<std::int64_t> ValidFromMs;
    std::optional<std::int64_t> ValidToMs;
};

std::optional<StoredCode> FindCode(Database& db, const std::string& code) {
    std::optional<StoredCode> found;
    db.Query("SELECT reward, max_total, used_total, max_per_character, valid_from, valid_to FROM cdk_code "
             "WHERE code = ?",
             {code}, [&](const SqlRow& row) {
                 found = StoredCode{row.Text(0), row.Int(1), row.Int(2), row.Int(3),
                                    row.IsNull(4) ? std::nullopt : std::optional(row.Int(4)),
                                    row.IsNull(5) ? std::nullopt : std::optional(row.Int(5))};
             });
    return found;
}

class CdkRedeemer {
public:
    Reply Redeem(RequestContext& context, const MsgDuiHuanCDK& request) {
        // The key is the account, not the character, so changing characters brings no new tries.
        const std::string key = "acct:" + std::to_string(context.Session.AccountId);
        // Returns before Failed is called, so tries made during a block are not counted as further
        // failures.
        if (m_Failures.Blocked(key, context.NowMs())) return Answer(CDKResult::Failed, kThrottled);
        auto reply = Try(context, request.CDKCode.value_or(""));
        // Each refusal by Try counts, also for a real code that is expired or used up.
        if (reply->Result != CDKResult::Success) m_Failures.Failed(key, context.NowMs());
        return reply;
    }

private:
    static std::unique_ptr<MsgDuiHuanCDK> Answer(CDKResult result, const std::string& tip) {
        auto reply = ReplyOf<MsgDuiHuanCDK>();
        reply->Result = result;
        reply->ResultTip = tip;
        return reply;
    }

    static std::unique_ptr<MsgDuiHuanCDK> Try(RequestContext& context, const std::string& typed) {
        const auto code = CleanCdkCode(typed);
        if (!code) return Answer(CDKResult::Failed, kUnknown);
        const auto stored = FindCode(context.Db(), *code);
        if (!stored) return Answer(CDKResult::Failed, kUnknown);
        const std::int64_t now = context.NowMs();
        // The window includes its start and not its end: a request at exactly ValidToMs is too
        // late. A side without a value is open.
        if ((stored->ValidFromMs && now < *stored->ValidFromMs) || (stored->ValidToMs && now >= *stored->ValidToMs))
            return Answer(CDKResult::Failed, kExpired);
        const std::int64_t cid = context.Session.CharacterId;
        // No row means the character has not used this code yet.
        const std::int64_t mine =
            context.Db().QueryInt("SELECT times FROM cdk_use WHERE cid = ? AND code = ?", {cid, *code}).value_or(0);
        // Tested before the total, so a character who has had its share reads that the code is
        // used, even when the total is exhausted too.
        if (mine >= stored->MaxPerCharacter) return Answer(CDKResult::Failed, kUsed);
        // A negative MaxTotal skips the test. With MaxTotal 100, a code used 99 times passes and
        // is then counted as 100; the next request is refused.
        if (stored->MaxTotal >= 0 && stored->UsedTotal >= stored->MaxTotal) return Answer(CDKResult::Failed, kExhausted);

        context.Db().Execute("UPDATE cdk_code SET used_total = used_total + 1 WHERE code = ?", {*code});
        // The first use inserts a row with 1 and a later one adds to it. This relies on cid and
        // code being unique together in cdk_use.
        context.Db().Execute(
            "INSERT INTO cdk_use(cid, code, times) VALUES (?, ?, 1) "
            "ON CONFLICT(cid, code) DO UPDATE SET times = times + 1",
            {cid, *code});
        auto reply = Answer(CDKResult::Success, kRedeemed);
        // The reply carries what GrantBill returns, so the client learns what it was given.
        reply->ItemList = GrantBill(context.Db(), context.World.Tables, cid, ParseItemBill(stored->Reward));
        return reply;
    }

    LoginThrottle m_Failures{FailureRules()};
};

}  // namespace

void RegisterCdkHandlers(HandlerRegistry& registry) {
    // The handler owns the redeemer through the captured pointer, which keeps the throttle alive
    // between requests. A redeemer made per request would forget the failures.
    auto redeemer = std::make_shared<CdkRedeemer>();
    registry.On<MsgDuiHuanCDK>(kPlaying, [redeemer](RequestContext& context, const MsgDuiHuanCDK& request) -> Outcome {
        return redeemer->Redeem(context, request);
    });
}
