/*
 * Turns numeric game values into display texts, formats durations and parses number lists. Most
 * name methods pass a constant table to NameOf together with the value of its first entry and a
 * fallback, so an unknown value gives the fallback text instead of an exception. Durations in
 * whole seconds go through FormatDuration, while the millisecond overload does its own arithmetic.
 * SplitString cuts its text twice with SplitAt and converts each piece with ParseDecimalInt.
 * Nothing here changes shared state, so the methods can be called in any order.
 */
#include "base/text/StringTools.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <span>
#include <system_error>
#include <utility>

#include "base/text/TextFormat.h"

namespace {

// The first entry belongs to realm 1. Realms 0 and 9 are not in the table: RealmName adds them,
// while BigLevelToString gives empty text for both.
constexpr std::array<std::string_view, 8> kRealmNames = {"练气", "筑基", "结丹", "元婴",
                                                         "化神", "炼虚", "合体", "大乘"};
constexpr std::array<std::string_view, 9> kSubLevelNames = {"一重", "二重", "三重", "四重", "五重",
                                                            "六重", "七重", "八重", "九重"};
constexpr std::array<std::string_view, 10> kNumberNames = {"一", "二", "三", "四", "五",
                                                           "六", "七", "八", "九", "十"};
constexpr std::array<std::string_view, 6> kZhiWuNames = {"杂役",     "外门弟子", "内门弟子",
                                                         "亲传弟子", "长老",     "峰主"};
constexpr std::array<std::string_view, 4> kEquipSlotNames = {"武器", "护甲", "腰饰", "鞋子"};
constexpr std::array<std::string_view, 4> kShenYuanNames = {"南疆深渊", "北原深渊", "东海深渊", "西漠深渊"};
// Unlike the realm and slot tables, this one has an entry for value 0, so its lookup passes 0 as
// the first value. Inserting a name at the front would shift every grade.
constexpr std::array<std::string_view, 10> kPinJieNames = {"无品阶", "一阶", "二阶", "三阶", "四阶",
                                                           "五阶",   "六阶", "七阶", "八阶", "九阶"};
constexpr std::array<std::string_view, 7> kItemTypeNames = {"货币", "道具", "材料", "装备",
                                                            "法宝", "特殊", "资源"};
constexpr std::array<std::string_view, 11> kTouZiLevelNames = {"一秀", "二举",   "四进",   "三红",
                                                               "对堂", "四红",   "五子",   "五红",
                                                               "六勃黑", "六勃红", "插金花"};

constexpr int kUnBound = 0;  // BoundState::UnBound

// The name of `value` in a table whose first name belongs to `first`.
std::string NameOf(std::span<const std::string_view> names, long long value, long long first,
                   std::string_view fallback) {
    // The subtraction runs in 64 bits, so an extreme int cannot overflow. With first = 1, value 3
    // gives position 2, the third name.
    const long long position = value - first;
    // The test for a negative position has to come before the cast to size_t, which would turn -1
    // into a huge index.
    const bool known = position >= 0 && position < static_cast<long long>(names.size());
    return std::string(known ? names[static_cast<std::size_t>(position)] : fallback);
}

// Realm 0 is the mortal, 1 to 8 the named realms, 9 the immortal.
std::string RealmName(long long realm) {
    if (realm == 0) {
        return "凡人";
    }
    if (realm == 9) {
        return "仙人";
    }
    return NameOf(kRealmNames, realm, 1, "");
}

std::string Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t begin = text.find_first_not_of(kBlanks);
    // Blank or empty text must leave here, since substr throws when it starts at npos.
    if (begin == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1));
}

// FormatTime and FormatRaceTime fill these fields by position, so their order must stay day, hour,
// minute, second. Each pattern takes its number as {0}.
struct DurationFormats {
    std::string_view day;
    std::string_view hour;
    std::string_view minute;
    std::string_view second;
};

