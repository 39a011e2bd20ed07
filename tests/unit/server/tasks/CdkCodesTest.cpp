// Adding redeem codes as the operator's command line does: its arguments,
// and the codes and rewards that are refused before anything is stored.
#include <gtest/gtest.h>

#include "server/game/tasks/CdkCodes.h"
#include "server/storage/Migrations.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteDatabase.h"
#include "tests/unit/server/support/ServiceHarness.h"

namespace {

// Covers the argument order: code, reward, total limit, limit per character, start and end. The
// last four may be left off.
TEST(CdkCodesTest, GivenCommandLines_WhenParsed_ThenDefaultsFillTheRestAndMalformedValuesAreNamed) {
    std::string error;
    const auto plain = ParseCdkArguments({"WELCOME", "10010001_100"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->Code, "WELCOME");
    EXPECT_EQ(plain->Reward, "10010001_100");
    EXPECT_EQ(plain->MaxTotal, -1);
    EXPECT_EQ(plain->MaxPerCharacter, 1);
    EXPECT_FALSE(plain->ValidFromMs);
    EXPECT_FALSE(plain->ValidToMs);

    // A dash leaves its field at the default, so an end can be given without a start.
    const auto full = ParseCdkArguments({"SPRING", "10010001_5", "100", "2", "-", "2030-02-01T12:30"}, error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->MaxTotal, 100);
    EXPECT_EQ(full->MaxPerCharacter, 2);
    EXPECT_FALSE(full->ValidFromMs);
    ASSERT_TRUE(full->ValidToMs);
    const auto day = ParseCdkArguments({"SPRING", "10010001_5", "-", "-", "2030-02-01"}, error);
    ASSERT_TRUE(day && day->ValidFromMs) << error;
    // A date without a time means midnight, so 12:30 on the same day lies 750 minutes, or
    // 45,000,000 ms, later. Comparing two parsed values keeps the check free of any fixed
    // timestamp.
    EXPECT_EQ(*full->ValidToMs - *day->ValidFromMs, (12 * 60 + 30) * 60'000LL);

    // In order: too few arguments, too many, a total of zero, a total that is no number, a limit
    // per character of zero, a start that is no date, and a month 13.
    const std::vector<std::vector<std::string>> bad = {
        {"ONLY"},
        {"A", "B", "1", "1", "2030-01-01", "2030-01-02", "extra"},
        {"A", "10010001_1", "0"},
        {"A", "10010001_1", "many"},
        {"A", "10010001_1", "-1", "0"},
        {"A", "10010001_1", "-1", "1", "tomorrow"},
        {"A", "10010001_1", "-1", "1", "2030-13-01"},
    };
    for (const auto& args : bad) {
        // Cleared each time so that a message left by the previous line cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ParseCdkArguments(args, error)) << args.size() << " " << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(CdkCodesTest, GivenCodesToAdd_ThenOnlyGrantableNewCodesAreStored) {
    SqliteDatabase db(":memory:");
    ApplyMigrations(db, GameMigrations());
    const ConfigTables& tables = server_test::ShippedTables();
    // Sets only the text and the reward; the limits and dates keep the defaults of CdkCode.
    const auto code = [](std::string text, std::string reward) {
        CdkCode c;
        c.Code = std::move(text);
        c.Reward = std::move(reward);
        return c;
    };
    // AddCdkCode returns the reason for a refusal, so an empty string means the code was stored.
    // This reward mixes a plain item with a piece of equipment.
    EXPECT_EQ(AddCdkCode(db, tables, code("WELCOME", "10010001_100;40111001_1")), "");
    CdkCode reversed = code("LATE", "10010001_1");
    // The start lies after the end, so the code could never be redeemed.
    reversed.ValidFromMs = 2000;
    reversed.ValidToMs = 1000;
    const std::vector<CdkCode> refused = {
        code("WELCOME", "10010001_1"),       // exists
        code(" PADDED", "10010001_1"),       // a blank
        code(std::string(33, 'X'), "10010001_1"),
        code("名字", "10010001_1"),          // not ASCII
        code("NOITEM", "99999999_1"),        // not in ItemCfg
        code("NOCOUNT", "10010001"),         // no count
        code("ZERO", "10010001_0"),
        code("EMPTY", ""),
        code("MANY", "40111001_101"),        // more pieces than one gift makes
        reversed,
    };
    for (const CdkCode& c : refused) EXPECT_NE(AddCdkCode(db, tables, c), "") << c.Code << " " << c.Reward;
    // Still one row with its first reward: the refused second WELCOME neither added a row nor
    // overwrote the old one.
    EXPECT_EQ(db.QueryInt("SELECT count(*) FROM cdk_code"), 1);
    EXPECT_EQ(db.QueryText("SELECT reward FROM cdk_code WHERE code = 'WELCOME'"), "10010001_100;40111001_1");
}

}  // namespace
