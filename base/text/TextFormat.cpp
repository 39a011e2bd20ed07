/*
 * Expands numbered placeholders in one pass from left to right: FormatText() asks PlaceholderAt()
 * at each '{' and then copies either the argument or that single character. Inserted text is not
 * scanned again, so an argument that contains "{0}" stays as it is.
 */
#include "base/text/TextFormat.h"

#include <cctype>
#include <cstddef>

namespace {

// Length of the "{N}" placeholder starting at `pos` (0 when there is none)
// and its index N.
std::size_t PlaceholderAt(std::string_view text, std::size_t pos, std::size_t& index) {
    std::size_t end = pos + 1;
    index = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
        index = index * 10 + static_cast<std::size_t>(text[end] - '0');
        ++end;
    }
    // At least one digit is needed, so "{}" gives 0, while "{12}" gives length 4 and index 12.
    const bool closed = end > pos + 1 && end < text.size() && text[end] == '}';
    return closed ? end - pos + 1 : 0;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string result;
    result.reserve(pattern.size());
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        std::size_t index = 0;
        const std::size_t length = pattern[pos] == '{' ? PlaceholderAt(pattern, pos, index) : 0;
        if (length > 0 && index < args.size()) {
            result += *(args.begin() + index);
            pos += length;
        } else {
            result += pattern[pos];
            ++pos;
        }
    }
    return result;
}
