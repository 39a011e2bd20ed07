/*
 * Keeps the launch options of the run in one static object and works out which server a package
 * talks to. Set replaces that object and Current returns a reference to it, so a reference held
 * earlier sees the new values.
 */
#include "base/config/LaunchOptions.h"

#include <charconv>

namespace {

LaunchOptions& Stored() {
    static LaunchOptions options;
    return options;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
    // Splits at the last colon; an earlier one stays in the host and is refused by IsHostChar.
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = text.substr(0, colon), port = text.substr(colon + 1);
    for (char c : host)
        if (!IsHostChar(c)) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (ec != std::errc{} || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
    return ServerAddress{std::string(host), static_cast<std::uint16_t>(value)};
}

std::optional<ServerAddress> LaunchOptions::ServerFor(std::string_view packageId) const {
    const std::optional<std::string> address = build.ServerFor(packageId);
    // Tested before the override, so an unknown package gets no server even with --server.
    if (!address) return std::nullopt;
    if (serverOverride) return serverOverride;
    return ServerAddress{*address, build.Port};
}

const LaunchOptions& LaunchOptions::Current() { return Stored(); }
void LaunchOptions::Set(LaunchOptions options) { Stored() = std::move(options); }
