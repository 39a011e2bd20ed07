#pragma once
// The per-connection message key handed out by the key exchange: letters
// drawn from the system's cryptographic random source, so no connection can
// guess another's key.
#include <cstddef>
#include <string>

/// Letters in every fresh session key.
inline constexpr std::size_t kSessionKeyLetters = 32;

/// A fresh key of kSessionKeyLetters ASCII letters; throws std::runtime_error when the random source fails.
std::string NewSessionKey();
