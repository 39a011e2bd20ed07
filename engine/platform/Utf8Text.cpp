/*
 * Converts between UTF-8 bytes and code points without ever failing: malformed input becomes
 * U+FFFD. Counting, finding the last character and taking a prefix all step through DecodeUtf8, so
 * they agree on where characters begin, even in damaged text.
 */
#include "engine/platform/Utf8Text.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// Needs i < text.size(), and always moves i forward, so callers' loops end. A malformed sequence
// consumes one byte only, and decoding resumes at the next: a cut-off E2 82 gives two
// replacements.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(c)) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms, such as C0 80 for zero, as well as surrogates and values past the
    // Unicode range.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Unencodable values are replaced first, so the output is always well-formed; 0x20AC becomes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t CountUtf8(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        DecodeUtf8(text, i);
        ++count;
    }
    return count;
}

// Returns 0 for empty text as well as for a single character.
size_t LastUtf8Start(std::string_view text) {
    // Walk forward so a malformed tail splits exactly as DecodeUtf8 reads it.
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        DecodeUtf8(text, i);
    }
    return last;
}

// The result is a view into text, so it lives no longer than those bytes; a count beyond the end
// yields the whole text.
std::string_view FirstUtf8(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) DecodeUtf8(text, i);
    return text.substr(0, i);
}

}  // namespace engine
