#include "server/auth/Sodium.h"

#include <sodium.h>

#include <stdexcept>

void EnsureSodium() {
    // A function-local static is initialised once even when threads race here.
    static const int status = sodium_init();
    if (status < 0) throw std::runtime_error("libsodium could not be initialised");
}

void WipeSecret(std::string& secret) {
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}
