#pragma once
// The percentages the cultivation windows show.
#include <string>

/// `value` with at most two decimals and no trailing zeros ("50", "33.33", "0.5").
std::string PercentText(double value);
