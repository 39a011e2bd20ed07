// Game days in the server's time zone, and the daily resets a login applies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"
#include "tests/unit/server/player/PlayerWorld.h"

using namespace NetWork;

namespace {

// Checks which game day an instant falls on, and then the resets that depend on it. The first
// tests call the pure date functions under several time zones. The later ones change a character's
// stored values, move the world's clock by an offset and log in, then read the columns back. The
// time zone is state of the whole process, so each test fixes it through a TimeZone object that
// puts the old one back when it goes out of scope.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;

/// Runs the test in the time zone tz (POSIX form) and restores the one before.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // Copied into a string because the pointer from getenv may become invalid once setenv
        // changes the variable. An empty optional means TZ was not set at all, so the destructor
        // removes it again.
        if (const char* old = std::getenv("TZ")) m_Old = old;
        setenv("TZ", tz, 1);
        // The C library has to be told to read TZ again; without this call, conversions could go
        // on using the previous zone.
        tzset();
    }
    ~TimeZone() {
        if (m_Old)
            setenv("TZ", m_Old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_Old;
};

TEST(GameDayTest, GivenZoneAndResetHour_ThenTheDayTurnsAtTheLocalResetHour) {
    struct Case {
        const char* tz;
        std::int64_t utcMs;
        int resetHour;
        std::int64_t day;
    };
    // POSIX zones count westwards, so CST-8 is eight hours ahead of UTC and EST5 five behind. With
    // reset hour 5, kDay + 4 h is 04:00 on day 1; taking off 5 h leaves 23:00 on day 0. The last
    // row is 1 ms before local 1970, where the division must round down to -1 and not towards 0.
    const Case cases[] = {
        {"UTC0", 0, 0, 0},
        {"UTC0", kDay - 1, 0, 0},
        {"UTC0", kDay, 0, 1},
        {"UTC0", kDay + 4 * kHour, 5, 0},  // before 05:00 it is still the day before
        {"UTC0", kDay + 5 * kHour, 5, 1},
        {"CST-8", 16 * kHour - 1, 0, 0},  // 23:59 local on 1 January
        {"CST-8", 16 * kHour, 0, 1},      // midnight local
        {"EST5", 5 * kHour - 1, 0, -1},   // 31 December 1969 local
    };
    for (const Case& c : cases) {
        TimeZone zone(c.tz);
        EXPECT_EQ(GameDayOf(c.utcMs, c.resetHour), c.day) << c.tz << " " << c.utcMs << " " << c.resetHour;
    }
}

TEST(GameDayTest, GivenZone_ThenDatesAreLocalWallClockTime) {
    TimeZone zone("CST-8");
    // A date holds the local clock reading as if it were UTC: instant 0 reads 08:00 in this zone.
    // GameDayStart already works in local time, so no eight hours are added there.
    EXPECT_EQ(LocalDateTime(0), DateTime::FromUnixMs(8 * kHour));
    EXPECT_EQ(GameDayStart(3, 5), DateTime::FromUnixMs(3 * kDay + 5 * kHour));
}

class DailyResetTest : public player_test::PlayerWorldTest {
protected:
    void SetUp() override {
        cid = NewCharacter();
        full = world.Tables.GetCharacterAttributeCfg(1).Energy;
    }
    // Moves every resettable column away from its value after a reset, so that a reset, or its
    // absence, shows.
    void Spend() {
        db.Execute("UPDATE character SET energy = 10, baoshidu = 50 WHERE id = ?", {cid});
        db.Execute("UPDATE shop_record SET can_guard_count = 0, rod_count = 1, current_rod_count = 2 WHERE cid = ?",
                   {cid});
    }
    std::int64_t Energy() { return Column("SELECT energy FROM character WHERE id = ?", cid); }
    std::int64_t Satiety() { return Column("SELECT baoshidu FROM character WHERE id = ?", cid); }
    std::int64_t RodCount() { return Column("SELECT rod_count FROM shop_record WHERE cid = ?", cid); }

    // Members are constructed before SetUp runs, so the character is already created under UTC.
    TimeZone zone{"UTC0"};
    std::int64_t cid = 0;
    int full = 0;
};

TEST_F(DailyResetTest, GivenLoginOnTheCreationDay_ThenNothingIsReset) {
    Spend();
    PrepareForLogin(world, cid);
    EXPECT_EQ(Energy(), 10);
    EXPECT_EQ(Satiety(), 50);
    EXPECT_EQ(RodCount(), 1);
}

TEST_F(DailyResetTest, GivenNextDay_ThenTheFirstLoginResetsOnceAndTheSecondNot) {
    Spend();
    clock.SetOffsetMs(kDay);
    PrepareForLogin(world, cid);
    EXPECT_EQ(Energy(), full);
    EXPECT_EQ(Satiety(), 0);
    EXPECT_EQ(Column("SELECT can_guard_count FROM shop_record WHERE cid = ?", cid), settings.Shop.GuardPerDay);
    EXPECT_EQ(RodCount(), settings.Shop.RobPerDay);
    EXPECT_EQ(Column("SELECT current_rod_count FROM shop_record WHERE cid = ?", cid), 0);

    // Spending again on the same day tells a second refill apart from values left by the first.
    Spend();
    PrepareForLogin(world, cid);
    EXPECT_EQ(Energy(), 10) << "one refill a day";
    EXPECT_EQ(RodCount(), 1);

    // Back on the creation day, the current day differs from the last reset day but is earlier.
    // Only a later day may trigger a reset, or moving the clock back and forth would refill
    // energy.
    clock.SetOffsetMs(0);
    PrepareForLogin(world, cid);
    EXPECT_EQ(Energy(), 10) << "a clock set back gives no second refill";
}

TEST_F(DailyResetTest, GivenEnergyAboveTheLevelsFull_WhenReset_ThenItIsKept) {
    // The reset raises energy to the level's full amount but must not cut a surplus down to it.
    db.Execute("UPDATE character SET energy = ? WHERE id = ?", {std::int64_t{full + 40}, cid});
    clock.SetOffsetMs(kDay);
    PrepareForLogin(world, cid);
    EXPECT_EQ(Energy(), full + 40);
}

TEST_F(DailyResetTest, GivenAnyLogin_ThenLogindateIsNowAndTheDiceHallBecomesTheSect) {
    db.Execute("UPDATE character SET stay_scene = 1002, login_date = 0 WHERE id = ?", {cid});
    clock.SetOffsetMs(3 * kHour);
    // The clock keeps running during the test, so the login time is checked against a reading
    // before and one after the call.
    const std::int64_t before = clock.NowMs();
    PrepareForLogin(world, cid);
    const CharacterData c = LoadCharacter(db, cid);
    EXPECT_EQ(c.StayScene, StayScene::ZongMen);
    EXPECT_GE(c.Logindate, LocalDateTime(before));
    EXPECT_LE(c.Logindate, LocalDateTime(clock.NowMs()));
}

TEST_F(DailyResetTest, GivenShopFetchedOnANewDay_ThenItsTurnsAreResetWithoutALogin) {
    Spend();
    clock.SetOffsetMs(kDay);
    // Resets the shop row alone, so energy stays at the 10 set by Spend.
    ResetShopForToday(world, cid);
    EXPECT_EQ(RodCount(), settings.Shop.RobPerDay);
    EXPECT_EQ(Energy(), 10) << "the character's reset waits for its login";
}

}  // namespace
