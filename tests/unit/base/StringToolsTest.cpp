/*
 * Checks the text helpers with tables of inputs and expected texts: colour tags, number lists,
 * durations and the names of numeric codes. Many of the tables go through ExpectTexts, which calls
 * the helper once for each row and reports the input that failed. The tables also hold values just
 * outside the accepted range, because the helpers differ there: some return an empty text, some an
 * error text, and the list parser throws.
 */
#include "base/text/StringTools.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using TextColor = StringTools::TextColor;

// Checks `fn` against every (input, expected text) pair of `cases`.
template <typename Input, typename Fn>
void ExpectTexts(Fn fn, const std::vector<std::pair<Input, std::string>>& cases) {
    // EXPECT_EQ does not stop the test, so one bad row does not hide the next. Callers name Input
    // themselves, since it cannot be deduced from a braced list, and it must be printable for the
    // message.
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(fn(input), expected) << "input " << input;
    }
}

}  // namespace

TEST(StringToolsTest, GivenColorWhenColouringThenWrappedInItsTag) {
    // Colours 2 and 6 share one tag. The values 0 and 8 lie outside the colours and give the error
    // word alone, without the text or a tag.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "<color=#c2c2c2>灵石</color>"}, {2, "<color=#00dc32>灵石</color>"}, {3, "<color=#2ebdff>灵石</color>"},
        {4, "<color=#ff5eea>灵石</color>"}, {5, "<color=#ff8b1a>灵石</color>"}, {6, "<color=#00dc32>灵石</color>"},
        {7, "<color=#ff0000>灵石</color>"}, {0, "错误"},                          {8, "错误"},
    };
    ExpectTexts<int>([](int color) { return StringTools::SetStringColor("灵石", static_cast<TextColor>(color)); },
                     cases);
    EXPECT_EQ(StringTools::SetStringColor("", TextColor::LiangLv), StringTools::SetStringColor("", TextColor::Lv));
}

TEST(StringToolsTest, GivenNumberListWhenSplitThenOneArrayPerGroup) {
    // A semicolon separates groups and an underscore the numbers within one, so "1001_5;1002_30"
    // becomes {1001, 5} and {1002, 30}. An empty text gives no groups at all, not one empty group.
    // A single sign and leading zeros are accepted, and both limits of int still fit.
    const std::vector<std::pair<std::string, std::vector<std::vector<int>>>> cases = {
        {"", {}},
        {"5", {{5}}},
        {"1001_5;1002_30", {{1001, 5}, {1002, 30}}},
        {"1;2_3_4;5", {{1}, {2, 3, 4}, {5}}},
        {"-3_+4_0", {{-3, 4, 0}}},
        {"2147483647_-2147483648", {{INT_MAX, INT_MIN}}},
        {"007", {{7}}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringTools::SplitString(text), expected) << text;
    }
}

TEST(StringToolsTest, GivenMalformedNumberWhenSplitThenNumberFormatError) {
    // An empty piece is an error wherever it stands, so a trailing semicolon is refused although a
    // wholly empty text is fine. Blanks, double signs, other notations, values one past the int
    // limits and a full-width digit are refused too.
    const std::vector<std::string> cases = {
        "1_2;", ";", ";1", "1;;2", "1_", "_1", "1__2", "abc", "1a", " 1", "1 ",
        "+", "-", "+-1", "--1", "1.5", "0x10", "2147483648", "-2147483649", "１",
    };
    for (const std::string& text : cases) {
        EXPECT_THROW(StringTools::SplitString(text), NumberFormatError) << text;
    }
    // Code that catches only std::invalid_argument also gets the parser's errors.
    EXPECT_THROW(StringTools::SplitString("x"), std::invalid_argument);
}

