#pragma once
// libsodium start-up and the wiping of secrets, shared by the hashing and
// token code so the library is initialised exactly once.
#include <string>

/// Initialises libsodium once (thread-safe); throws std::runtime_error when the library cannot start.
void EnsureSodium();

/// Overwrites `secret` with zeros the optimiser cannot remove, then empties it.
void WipeSecret(std::string& secret);
