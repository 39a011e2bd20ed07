#pragma once
// Stepping through UTF-8 text by characters: for text layout, the input
// field and whatever counts or cuts text by characters. Malformed bytes read
// as U+FFFD one byte at a time, so broken input still shows and never stalls.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// The character starting at byte `i`; advances `i` past it.
char32_t DecodeUtf8(std::string_view text, size_t& i);
/// Appends the UTF-8 form of `codepoint` to `out`.
void AppendUtf8(std::string& out, char32_t codepoint);
/// Number of characters in `text`.
size_t CountUtf8(std::string_view text);
/// Byte offset where the last character of `text` starts (0 when empty).
size_t LastUtf8Start(std::string_view text);
/// The first `count` characters of `text`.
std::string_view FirstUtf8(std::string_view text, size_t count);

}  // namespace engine
