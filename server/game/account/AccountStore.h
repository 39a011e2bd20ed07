#pragma once
// The account rows: who may log in, how (a password hash or a platform id),
// and the one current login token of each account, kept only as its hash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/auth/LoginToken.h"
#include "server/storage/Database.h"

enum class AuthKind : int { Password = 0, Platform = 1 };

struct AccountRow {
    std::int64_t Id = 0;
    std::string Name;
    AuthKind Kind = AuthKind::Password;
    std::string PasswordHash;  // empty for platform accounts
    bool IsDev = false;
    bool Banned = false;
};

struct TokenRow {
    LoginToken::Digest Hash{};
    std::int64_t ExpiresAtMs = 0;
};

namespace AccountStore {

/// The account named name, compared without regard to ASCII case.
std::optional<AccountRow> Find(Database& db, std::string_view name);
/// The account by id.
std::optional<AccountRow> FindById(Database& db, std::int64_t id);
/// A new password account; throws SqlError when the name is taken.
std::int64_t CreatePassword(Database& db, std::string_view name, std::string_view passwordHash,
                            std::string_view address, std::int64_t nowMs);
/// A new platform account for platformId, named after it.
std::int64_t CreatePlatform(Database& db, std::string_view platformId, std::string_view address, std::int64_t nowMs);
/// The account of platformId, or none.
std::optional<AccountRow> FindPlatform(Database& db, std::string_view platformId);
/// Accounts registered from address since sinceMs.
std::int64_t RegisteredFrom(Database& db, std::string_view address, std::int64_t sinceMs);
void SetPasswordHash(Database& db, std::int64_t accountId, std::string_view passwordHash);
void TouchLogin(Database& db, std::int64_t accountId, std::int64_t nowMs);

/// Makes hash the account's only valid token (any older one stops working) until expiresAtMs.
void StoreToken(Database& db, std::int64_t accountId, const LoginToken::Digest& hash, std::int64_t nowMs,
                std::int64_t expiresAtMs);
std::optional<TokenRow> TokenOf(Database& db, std::int64_t accountId);
/// Moves the current token's expiry to expiresAtMs.
void RenewToken(Database& db, std::int64_t accountId, std::int64_t expiresAtMs);

}  // namespace AccountStore