// Takes off the largest unit first and carries the remainder on. 90061 seconds give 1 day and 3661
// left, then 1 hour and 61 left, then 1 minute and 1 second. The text built so far doubles as the
// flag that a larger unit was written, so the patterns must not produce empty text.
std::string FormatDuration(int seconds, const DurationFormats& formats) {
    std::string text;
    if (seconds >= 86400) {
        text += FormatText(formats.day, {std::to_string(seconds / 86400)});
    }
    seconds %= 86400;
    // Once a day is written the hour follows even when it is 0, so 86400 gives "1天 0时 0分 0秒".
    if (seconds >= 3600 || !text.empty()) {
        text += FormatText(formats.hour, {std::to_string(seconds / 3600)});
    }
    seconds %= 3600;
    // Under a minute with nothing written yet, the seconds stand alone: 59 gives "59秒", without
    // "0分".
    if (seconds < 60 && text.empty()) {
        return Trim(FormatText(formats.second, {std::to_string(seconds)}));
    }
    text += FormatText(formats.minute, {std::to_string(seconds / 60)});
    text += FormatText(formats.second, {std::to_string(seconds % 60)});
    return Trim(text);
}

// A decimal int: an optional sign, then digits only, within the int range.
int ParseDecimalInt(std::string_view text) {
    const std::string_view digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
    // Checking the part after the sign refuses a lone sign and also "+-5", which from_chars would
    // otherwise read as -5 once the plus is dropped.
    const bool onlyDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    int value = 0;
    if (onlyDigits) {
        // from_chars takes a minus sign but no plus sign.
        const std::string_view number = text[0] == '+' ? digits : text;
        // A number outside the int range, such as 2147483648, sets an error here and falls through
        // to the throw. The minus is parsed together with the digits, so -2147483648 is accepted.
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc{} && end == number.data() + number.size()) {
            return value;
        }
    }
    throw NumberFormatError("not a decimal int: \"" + std::string(text) + "\"");
}

// The parts are views into `text`, so its characters must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last separator is added even when empty: "5;" gives "5" and "", and empty
    // text gives one empty part.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::string StringTools::SetStringColor(std::string_view text, TextColor color) {
    std::string_view tag;
    switch (color) {
        case TextColor::Hui: tag = "<color=#c2c2c2>"; break;
        case TextColor::Lv: tag = "<color=#00dc32>"; break;
        case TextColor::Lan: tag = "<color=#2ebdff>"; break;
        case TextColor::Zi: tag = "<color=#ff5eea>"; break;
        case TextColor::Cheng: tag = "<color=#ff8b1a>"; break;
        case TextColor::LiangLv: tag = "<color=#00dc32>"; break;
        case TextColor::Red: tag = "<color=#ff0000>"; break;
    }
    // No case sets a tag for a value outside the enumeration, so the empty tag marks an unknown
    // colour.
    if (tag.empty()) {
        return "错误";
    }
    return std::string(tag) + std::string(text) + "</color>";
}

std::vector<std::vector<int>> StringTools::SplitString(std::string_view value) {
    std::vector<std::vector<int>> groups;
    // Without this exit, empty text would reach ParseDecimalInt as one empty number and throw.
    if (value.empty()) {
        return groups;
    }
    // "1001_5;1002_30" becomes {{1001, 5}, {1002, 30}}. A separator at the end of the text or of a
    // group leaves an empty number, which throws, and no partial result is returned.
    for (const std::string_view group : SplitAt(value, ';')) {
        std::vector<int> numbers;
        for (const std::string_view number : SplitAt(group, '_')) {
            numbers.push_back(ParseDecimalInt(number));
        }
        groups.push_back(std::move(numbers));
    }
    return groups;
}

std::string StringTools::FormatTime(int seconds) {
    return FormatDuration(seconds, {"{0}天 ", "{0}时 ", "{0}分 ", "{0}秒"});
}

std::string StringTools::FormatRaceTime(int seconds) {
    return FormatDuration(seconds, {"{0}: ", "{0}: ", "{0}: ", "{0}"});
}

