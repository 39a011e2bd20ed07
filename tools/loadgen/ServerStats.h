#pragma once
// The server's own count of its write transactions, read from its log: it
// logs running totals ("event=stats commits=N writes=N ms=T") every few
// seconds while busy. The part of the log written during the measured
// phase gives the rates between its first and last such line.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace loadgen {

/// One stats line's running totals.
struct ServerCounters {
    std::uint64_t Commits = 0;  // commits that stored a change
    std::uint64_t Writes = 0;   // requests whose change they stored
    std::int64_t Ms = 0;        // milliseconds since the server's game logic started
};

/// The server's rates over part of its log.
struct CommitRate {
    double CommitsPerSecond = 0;
    double WritesPerSecond = 0;
    double Seconds = 0;  // between the first and last stats line used
};

namespace detail {

/// The whole number after " key=" (or "key=" at the start) of line; nothing when missing or malformed.
template <class Int>
std::optional<Int> FieldOf(std::string_view line, std::string_view key) {
    const std::string wanted = std::string(key) + "=";
    std::size_t at = wanted.size();
    if (!line.starts_with(wanted)) {
        at = line.find(" " + wanted);
        if (at == std::string_view::npos) return std::nullopt;
        at += wanted.size() + 1;
    }
    Int value{};
    const char* end = line.data() + line.size();
    const auto [rest, error] = std::from_chars(line.data() + at, end, value);
    if (error != std::errc{} || (rest != end && *rest != ' ')) return std::nullopt;
    return value;
}

}  // namespace detail

/// The totals of a stats line; nothing for any other line or a malformed one.
inline std::optional<ServerCounters> ParseStatsLine(std::string_view line) {
    if (line.find("event=stats ") == std::string_view::npos) return std::nullopt;
    const auto commits = detail::FieldOf<std::uint64_t>(line, "commits");
    const auto writes = detail::FieldOf<std::uint64_t>(line, "writes");
    const auto ms = detail::FieldOf<std::int64_t>(line, "ms");
    if (!commits || !writes || !ms) return std::nullopt;
    return ServerCounters{*commits, *writes, *ms};
}

/// The rates between the first and the last stats line of log; nothing with fewer than two lines apart in time,
/// or when the totals went back (the server restarted in between).
inline std::optional<CommitRate> RateOf(std::string_view log) {
    std::optional<ServerCounters> first;
    std::optional<ServerCounters> last;
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        if (const auto counters = ParseStatsLine(log.substr(at, end - at))) {
            if (!first) first = counters;
            last = counters;
        }
        at = end + 1;
    }
    if (!first || last->Ms <= first->Ms || last->Commits < first->Commits || last->Writes < first->Writes)
        return std::nullopt;
    const double seconds = static_cast<double>(last->Ms - first->Ms) / 1000.0;
    return CommitRate{static_cast<double>(last->Commits - first->Commits) / seconds,
                      static_cast<double>(last->Writes - first->Writes) / seconds, seconds};
}

/// The size of the file at path; 0 when it cannot be read.
inline std::uintmax_t LogSize(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

/// Bytes [from, to) of the file at path; what there is of them when it is shorter.
inline std::string LogPart(const std::string& path, std::uintmax_t from, std::uintmax_t to) {
    std::ifstream file(path, std::ios::binary);
    if (!file || to <= from) return {};
    file.seekg(static_cast<std::streamoff>(from));
    std::string text(static_cast<std::size_t>(to - from), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

}  // namespace loadgen
