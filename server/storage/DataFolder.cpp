#include "server/storage/DataFolder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;

/// Narrows path (a folder given as a link: its target) to exactly perms when anyone but its owner may use it;
/// false with error when that fails.
bool Narrow(const fs::path& path, fs::perms perms, std::vector<NarrowedPath>& narrowed, std::string& error) {
    std::error_code failed;
    const fs::perms was = fs::status(path, failed).permissions();
    if (!failed && (was & kOthers) == fs::perms::none) return true;
    if (!failed) fs::permissions(path, perms, fs::perm_options::replace, failed);
    if (failed) {
        error = "cannot make " + path.string() + " private: " + failed.message();
        return false;
    }
    narrowed.push_back({path, was});
    return true;
}

}  // namespace

std::optional<std::vector<NarrowedPath>> MakePrivateDataFolder(const fs::path& dir, std::string& error) {
    std::error_code failed;
    fs::create_directories(dir, failed);
    if (failed || !fs::is_directory(dir)) {
        error = "cannot make the folder " + dir.string() + (failed ? ": " + failed.message() : ": not a folder");
        return std::nullopt;
    }
    std::vector<NarrowedPath> narrowed;
    if (!Narrow(dir, fs::perms::owner_all, narrowed, error)) return std::nullopt;
    for (fs::directory_iterator it(dir, failed), end; !failed && it != end; it.increment(failed)) {
        std::error_code gone;  // a file removed meanwhile needs no narrowing
        if (it->symlink_status(gone).type() != fs::file_type::regular) continue;
        if (!Narrow(it->path(), fs::perms::owner_read | fs::perms::owner_write, narrowed, error)) return std::nullopt;
    }
    if (failed) {
        error = "cannot list " + dir.string() + ": " + failed.message();
        return std::nullopt;
    }
    return narrowed;
}
