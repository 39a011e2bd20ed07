/*
 * Enforces the daily limit and the minimum gap between adverts from a single row per character,
 * which is written only when a turn is granted.
 */
#include "server/game/shop/AdBudget.h"

#include <algorithm>
#include <optional>

#include "server/game/ServerWorld.h"
#include "server/game/player/GameDay.h"

bool TakeAdTurn(ServerWorld& world, std::int64_t characterId) {
    const std::int64_t now = world.Clock.NowMs();
    const std::int64_t today = Today(world);
    struct Budget {
        std::int64_t Day = 0;
        std::int64_t Count = 0;
        std::int64_t LastAt = 0;
    };
    std::optional<Budget> stored;
    world.Db.Query("SELECT day, count, last_at FROM ad_budget WHERE cid = ?", {characterId},
                   [&](const SqlRow& row) { stored = Budget{row.Int(0), row.Int(1), row.Int(2)}; });
    // A stored day later than today, after the clock went back, still counts: day 11 with 3 used
    // stays at 3 on day 10.
    const std::int64_t usedToday = stored && stored->Day >= today ? stored->Count : 0;
    if (usedToday >= world.Settings.Ads.PerDay) return false;
    if (stored && now - stored->LastAt < std::int64_t{world.Settings.Ads.MinGapSeconds} * 1000) return false;
    // Storing the later of both days keeps a clock set back from reopening the budget.
    world.Db.Execute(
        "INSERT INTO ad_budget(cid, day, count, last_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(cid) DO UPDATE SET day = excluded.day, count = excluded.count, last_at = excluded.last_at",
        {characterId, std::max(today, stored ? stored->Day : today), usedToday + 1, now});
    return true;
}
