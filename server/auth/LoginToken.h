#pragma once
// Login tokens: 32 random bytes handed to the client, which keeps them and
// sends them back for a token login. The server stores only their SHA-256,
// so a copy of the database logs nobody in.
//
// The text form is URL-safe Base64 without padding (43 characters of
// A-Z a-z 0-9 - _): nothing to escape on the wire, in JSON or in a file, and,
// unlike 64 hex digits, well inside the 64-byte password field that the token
// login travels in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace LoginToken {

/// Random bytes behind every token.
inline constexpr std::size_t kTokenBytes = 32;

using Digest = std::array<std::uint8_t, 32>;

/// A fresh token from the system's cryptographic random source, in its text form.
std::string NewToken();
/// The SHA-256 of the token's text: the only form the server stores.
Digest TokenHash(std::string_view token);
/// Compares two digests in constant time, so timing tells an attacker nothing.
bool SameHash(const Digest& a, const Digest& b);

}  // namespace LoginToken
