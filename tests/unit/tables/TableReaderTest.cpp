// Reading table texts into records: zero values for absent keys, exact
// keys, the absent/empty difference, and the row and field of each error.
#include <gtest/gtest.h>

#include <sstream>

#include "tables/BattleCfgs.h"
#include "tables/CharacterItemCfgs.h"
#include "tables/ShopTaskCfgs.h"
#include "tables/TableReader.h"

namespace {

// Reads a text that is expected to be good. It uses EXPECT because the fatal ASSERT needs a
// function returning void. The message after it is evaluated only on failure, so error->Text() is
// not reached when there is no error.
template <class R>
std::vector<R> Read(std::string_view text) {
    std::vector<R> rows;
    auto error = ReadTable(text, rows);
    EXPECT_FALSE(error) << error->Text();
    return rows;
}

// Comparing the second row with SkillCfg{} covers all its compared fields at once, beyond the few
// checked by name in the first.
TEST(TableReaderTest, GivenAbsentKeys_WhenRead_ThenFieldsAreZeroFalseAndEmpty) {
    auto rows = Read<SkillCfg>(R"([{"ID": 40100011}, {}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 40100011);
    EXPECT_EQ(rows[0].Name, "");
    EXPECT_FALSE(rows[0].AutoRelease);
    EXPECT_EQ(rows[0].SkillCD, 0.0f);
    EXPECT_EQ(rows[1], SkillCfg{}) << "an empty object is an all-zero record";
}

TEST(TableReaderTest, GivenEveryValueKind_WhenRead_ThenEachFieldHoldsIt) {
    auto rows = Read<SkillCfg>(R"([{"ID": 7, "Name": "剑气\u4e00", "ReleaseTime": 400, "SkillCD": 1.5,
                                   "AutoRelease": true, "SkillConsume": -3}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, "剑气一");
    EXPECT_FLOAT_EQ(rows[0].ReleaseTime, 400.0f) << "an integer fills a float field";
    EXPECT_FLOAT_EQ(rows[0].SkillCD, 1.5f);
    EXPECT_TRUE(rows[0].AutoRelease);
    EXPECT_EQ(rows[0].SkillConsume, -3);
}

// "nextTaskID" matches no field, so NextTaskID keeps its 0. No callback for unknown keys is passed
// here, and the read still succeeds.
TEST(TableReaderTest, GivenKeysDifferingOnlyInCase_WhenRead_ThenEachFillsItsOwnField) {
    auto rows = Read<MainTaskCfg>(R"([{"Precondition": "1_1001", "precondition": "旧", "nextTaskID": 9}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Precondition, "1_1001");
    EXPECT_EQ(rows[0].precondition, "旧");
    EXPECT_EQ(rows[0].NextTaskID, 0) << "keys match letter case exactly";
}

TEST(TableReaderTest, GivenExitCondition_ThenAbsentDiffersFromEmpty) {
    auto rows = Read<BuffCfg>(R"([{"ID": 1}, {"ID": 2, "ExitCondition": ""}, {"ID": 3, "ExitCondition": "1_3"}])");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].ExitCondition.has_value());
    EXPECT_EQ(rows[1].ExitCondition, std::string());
    EXPECT_EQ(rows[2].ExitCondition, std::string("1_3"));
}

// Rows are counted from 1 in the callback. The value of an unknown key is skipped as a whole,
// nested objects and arrays included, so TrapMultiplier behind "Extra" is still read. "Id" must
// not overwrite ID, which stays 1.
TEST(TableReaderTest, GivenUnknownKey_WhenRead_ThenItIsReportedAndSkipped) {
    std::vector<std::string> unknown;
    std::vector<TrapCfg> rows;
    auto error = ReadTable(R"([{"ID": 1, "Id": 2, "Extra": {"a": [1, 2]}, "TrapMultiplier": 0.5}])", rows,
                           [&](size_t row, std::string_view key) { unknown.push_back(std::to_string(row) + ":" + std::string(key)); });
    ASSERT_FALSE(error);
    // The outer parentheses keep the commas of the initializer list from splitting the macro's
    // arguments.
    EXPECT_EQ(unknown, (std::vector<std::string>{"1:Id", "1:Extra"}));
    EXPECT_EQ(rows[0].ID, 1);
    EXPECT_FLOAT_EQ(rows[0].TrapMultiplier, 0.5f);
}

