#pragma once
// The display texts of the game: names of realms, sub-levels, ranks, slots,
// grades, item types and dice grades; rich-text colours; duration formats;
// and the parser of the tables' number lists such as "1001_5;1002_30".
//
// Enumerations owned by other subsystems (ZhiWuType, EquipSlot, BoundState,
// ShenYuanType, ItemType, BoBingTouZiLevel) are passed as their numeric
// value: static_cast<int>(value).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// A number of a table's number list that is not a decimal int.
class NumberFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class StringTools {
public:
    /// Rich-text colours; 1 to 5 are also the item qualities.
    enum class TextColor : int {
        Hui = 1,
        Lv = 2,
        Lan = 3,
        Zi = 4,
        Cheng = 5,
        LiangLv = 6,
        Red = 7,
    };

    /// `text` inside the colour tag of `color`; "错误" for an unknown colour.
    static std::string SetStringColor(std::string_view text, TextColor color);

    /// One int array per ";"-separated group, its numbers separated by "_".
    /// Empty text gives no groups; a number that is not a decimal int (an
    /// empty group included) throws NumberFormatError.
    static std::vector<std::vector<int>> SplitString(std::string_view value);

    /// A duration in seconds as "1天 1时 1分 1秒"; from the largest unit
    /// shown on, every smaller unit is shown.
    static std::string FormatTime(int seconds);
    /// A duration in seconds as "1: 1: 1" (days, hours, minutes, seconds).
    static std::string FormatRaceTime(int seconds);
    /// A duration in milliseconds as "1: 5.5", seconds with one decimal.
    static std::string FormatRaceTime(std::int64_t milliseconds);

    /// The realm name of realm 1 to 8; otherwise empty.
    static std::string BigLevelToString(int bigLevel);
    /// "一" to "十" for 1 to 10; otherwise empty.
    static std::string LevelToStringNum(int n);
    /// The realm name of `level`, or of realm `level` when `isBigLevel`;
    /// realm 0 is "凡人" and realm 9 "仙人".
    static std::string SetStringLevel(int level, bool isBigLevel);
    /// Realm name, a blank and sub-level name: "筑基 三重".
    static std::string LevelToString(int level);
    /// The sect rank name of a ZhiWuType value.
    static std::string ZhiWuToString(int zhiWuType);
    /// The slot name of an EquipSlot value.
    static std::string GetEquipSlotName(int equipSlot);
    /// The weapon kind name of the equipment table's type field.
    static std::string GetEquipTypeName(std::string_view typeName);
    /// The text of a BoundState value.
    static std::string GetEquipBoundState(int boundState);
    /// The abyss name of a ShenYuanType value.
    static std::string GetShenYuanType(int shenYuanType);
    /// The grade name of grade 0 to 9.
    static std::string GetPinJie(int level);
    /// The name of an ItemType value.
    static std::string GetItemType(int itemType);
    /// The dice grade name of a BoBingTouZiLevel value.
    static std::string GetBoBingTouZiLevelString(int touZiLevel);
};