// The argument type picks the unit: 5000 as an int is seconds and gives "1: 23: 20", as an int64
// it is milliseconds and gives "5.0".
std::string StringTools::FormatRaceTime(std::int64_t milliseconds) {
    // Whole milliseconds keep the arithmetic exact; the seconds are rounded
    // to tenths half away from zero, as the "0.0" pattern does.
    const bool negative = milliseconds < 0;
    // The sign is removed in unsigned arithmetic because the magnitude of the smallest int64 does
    // not fit the signed type.
    const std::uint64_t total =
        negative ? 0 - static_cast<std::uint64_t>(milliseconds) : static_cast<std::uint64_t>(milliseconds);
    const std::uint64_t days = total / 86'400'000;
    const std::uint64_t hours = total % 86'400'000 / 3'600'000;
    const std::uint64_t minutes = total % 3'600'000 / 60'000;
    // Adding 50 before the division rounds to the nearest tenth: 1249 gives 12, shown as "1.2",
    // and 1250 gives 13, shown as "1.3".
    const std::uint64_t tenths = (total % 60'000 + 50) / 100;
    std::string text;
    if (days > 0) {
        text += FormatText("{0}: ", {std::to_string(days)});
    }
    if (hours > 0 || !text.empty()) {
        text += FormatText("{0}: ", {std::to_string(hours)});
    }
    if (minutes > 0 || !text.empty()) {
        text += FormatText("{0}: ", {std::to_string(minutes)});
    }
    text += std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    return (negative && total > 0 ? "-" : "") + Trim(text);
}

std::string StringTools::BigLevelToString(int bigLevel) {
    return NameOf(kRealmNames, bigLevel, 1, "");
}

std::string StringTools::LevelToStringNum(int n) {
    return NameOf(kNumberNames, n, 1, "");
}

// Nine levels make one realm: level 9 gives 8 / 9 + 1 = 1, level 10 gives 2, and level 73 is the
// first of realm 9.
std::string StringTools::SetStringLevel(int level, bool isBigLevel) {
    // 64-bit, so the extreme ints cannot overflow.
    return RealmName(isBigLevel ? level : (static_cast<long long>(level) - 1) / 9 + 1);
}

std::string StringTools::LevelToString(int level) {
    // Level 12 gives 11 % 9 = 2, the third sub-level, and its realm is 11 / 9 + 1 = 2: "筑基 三重".
    // The test for levels below 1 also keeps level - 1 from overflowing.
    const std::string subLevel = level < 1 ? "" : NameOf(kSubLevelNames, (level - 1) % 9, 0, "");
    return SetStringLevel(level, false) + " " + subLevel;
}

std::string StringTools::ZhiWuToString(int zhiWuType) {
    return NameOf(kZhiWuNames, zhiWuType, 1, "深不可测");
}

std::string StringTools::GetEquipSlotName(int equipSlot) {
    return NameOf(kEquipSlotNames, equipSlot, 1, "  配置错误  ");
}

// The match is exact and case-sensitive; another name gives empty text.
std::string StringTools::GetEquipTypeName(std::string_view typeName) {
    if (typeName == "jian") {
        return "剑";
    }
    if (typeName == "gong") {
        return "弓";
    }
    if (typeName == "shan") {
        return "扇";
    }
    return "";
}

std::string StringTools::GetEquipBoundState(int boundState) {
    // The unbound state is handled apart from the table because its text carries a colour tag,
    // while the other states return plain text.
    if (boundState == kUnBound) {
        return SetStringColor("未绑定", TextColor::Red);
    }
    constexpr std::array<std::string_view, 2> kBoundNames = {"已绑定", "穿戴中"};
    return NameOf(kBoundNames, boundState, 1, "");
}

std::string StringTools::GetShenYuanType(int shenYuanType) {
    return NameOf(kShenYuanNames, shenYuanType, 1, "");
}

std::string StringTools::GetPinJie(int level) {
    return NameOf(kPinJieNames, level, 0, "错误");
}

std::string StringTools::GetItemType(int itemType) {
    return NameOf(kItemTypeNames, itemType, 1, "报错了");
}

// Grades count from 0, so 0 is "一秀" and 10 is "插金花"; anything else gives the error text.
std::string StringTools::GetBoBingTouZiLevelString(int touZiLevel) {
    return NameOf(kTouZiLevelNames, touZiLevel, 0, "获取博饼骰子等级报错了");
}
