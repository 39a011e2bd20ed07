#pragma once
// Fills "{0}", "{1}", ... placeholders, the way the game's display and error
// texts are written, so each text stays readable as one pattern.
#include <initializer_list>
#include <string>
#include <string_view>

/// Returns `pattern` with every "{N}" replaced by the N-th of `args`; a
/// placeholder without a matching argument is kept as written.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);
