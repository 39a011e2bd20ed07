#pragma once
// How this run of the client was started: the build settings it read and
// the development overrides from the command line (--server HOST:PORT).
#include <cstdint>
#include <optional>
#include <string>

#include "base/config/BuildSettings.h"

struct ServerAddress {
    std::string host;
    std::uint16_t port = 0;

    /// Parses "HOST:PORT" (an IPv4 address or a host name, port 1-65535).
    static std::optional<ServerAddress> Parse(std::string_view text);
};

struct LaunchOptions {
    BuildSettings build;
    /// Replaces the build's address and port for every package identifier.
    std::optional<ServerAddress> serverOverride;

    /// The server of packageId: the build's address and port, or the override's; nothing for an
    /// identifier the build does not know (no connection is attempted then).
    std::optional<ServerAddress> ServerFor(std::string_view packageId) const;

    /// The options of this run; set once by the program before the game starts.
    static const LaunchOptions& Current();
    static void Set(LaunchOptions options);
};
