#pragma once
// The few number readings the estate rules make of table texts, and the
// limit every stored character value keeps: the wire carries ints, so a
// value the client could not be sent is refused before it is written.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

/// The numbers of the first group of a table's list text ("a_b;c_d" gives {a, b}). Throws std::runtime_error
/// naming what for a text without a group or one that is not a number list (a content fault).
std::vector<int> FirstGroup(std::string_view text, std::string_view what);

/// True when value can be sent as the wire's int (and so stored in a character's int field).
constexpr bool FitsWireInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}
