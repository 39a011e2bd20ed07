#pragma once
// Rich text: colour tags in display strings. "<color=#rrggbb>" (or
// "#rrggbbaa") starts a colour and "</color>" ends the innermost one; tags
// nest. Anything else that looks like a tag is shown as written, and so is a
// "</color>" with nothing open. An opening tag never closed colours the text
// to its end, so a cut-off string still reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A stretch of text in one colour; no colour = the text component's own.
struct RichRun {
    std::string text;
    std::optional<Color> color;
    bool operator==(const RichRun&) const = default;
};

/// Splits `text` into runs by its colour tags (adjacent runs differ in colour).
std::vector<RichRun> ParseRichText(std::string_view text);

}  // namespace engine
