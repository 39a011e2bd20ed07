// Settings that name table rows are checked against the shipped tables at start.
#include <gtest/gtest.h>

#include "server/game/ServerTables.h"
#include "tests/unit/server/support/ServiceHarness.h"

// Changes one setting per case and compares the mismatch text with the shipped tables' contents.
// An unknown row must be named in the text, while defaults and known rows must give an empty one.
// In the recipe case, 1 stands beside 9999, and the expected text names 9999.
TEST(ServerTablesTest, GivenSettingsNamingRows_ThenOnlyRowsTheTablesLackAreReported) {
    struct Case {
        const char* what;
        void (*change)(ServerSettings&);
        const char* mentions;  // empty: no mismatch
    };
    const Case cases[] = {
        {"defaults", [](ServerSettings&) {}, ""},
        {"a shipped starter item", [](ServerSettings& s) { s.Character.StarterItems = {{10010001, 5}}; }, ""},
        {"an unknown starter item", [](ServerSettings& s) { s.Character.StarterItems = {{999999, 1}}; },
         "starter_items names item 999999"},
        {"an unknown recipe", [](ServerSettings& s) { s.Character.StarterRecipes = {{1, {1, 9999}}}; },
         "starter_recipes names recipe 9999"},
        {"an unknown first task", [](ServerSettings& s) { s.Character.FirstMainTask = 424242; },
         "first_main_task is 424242"},
    };
    for (const Case& c : cases) {
        // Fresh settings for every case keep one change from leaking into the next.
        ServerSettings settings;
        c.change(settings);
        const std::string mismatch = SettingsMismatch(settings, server_test::ShippedTables());
        // An empty text is found in any string, so the cases without a mismatch need a comparison
        // of their own to prove anything.
        if (std::string(c.mentions).empty())
            EXPECT_EQ(mismatch, "") << c.what;
        else
            EXPECT_NE(mismatch.find(c.mentions), std::string::npos) << c.what << ": " << mismatch;
    }
}