// A row of 0 means the error belongs to no row, and an empty field that it belongs to no field.
// `reason` needs to be only a part of the reported reason.
struct BadText {
    const char* text;
    size_t row;
    const char* field;
    const char* reason;
};

// The position shows how far the reader got. A stray comma after a value in the second object
// gives row 2 without a field, a broken value for ID gives row 2 and ID, and text behind the
// closed array gives row 0. The value 4294967296 is 2 to the power of 32, just above what even an
// unsigned 32-bit integer holds.
TEST(TableReaderTest, GivenBadText_WhenRead_ThenErrorNamesRowAndField) {
    const BadText cases[] = {
        {R"([{"ID": 1}, {"ID": "2"}])", 2, "ID", "expected an integer"},
        {R"([{"ID": 1.5}])", 1, "ID", "expected a whole number"},
        {R"([{"ID": 4294967296}])", 1, "ID", "integer out of the 32-bit range"},
        {R"([{"TrapMultiplier": "x"}])", 1, "TrapMultiplier", "expected a number"},
        {R"([{"ButtleEffect": 1}])", 1, "ButtleEffect", "expected a text"},
        {R"([{"ButtleEffect": null}])", 1, "ButtleEffect", "expected a text"},
        {R"([{"ID": 1}, 5])", 2, "", "not a JSON object"},
        {R"({"ID": 1})", 0, "", "not a JSON array"},
        {R"([{"ID": 1}, {"ID": 2,}])", 2, "", "not valid JSON"},
        {R"([{"ID": 1}, {"ID": tru}])", 2, "ID", "not valid JSON"},
        {R"([{"ID": 1}] x)", 0, "", "not valid JSON"},
        {"", 0, "", "not valid JSON"},
    };
    for (const BadText& c : cases) {
        std::vector<TrapCfg> rows;
        auto error = ReadTable(c.text, rows);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->row, c.row) << c.text;
        EXPECT_EQ(error->field, c.field) << c.text;
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.text << " -> " << error->reason;
    }
    // Booleans and integers do not stand in for each other in either direction: true is refused
    // for an integer field, and 1 for a boolean one.
    std::vector<CangKuCfg> bools;
    auto error = ReadTable(R"([{"Level": true}])", bools);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "expected an integer");
    std::vector<TaskEnumCfg> flags;
    error = ReadTable(R"([{"NeedRecord": 1}])", flags);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "expected true or false");
}

// The row and field parts appear only when they are set, so row 0 with an empty field leaves just
// the table and the reason.
TEST(TableReaderTest, GivenError_ThenTextNamesTableRowAndField) {
    TableError error{"ItemCfg", 3, "ID", "expected an integer"};
    EXPECT_EQ(error.Text(), "table ItemCfg failed to load at row 3, field ID: expected an integer");
    EXPECT_EQ((TableError{"ItemCfg", 0, "", "not a JSON array"}).Text(), "table ItemCfg failed to load: not a JSON array");
}

// Fields that were not set are printed too, texts in quotes and an optional without a value as
// (absent), so it cannot be mistaken for an empty text. FieldName finds the name of a field from
// its member pointer.
TEST(TableReaderTest, GivenRecord_WhenPrinted_ThenEveryFieldAppearsInOrder) {
    BuffCfg buff;
    buff.ID = 3001;
    buff.CanAdd = true;
    std::ostringstream os;
    os << buff;
    EXPECT_EQ(os.str(),
              "BuffCfg{ID=3001, Introduce=\"\", TriggerCondition=\"\", Duration=0, BuffEffect=\"\", EffectInterval=0, "
              "ExtraEffect=\"\", CanAdd=true, ExitCondition=(absent)}");
    EXPECT_EQ(FieldName(&BuffCfg::ExitCondition), "ExitCondition");
}

}  // namespace