TEST(StringToolsTest, GivenSecondsWhenFormattedThenUnitsFromLargestShown) {
    // Display starts at the largest unit that is not zero and keeps the smaller ones even when
    // they are zero, so 3600 shows hours, minutes and seconds. The row 90061 is 86400 + 3600 + 60
    // + 1, one of each unit.
    ExpectTexts<int>(StringTools::FormatTime, {
                                                  {0, "0秒"},
                                                  {59, "59秒"},
                                                  {60, "1分 0秒"},
                                                  {61, "1分 1秒"},
                                                  {3600, "1时 0分 0秒"},
                                                  {3661, "1时 1分 1秒"},
                                                  {86399, "23时 59分 59秒"},
                                                  {86400, "1天 0时 0分 0秒"},
                                                  {90061, "1天 1时 1分 1秒"},
                                                  {172800 + 59, "2天 0时 0分 59秒"},
                                              });
}

TEST(StringToolsTest, GivenSecondsWhenRaceFormattedThenColonSeparated) {
    // FormatRaceTime has an int overload for seconds and a 64-bit one for milliseconds. The
    // lambda's parameter type picks the overload, which the bare function name could not do here.
    ExpectTexts<int>([](int seconds) { return StringTools::FormatRaceTime(seconds); },
                     {
                         {0, "0"},
                         {45, "45"},
                         {60, "1: 0"},
                         {3661, "1: 1: 1"},
                         {86400, "1: 0: 0: 0"},
                         {90061, "1: 1: 1: 1"},
                     });
}

TEST(StringToolsTest, GivenMillisecondsWhenRaceFormattedThenSecondsWithOneDecimal) {
    // The value is rounded to a tenth of a second, with halves going away from zero in the 5250
    // row: 999 becomes 1.0 and 5250 becomes 5.3. 65500 ms is one minute and 5.5 seconds, and a
    // negative time keeps its sign.
    ExpectTexts<std::int64_t>([](std::int64_t ms) { return StringTools::FormatRaceTime(ms); },
                              {
                                  {0, "0.0"},
                                  {5000, "5.0"},
                                  {999, "1.0"},
                                  {5250, "5.3"},
                                  {65500, "1: 5.5"},
                                  {3'600'000, "1: 0: 0.0"},
                                  {3'605'000, "1: 0: 5.0"},
                                  {86'400'000, "1: 0: 0: 0.0"},
                                  {90'061'000, "1: 1: 1: 1.0"},
                                  {-1500, "-1.5"},
                              });
}

TEST(StringToolsTest, GivenRealmWhenNamedThenRealmNameOrEmpty) {
    // Only 1 to 8 have a name here; 9 is empty, although SetStringLevel does name a ninth realm.
    ExpectTexts<int>(StringTools::BigLevelToString,
                     {{0, ""}, {1, "练气"}, {2, "筑基"}, {3, "结丹"}, {4, "元婴"}, {5, "化神"},
                      {6, "炼虚"}, {7, "合体"}, {8, "大乘"}, {9, ""}, {-1, ""}});
}

TEST(StringToolsTest, GivenNumberWhenNamedThenChineseNumeralOneToTen) {
    ExpectTexts<int>(StringTools::LevelToStringNum,
                     {{0, ""}, {1, "一"}, {2, "二"}, {3, "三"}, {4, "四"}, {5, "五"}, {6, "六"},
                      {7, "七"}, {8, "八"}, {9, "九"}, {10, "十"}, {11, ""}});
}

TEST(StringToolsTest, GivenLevelWhenRealmNamedThenRealmOfItsNineLevels) {
    // With the flag off the input is a level, and nine levels make a realm. The rows fit (level -
    // 1) / 9 + 1 with division toward zero: 10 gives realm 2, 0 gives 1, -8 gives 0 and -17 gives
    // -1, which has no name. With the flag on, the number is the realm itself. INT_MIN guards the
    // subtraction, whose result would not fit in an int.
    const std::vector<std::pair<std::pair<int, bool>, std::string>> cases = {
        {{1, false}, "练气"},   {{9, false}, "练气"},    {{10, false}, "筑基"},  {{0, false}, "练气"},
        {{72, false}, "大乘"},  {{73, false}, "仙人"},   {{81, false}, "仙人"},  {{82, false}, ""},
        {{-8, false}, "凡人"},  {{-17, false}, ""},      {{INT_MIN, false}, ""}, {{INT_MAX, false}, ""},
        {{0, true}, "凡人"},    {{1, true}, "练气"},     {{8, true}, "大乘"},    {{9, true}, "仙人"},
        {{10, true}, ""},       {{-1, true}, ""},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(StringTools::SetStringLevel(input.first, input.second), expected)
            << input.first << (input.second ? " big" : "");
    }
}

