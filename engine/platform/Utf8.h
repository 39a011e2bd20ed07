// UTF-8 well-formedness, checked before text goes into a JSON file (the JSON
// writer cannot store malformed text).
#pragma once

#include <string_view>

namespace engine {

/// True when text is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
