/*
 * Picks the config, data and key folders of one application from its package id, an optional root
 * folder and the environment. FromEnvironment copies the environment into a plain struct, and
 * ResolveUserDirs reads only that struct, so a caller can pass made-up roots instead. The id is
 * checked before any path is built from it, and an explicit root makes the environment irrelevant.
 */
#include "engine/platform/UserDirs.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit; 16384 bytes then serve as the buffer.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384U);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves found null,
    // so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into buffer, so it must be copied into the returned string before buffer is
    // destroyed.
    return found->pw_dir;
}

// Relative XDG values are to be ignored: they would make the folder depend on
// the working directory.
std::optional<fs::path> BaseDir(const std::string& xdgValue, const std::string& home, const char* fallback) {
    if (!xdgValue.empty() && fs::path(xdgValue).is_absolute()) {
        return fs::path(xdgValue);
    }
    if (!home.empty() && fs::path(home).is_absolute()) {
        return fs::path(home) / fallback;
    }
    return std::nullopt;
}

bool IsPackageIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

UserDirRoots UserDirRoots::FromEnvironment() {
    UserDirRoots roots;
    roots.home = EnvOrEmpty("HOME");
    if (roots.home.empty()) {
        roots.home = HomeFromPasswordDatabase();
    }
    roots.xdgConfigHome = EnvOrEmpty("XDG_CONFIG_HOME");
    roots.xdgDataHome = EnvOrEmpty("XDG_DATA_HOME");
    return roots;
}

fs::path UserDirs::SettingsFile() const { return config / "settings.json"; }

fs::path UserDirs::SecretStoreFile() const { return data / "secrets.json"; }

fs::path UserDirs::SecretKeyFile() const { return keys / "secrets.key"; }

bool IsValidPackageId(std::string_view id) {
    // "." and ".." consist of allowed characters but would step out of the application's own
    // folder. With '/' refused as well, an id is exactly one path component.
    if (id.empty() || id == "." || id == "..") {
        return false;
    }
    for (const char c : id) {
        if (!IsPackageIdChar(c)) {
            return false;
        }
    }
    return true;
}

std::optional<UserDirs> ResolveUserDirs(std::string_view packageId, const fs::path& dataDirRoot,
                                        const UserDirRoots& roots, const ErrorReporter& onError) {
    if (!IsValidPackageId(packageId)) {
        ReportError(onError, "invalid package identifier \"" + std::string(packageId) +
                                 "\": only letters, digits, '.', '_' and '-' are allowed");
        return std::nullopt;
    }
    if (!dataDirRoot.empty()) {
        std::error_code error;
        // Resolves against the working directory without needing the folder to exist: from /work,
        // "a/../b" becomes /work/b.
        const fs::path root = fs::absolute(dataDirRoot, error).lexically_normal();
        if (error) {
            ReportError(onError, "cannot resolve the data folder " + dataDirRoot.string() + ": " + error.message());
            return std::nullopt;
        }
        return UserDirs{root / "config", root / "data", root / "keys"};
    }
    const std::optional<fs::path> configBase = BaseDir(roots.xdgConfigHome, roots.home, ".config");
    const std::optional<fs::path> dataBase = BaseDir(roots.xdgDataHome, roots.home, ".local/share");
    if (!configBase || !dataBase) {
        ReportError(onError, "cannot find the user's folders: no home folder and no absolute XDG folder is set");
        return std::nullopt;
    }
    const fs::path config = *configBase / "lumt" / std::string(packageId);
    // Should both bases be the same folder, the key still lands one level below the store.
    return UserDirs{config, *dataBase / "lumt" / std::string(packageId), config / "keys"};
}

}  // namespace engine
