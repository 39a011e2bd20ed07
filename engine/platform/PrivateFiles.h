// Small POSIX file helpers shared by the settings and secret stores: private
// folders, whole-file reads that refuse symbolic links, atomic replacement
// (temporary file, fsync, rename, fsync of the folder) and moving a damaged
// file aside instead of deleting it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What ReadWholeFile found.
struct FileReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Failed;
    std::string bytes;  ///< the contents when Read
    std::string error;  ///< why, when Failed
};

/// Whether ReadWholeFile accepts a symbolic link at the path.
enum class SymbolicLinks { Refuse, Follow };

/// How WriteFileAtomically treats a file already at the path.
enum class WriteMode { Replace, CreateNew };

/// What WriteFileAtomically did.
enum class WriteResult { Written, AlreadyExists, Failed };

/// Reads the regular file at path in one piece; with Refuse, a symbolic link at path counts as Failed.
FileReadResult ReadWholeFile(const std::filesystem::path& path, SymbolicLinks links = SymbolicLinks::Refuse);

/// Creates dir and its missing parents with mode 0700 and narrows dir itself to 0700; false with error on failure.
bool EnsurePrivateDir(const std::filesystem::path& dir, std::string& error);

/// Writes bytes to a new file at path with exactly the given permissions, all or nothing; CreateNew never replaces an
/// existing file.
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::filesystem::perms perms,
                                WriteMode mode, std::string& error);

/// Renames path to the first free name of "<path>.bad", "<path>.bad.1", ...; the new path, or nothing with error.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error);

}  // namespace engine
