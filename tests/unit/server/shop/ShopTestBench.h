// The shop rules through the game service: characters made by the client's
// own requests, their bags and records set and read straight in the
// database file between requests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "net/proto/Messages.h"
#include "server/game/player/CharacterStore.h"
#include "server/game/player/GameDay.h"
#include "server/game/rules/Inventory.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace shop_test {

constexpr int kStones = 10010001;
constexpr int kContribution = 10000011;
constexpr std::int64_t kHourMs = 3600LL * 1000;
constexpr std::int64_t kDayMs = 24 * kHourMs;

/// A player's connection and character.
struct Player {
    std::uint64_t Session = 0;
    std::int64_t Id = 0;
};

class ShopBench : public ::testing::Test {
protected:
    /// The server clock stands at noon of a fixed game day, whatever the time and time zone of the run, so a
    /// test's steps cross into the next day only where the test says so.
    ShopBench() { h.Clock().Freeze(NoonOfAFixedDay()); }

    /// A registered connection playing a new character called name.
    Player NewPlayer(const std::string& name) {
        const auto session = h.Register("player" + std::to_string(++m_Players));
        NetWork::MsgCreateCharacter create;
        create.CharacterName = name;
        const auto created = h.Ask(session, create);
        if (!created || !created->Result) throw std::runtime_error("creating " + name + " failed");
        return {session, Peek().QueryInt("SELECT id FROM character WHERE name = ?", {name}).value()};
    }
    SqliteDatabase& Peek() { return m_Peek; }
    void Give(const Player& p, int itemId, std::int64_t count) { AddItemCount(m_Peek, p.Id, itemId, count); }
    std::int64_t Held(const Player& p, int itemId) { return HeldCount(m_Peek, p.Id, itemId); }
    std::int64_t Column(const std::string& sql, const Player& p) { return m_Peek.QueryInt(sql, {p.Id}).value_or(-99); }
    /// Moves the server clock on by ms.
    void Later(std::int64_t ms) { h.Clock().Freeze(h.Clock().NowMs() + ms); }

    server_test::ServiceHarness h;

private:
    static std::int64_t NoonOfAFixedDay() {
        std::int64_t at = 1'700'000'000'000;
        const std::int64_t day = GameDayOf(at, 0);
        while (GameDayOf(at - kHourMs, 0) == day) at -= kHourMs;  // back to the day's first hour
        return at + 12 * kHourMs;
    }

    SqliteDatabase m_Peek = h.Peek();
    int m_Players = 0;
};

}  // namespace shop_test