TEST(StringToolsTest, GivenLevelWhenNamedThenRealmBlankAndSubLevel) {
    // The text is the realm, a blank and the place within the realm: 12 is the third level of
    // realm 2. The blank stays even when a side is empty, so 82 keeps only its sub-level, while
    // levels of 0 and below have no sub-level.
    ExpectTexts<int>(StringTools::LevelToString, {
                                                     {1, "练气 一重"},
                                                     {9, "练气 九重"},
                                                     {12, "筑基 三重"},
                                                     {72, "大乘 九重"},
                                                     {73, "仙人 一重"},
                                                     {81, "仙人 九重"},
                                                     {82, " 一重"},
                                                     {0, "练气 "},
                                                     {-8, "凡人 "},
                                                     {-9, "凡人 "},
                                                     {INT_MIN, " "},
                                                 });
}

TEST(StringToolsTest, GivenEnumerationValuesWhenNamedThenTheirTexts) {
    // Each helper in this test has its own answer for an unknown code, so the fallback texts
    // cannot be exchanged between them.
    ExpectTexts<int>(StringTools::ZhiWuToString,
                     {{0, "深不可测"}, {1, "杂役"}, {2, "外门弟子"}, {3, "内门弟子"}, {4, "亲传弟子"},
                      {5, "长老"}, {6, "峰主"}, {7, "深不可测"}});
    ExpectTexts<int>(StringTools::GetEquipSlotName,
                     {{0, "  配置错误  "}, {1, "武器"}, {2, "护甲"}, {3, "腰饰"}, {4, "鞋子"}, {5, "  配置错误  "}});
    // State 0 comes back already wrapped in the red tag, so the text can differ from the other
    // states in more than its words.
    ExpectTexts<int>(StringTools::GetEquipBoundState,
                     {{0, "<color=#ff0000>未绑定</color>"}, {1, "已绑定"}, {2, "穿戴中"}, {3, ""}, {-1, ""}});
    ExpectTexts<int>(StringTools::GetShenYuanType,
                     {{0, ""}, {1, "南疆深渊"}, {2, "北原深渊"}, {3, "东海深渊"}, {4, "西漠深渊"}, {5, ""}});
    // Here 0 is a valid code with its own name, so the error rows start at -1 and 10.
    ExpectTexts<int>(StringTools::GetPinJie,
                     {{-1, "错误"}, {0, "无品阶"}, {1, "一阶"}, {2, "二阶"}, {3, "三阶"}, {4, "四阶"}, {5, "五阶"},
                      {6, "六阶"}, {7, "七阶"}, {8, "八阶"}, {9, "九阶"}, {10, "错误"}});
    ExpectTexts<int>(StringTools::GetItemType,
                     {{0, "报错了"}, {1, "货币"}, {2, "道具"}, {3, "材料"}, {4, "装备"}, {5, "法宝"}, {6, "特殊"},
                      {7, "资源"}, {8, "报错了"}});
    ExpectTexts<int>(StringTools::GetBoBingTouZiLevelString,
                     {{-1, "获取博饼骰子等级报错了"}, {0, "一秀"}, {1, "二举"}, {2, "四进"}, {3, "三红"},
                      {4, "对堂"}, {5, "四红"}, {6, "五子"}, {7, "五红"}, {8, "六勃黑"}, {9, "六勃红"},
                      {10, "插金花"}, {11, "获取博饼骰子等级报错了"}});
}

TEST(StringToolsTest, GivenEquipTypeFieldWhenNamedThenWeaponKindOrEmpty) {
    // The lookup is case-sensitive and knows three weapon kinds; the other equipment keys in the
    // table give an empty text.
    ExpectTexts<std::string>([](const std::string& type) { return StringTools::GetEquipTypeName(type); },
                             {{"jian", "剑"}, {"gong", "弓"}, {"shan", "扇"}, {"hujia", ""}, {"yaoshi", ""},
                              {"xie", ""}, {"Jian", ""}, {"", ""}});
}
