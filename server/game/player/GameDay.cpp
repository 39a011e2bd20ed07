/*
 * Turns UTC milliseconds into local wall-clock dates and game day numbers, and applies the resets
 * that depend on them. Each reset compares a stored day number with the current one and writes the
 * new number together with the refilled values, so a repeat on the same day changes nothing.
 * PrepareForLogin settles the character's own row first, then the shop record, then the estate
 * entry.
 */
#include "server/game/player/GameDay.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/proto/NetEnums.h"
#include "server/game/ServerWorld.h"
#include "server/game/estate/Gathering.h"
#include "tables/ConfigTables.h"

namespace {

constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Rounds toward negative infinity, where plain division rounds toward zero: FloorDiv(-1, 1000) is
// -1, not 0. Times before the epoch thus fall in the earlier second or day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

/// How far local wall-clock time is ahead of UTC at utcMs, in ms.
std::int64_t LocalOffsetMs(std::int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMs, 1000));
    std::tm local{};
    // A time that cannot be converted is treated as UTC.
    if (localtime_r(&seconds, &local) == nullptr) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

}  // namespace

NetWork::DateTime LocalDateTime(std::int64_t utcMs) {
    return NetWork::DateTime::FromUnixMs(utcMs + LocalOffsetMs(utcMs));
}

std::int64_t GameDayOf(std::int64_t utcMs, int dayResetHour) {
    // With local time 8 hours ahead and dayResetHour 5, 20:00 UTC on day 10 is 04:00 local on day
    // 11; less 5 hours it is 23:00 on day 10, so the result is 10.
    return FloorDiv(utcMs + LocalOffsetMs(utcMs) - dayResetHour * kMsPerHour, kMsPerDay);
}

NetWork::DateTime GameDayStart(std::int64_t day, int dayResetHour) {
    // The day number already counts local days, so adding the zone offset here would apply it
    // twice.
    return NetWork::DateTime::FromUnixMs(day * kMsPerDay + dayResetHour * kMsPerHour);
}

std::int64_t Today(const ServerWorld& world) { return GameDayOf(world.Clock.NowMs(), world.Settings.DayResetHour); }

void ResetShopForToday(ServerWorld& world, std::int64_t characterId) {
    const std::int64_t today = Today(world);
    // A day earlier than today, not merely another one: a clock set back never hands out a second refill.
    world.Db.Execute(
        "UPDATE shop_record SET can_guard_count = ?, rod_count = ?, current_rod_count = 0, record_day = ? "
        "WHERE cid = ? AND record_day < ?",
        {std::int64_t{world.Settings.Shop.GuardPerDay}, std::int64_t{world.Settings.Shop.RobPerDay}, today, characterId,
         today});
}

void ResetFuBenForToday(ServerWorld& world, std::int64_t characterId, const std::string& fubenId) {
    const std::int64_t today = Today(world);
    world.Db.Execute(
        "UPDATE fuben SET challenge_count = 0, challenge_day = ? WHERE cid = ? AND fuben_id = ? AND challenge_day < ?",
        {today, characterId, fubenId, today});
}

void PrepareForLogin(ServerWorld& world, std::int64_t characterId) {
    Database& db = world.Db;
    struct Row {
        int Level = 0;
        int Energy = 0;
        int StayScene = 0;
        std::optional<std::int64_t> LastResetDay;
    };
    std::optional<Row> found;
    db.Query("SELECT level, energy, stay_scene, last_reset_day FROM character WHERE id = ?", {characterId},
             [&](const SqlRow& row) {
                 found = Row{row.Int32(0), row.Int32(1), row.Int32(2),
                             row.IsNull(3) ? std::nullopt : std::optional(row.Int(3))};
             });
    if (!found) throw std::runtime_error("there is no character " + std::to_string(characterId));

    const std::int64_t now = world.Clock.NowMs();
    const std::int64_t today = GameDayOf(now, world.Settings.DayResetHour);
    // A character with no stored reset day is due; a stored day equal to or later than today
    // leaves energy and satiety alone.
    if (!found->LastResetDay || *found->LastResetDay < today) {
        const int full = world.Tables.GetCharacterAttributeCfg(found->Level).Energy;
        // Energy above the level's amount is kept: with 100 as the amount, 120 stays 120 and 30
        // becomes 100.
        db.Execute("UPDATE character SET energy = ?, baoshidu = 0, last_reset_day = ? WHERE id = ?",
                   {std::int64_t{std::max(found->Energy, full)}, today, characterId});
    }
    const auto bobing = static_cast<int>(NetWork::StayScene::BoBing);
    const int scene = found->StayScene == bobing ? static_cast<int>(NetWork::StayScene::ZongMen) : found->StayScene;
    db.Execute("UPDATE character SET login_date = ?, stay_scene = ? WHERE id = ?",
               {now, std::int64_t{scene}, characterId});
    ResetShopForToday(world, characterId);
    NoteEstateEntry(world, characterId);
}
