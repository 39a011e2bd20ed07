/*
 * Holds the SQL for accounts and their login tokens, one statement per function, with values bound
 * as parameters. The three account lookups share one column list and one row reader. Rules such as
 * bans, limits and expiry are left to the caller, who also passes in the time.
 */
#include "server/game/account/AccountStore.h"

#include <algorithm>

namespace {

// The platform's ids become account names with a prefix that password account names cannot hold.
constexpr std::string_view kPlatformNamePrefix = "platform:";

// FindBy reads these columns by position, so a change of order or a new column must be matched
// there.
constexpr std::string_view kAccountColumns = "id, name, auth_kind, password_hash, is_dev, banned";

// Expects sql with exactly one placeholder, filled by key. No matching row gives nullopt.
std::optional<AccountRow> FindBy(Database& db, const std::string& sql, SqlValue key) {
    std::optional<AccountRow> found;
    db.Query(sql, {std::move(key)}, [&found](const SqlRow& row) {
        AccountRow account;
        account.Id = row.Int(0);
        account.Name = row.Text(1);
        // The numbers match the literals in the two inserts below: 0 for a password account, 1 for
        // a platform account.
        account.Kind = row.Int(2) == 1 ? AuthKind::Platform : AuthKind::Password;
        // CreatePlatform sets no password hash, so a null is turned into an empty string.
        account.PasswordHash = row.IsNull(3) ? std::string() : row.Text(3);
        account.IsDev = row.Int(4) != 0;
        account.Banned = row.Int(5) != 0;
        found = std::move(account);
    });
    return found;
}

// The condition is pasted into the statement as it is, so callers pass fixed text with a ? and
// bind the value.
std::string Select(std::string_view where) {
    return "SELECT " + std::string(kAccountColumns) + " FROM account WHERE " + std::string(where);
}

SqlBlob BlobOf(const LoginToken::Digest& digest) { return SqlBlob{{digest.begin(), digest.end()}}; }

}  // namespace

namespace AccountStore {

std::optional<AccountRow> Find(Database& db, std::string_view name) {
    static const std::string sql = Select("name = ?");  // the column's NOCASE collation applies
    return FindBy(db, sql, std::string(name));
}

std::optional<AccountRow> FindById(Database& db, std::int64_t id) {
    static const std::string sql = Select("id = ?");
    return FindBy(db, sql, id);
}

std::optional<AccountRow> FindPlatform(Database& db, std::string_view platformId) {
    static const std::string sql = Select("platform_id = ?");
    return FindBy(db, sql, std::string(platformId));
}

std::int64_t CreatePassword(Database& db, std::string_view name, std::string_view passwordHash,
                            std::string_view address, std::int64_t nowMs) {
    // RETURNING hands back the new id from the insert itself, with no second query.
    return *db.QueryInt(
        "INSERT INTO account(name, auth_kind, password_hash, registered_from, created_at) VALUES (?, 0, ?, ?, ?) "
        "RETURNING id",
        {std::string(name), std::string(passwordHash), std::string(address), nowMs});
}

std::int64_t CreatePlatform(Database& db, std::string_view platformId, std::string_view address, std::int64_t nowMs) {
    // The id is stored twice: for the id abc, name becomes "platform:abc" and platform_id stays
    // "abc", which is what FindPlatform searches.
    return *db.QueryInt(
        "INSERT INTO account(name, auth_kind, platform_id, registered_from, created_at) VALUES (?, 1, ?, ?, ?) "
        "RETURNING id",
        {std::string(kPlatformNamePrefix) + std::string(platformId), std::string(platformId), std::string(address),
         nowMs});
}

std::int64_t RegisteredFrom(Database& db, std::string_view address, std::int64_t sinceMs) {
    // Counts both kinds of account, since both inserts fill registered_from. An account created
    // exactly at sinceMs is included.
    return db.QueryInt("SELECT count(*) FROM account WHERE registered_from = ? AND created_at >= ?",
                       {std::string(address), sinceMs})
        .value_or(0);
}

void SetPasswordHash(Database& db, std::int64_t accountId, std::string_view passwordHash) {
    db.Execute("UPDATE account SET password_hash = ? WHERE id = ?", {std::string(passwordHash), accountId});
}

void TouchLogin(Database& db, std::int64_t accountId, std::int64_t nowMs) {
    db.Execute("UPDATE account SET last_login_at = ? WHERE id = ?", {nowMs, accountId});
}

void StoreToken(Database& db, std::int64_t accountId, const LoginToken::Digest& hash, std::int64_t nowMs,
                std::int64_t expiresAtMs) {
    // The conflict clause keeps one token per account: a second login overwrites the digest and
    // both times, and the earlier token stops matching. It relies on account_id being unique in
    // login_token.
    db.Execute(
        "INSERT INTO login_token(account_id, token_hash, issued_at, expires_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(account_id) DO UPDATE SET token_hash = excluded.token_hash, issued_at = excluded.issued_at, "
        "expires_at = excluded.expires_at",
        {accountId, BlobOf(hash), nowMs, expiresAtMs});
}

std::optional<TokenRow> TokenOf(Database& db, std::int64_t accountId) {
    std::optional<TokenRow> token;
    db.Query("SELECT token_hash, expires_at FROM login_token WHERE account_id = ?", {accountId},
             [&token](const SqlRow& row) {
                 const SqlBlob blob = row.Blob(0);
                 TokenRow found;
                 // Hash has a fixed size, so the copy runs only when the blob is exactly as long;
                 // a longer one would write past its end.
                 if (blob.Bytes.size() == found.Hash.size())
                     std::copy(blob.Bytes.begin(), blob.Bytes.end(), found.Hash.begin());
                 found.ExpiresAtMs = row.Int(1);
                 token = found;
             });
    return token;
}

void RenewToken(Database& db, std::int64_t accountId, std::int64_t expiresAtMs) {
    // The digest and issued_at stay as they were. With no token row, nothing is updated.
    db.Execute("UPDATE login_token SET expires_at = ? WHERE account_id = ?", {expiresAtMs, accountId});
}

}  // namespace AccountStore
