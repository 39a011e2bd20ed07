#pragma once
// Calendar time as the players see it. The server keeps UTC milliseconds;
// the client shows dates as they arrive, so the server writes them as local
// wall-clock time of its own time zone (the process's TZ). A game day is
// the local calendar day shifted to begin at Settings.DayResetHour, and the
// daily resets happen lazily: on the first login (or first access) of a new
// game day, never by a timer, so nothing changes under a playing client.
#include <cstdint>
#include <string>

#include "net/proto/DateTime.h"

struct ServerWorld;

/// The local wall-clock time of utcMs (ms since the Unix epoch) as the wire's date.
NetWork::DateTime LocalDateTime(std::int64_t utcMs);
/// The number of the game day utcMs falls in: local days since 1970-01-01, each starting at dayResetHour.
std::int64_t GameDayOf(std::int64_t utcMs, int dayResetHour);
/// The local wall-clock time at which game day `day` starts.
NetWork::DateTime GameDayStart(std::int64_t day, int dayResetHour);
/// The game day of the world's clock now.
std::int64_t Today(const ServerWorld& world);

/// Refills the shop record's daily turns when its day is not today: CanGuardCount and RodCount back to the
/// settings' daily numbers, CurrentRodCount 0. Does nothing for a character without a shop record.
void ResetShopForToday(ServerWorld& world, std::int64_t characterId);

/// Starts a new challenge count for dungeon fubenId when its count is from an earlier day.
void ResetFuBenForToday(ServerWorld& world, std::int64_t characterId, const std::string& fubenId);

/// What a login does before the character is sent: on the first login of a game day the energy is refilled to
/// at least the level's CharacterAttributeCfg.Energy and satiety drops to 0, and the shop's day is reset; then
/// Logindate becomes now, and a stored dice-hall scene (BoBing) becomes the sect (ZongMen), as no message lets
/// a player back into a dice room; and the login counts as an estate entry for the gathering bound (Gathering.h).
/// Throws when the character does not exist.
void PrepareForLogin(ServerWorld& world, std::int64_t characterId);
