/*
 * Covers three small helpers: the quality factor, JSON conversion and placeholder filling. Reward
 * and its two conversion functions serve as the sample type that the JSON tests send through
 * JsonTools.
 */
#include "base/text/CalculateTools.h"
#include "base/text/JsonTools.h"
#include "base/text/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace tools_test {

struct Reward {
    int itemId = 0;
    std::vector<int> counts;
};

// The JSON library finds this function and from_json by argument-dependent lookup, so both must
// stay in the namespace of Reward.
void to_json(nlohmann::json& json, const Reward& reward) {
    json = {{"ItemId", reward.itemId}, {"Counts", reward.counts}};
}

void from_json(const nlohmann::json& json, Reward& reward) {
    // at() throws when the key is absent, and get_to throws type_error when the value has the
    // wrong type.
    json.at("ItemId").get_to(reward.itemId);
    json.at("Counts").get_to(reward.counts);
}

}  // namespace tools_test

TEST(CalculateToolsTest, GivenQualityWhenScaledThenThreePercentPerStepBelowFive) {
    // The factor is 1 + 0.03 * (quality - 5), so quality 1 gives 1 - 0.12 = 0.88. For INT_MIN the
    // difference would not fit in an int, hence the two checks at the limits.
    EXPECT_FLOAT_EQ(CalculateTools::CalculateAttribute(5), 1.0f);
    EXPECT_FLOAT_EQ(CalculateTools::CalculateAttribute(1), 0.88f);
    EXPECT_FLOAT_EQ(CalculateTools::CalculateAttribute(0), 0.85f);
    EXPECT_FLOAT_EQ(CalculateTools::CalculateAttribute(6), 1.03f);
    EXPECT_TRUE(std::isfinite(CalculateTools::CalculateAttribute(INT_MIN)));
    EXPECT_TRUE(std::isfinite(CalculateTools::CalculateAttribute(INT_MAX)));
}

TEST(JsonToolsTest, GivenObjectWhenWrittenAndReadThenSameValues) {
    const tools_test::Reward reward{1001, {5, 30}};
    const std::string json = JsonTools::ObjToJson(reward);
    // The library's default object type sorts its keys, so Counts comes before ItemId whatever
    // order to_json uses.
    EXPECT_EQ(json, R"({"Counts":[5,30],"ItemId":1001})");
    const auto read = JsonTools::JsonToObj<tools_test::Reward>(json);
    EXPECT_EQ(read.itemId, 1001);
    EXPECT_EQ(read.counts, (std::vector<int>{5, 30}));
}

TEST(JsonToolsTest, GivenTemplateObjectWhenReadThenNewObjectAndTemplateUntouched) {
    const tools_test::Reward pattern{7, {}};
    const tools_test::Reward read = JsonTools::JsonToObj(R"({"ItemId":9,"Counts":[1]})", pattern);
    EXPECT_EQ(read.itemId, 9);
    EXPECT_EQ(pattern.itemId, 7);
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(JsonTools::JsonToObj<Counts>(R"({"a":1})").at("a"), 1);
}

TEST(JsonToolsTest, GivenBadTextWhenReadThenJsonError) {
    EXPECT_THROW(JsonTools::JsonToObj<tools_test::Reward>("{"), nlohmann::json::parse_error);
    EXPECT_THROW(JsonTools::JsonToObj<tools_test::Reward>(R"({"ItemId":"x","Counts":[]})"),
                 nlohmann::json::type_error);
    EXPECT_EQ(&JsonTools::Instance(), &JsonTools::Instance());
}

TEST(TextFormatTest, GivenPlaceholdersWhenFormattedThenFilledInPlace) {
    EXPECT_EQ(FormatText("{0}天 {1}", {"3", "x"}), "3天 x");
    EXPECT_EQ(FormatText("{1}{0}{1}", {"a", "b"}), "bab");
    // A placeholder without a matching argument, or with no number, stays in the text as it is,
    // and so does a lone brace.
    EXPECT_EQ(FormatText("{2} {x} {} {", {"a"}), "{2} {x} {} {");
}
