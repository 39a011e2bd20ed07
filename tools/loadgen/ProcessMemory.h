#pragma once
// The resident memory of another process, read from /proc/PID/status, so a
// load run can tell what each open session costs the server.
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace loadgen {

/// The VmRSS figure (KB) of a /proc/PID/status text; nothing when the line is missing or malformed.
inline std::optional<long> ParseVmRssKb(std::string_view status) {
    constexpr std::string_view kKey = "VmRSS:";
    std::size_t at = 0;
    while (at < status.size()) {
        const std::size_t end = std::min(status.find('\n', at), status.size());
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        long kb = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), kb);
        if (error != std::errc{} || std::string_view(rest, line.data() + line.size()) != " kB") return std::nullopt;
        return kb;
    }
    return std::nullopt;
}

/// The VmRSS (KB) of process pid; nothing when it cannot be read.
inline std::optional<long> ReadVmRssKb(long pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseVmRssKb(text.str());
}

}  // namespace loadgen
