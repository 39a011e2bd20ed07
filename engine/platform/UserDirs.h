// Where the per-user files of one application go: settings in the config
// folder, saved data and the credential store in the data folder, and the
// credential key in a key folder of its own, apart from the data it guards.
#pragma once

#include "engine/platform/ErrorReporter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The environment values the folders are derived from (empty = unset).
struct UserDirRoots {
    std::string home;           ///< the user's home folder
    std::string xdgConfigHome;  ///< $XDG_CONFIG_HOME
    std::string xdgDataHome;    ///< $XDG_DATA_HOME

    /// Reads HOME (or the password database when unset), XDG_CONFIG_HOME and XDG_DATA_HOME.
    static UserDirRoots FromEnvironment();
};

/// The three per-user folders of one application.
struct UserDirs {
    std::filesystem::path config;  ///< device settings
    std::filesystem::path data;    ///< saved data, the credential store
    std::filesystem::path keys;    ///< the credential store's key, never beside the data

    /// The device settings file in config.
    std::filesystem::path SettingsFile() const;
    /// The encrypted credential store in data.
    std::filesystem::path SecretStoreFile() const;
    /// The credential store's key in keys.
    std::filesystem::path SecretKeyFile() const;
};

/// True when id is non-empty, only letters, digits, '.', '_' and '-', and not "." or "..".
bool IsValidPackageId(std::string_view id);

/// The folders of packageId: with dataDirRoot (--data-dir) set, <root>/config, <root>/data and <root>/keys;
/// otherwise <config home>/lumt/<id>, <data home>/lumt/<id> and <config home>/lumt/<id>/keys, where a home is
/// the XDG variable when it holds an absolute path, else ~/.config or ~/.local/share. Nothing, reported, for a
/// bad package id or no usable home. Creates no folder.
std::optional<UserDirs> ResolveUserDirs(std::string_view packageId, const std::filesystem::path& dataDirRoot,
                                        const UserDirRoots& roots, const ErrorReporter& onError = {});

}  // namespace engine
