#pragma once
// The server's data folder kept to its owner: the folder 0700 and every
// file in it 0600, as the client keeps its credential store. Files made
// from now on are made so by the process's umask (lumt-server sets 077 at
// start); this narrows what an older server left open, since servers
// upgrade in place.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// A path MakePrivateDataFolder narrowed, and the permissions it had before.
struct NarrowedPath {
    std::filesystem::path Path;
    std::filesystem::perms Was;
};

/// Creates dir and its missing parents, then narrows dir to 0700 and each regular file in it to 0600 (a
/// symbolic link is left alone: it may point out of the folder). What it narrowed; nothing, with error, when
/// dir cannot be made or narrowed.
std::optional<std::vector<NarrowedPath>> MakePrivateDataFolder(const std::filesystem::path& dir, std::string& error);
