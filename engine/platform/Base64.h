// Standard Base64 (RFC 4648, "+/" alphabet, "=" padding) for keys, nonces
// and cipher constants kept in text files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Encodes bytes as padded Base64 text.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);

/// Decodes padded Base64 text; nothing for any other text (bad length, character, padding or non-zero spare bits).
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace engine
