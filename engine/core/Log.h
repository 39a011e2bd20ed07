#pragma once
// The developer log. Lines go to stderr (and a file when one is set) through
// spdlog; extra sinks let tests and tools read every line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <exception>
#include <type_traits>

namespace engine {

enum class LogLevel { Info, Warn, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Writes one informational line.
    static void Info(std::string_view text);
    /// Writes one warning line.
    static void Warn(std::string_view text);
    /// Writes one error-level line.
    static void Error(std::string_view text);
    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view text);

    /// Adds a sink that receives every later line; returns its id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Also writes lines to this file (appending); an empty path stops file logging.
    static void SetFile(const std::string& path);
    /// Below this level nothing reaches stderr (sinks still get every line).
    static void SetConsoleLevel(LogLevel level);
};

/// Collects log lines while it lives: for tests that check exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line { LogLevel level; std::string text; };
    const std::vector<Line>& Lines() const { return m_Lines; }
    /// True when some line at `level` contains `part`.
    bool Contains(std::string_view part, LogLevel level) const;
    bool Contains(std::string_view part) const;
    void Clear() { m_Lines.clear(); }

private:
    int m_Id = -1;
    std::vector<Line> m_Lines;
};

/// Runs `fn`; an exception it throws is logged at error level with `what`
/// and its text, and goes no further. Every callback into game code passes
/// here, so a failing handler ends only itself. `what` is a text, or a
/// function making the text, called only when something failed (hot paths
/// should not build names for calls that succeed).
template <class What, class F>
bool GuardedCall(const What& what, F&& fn) noexcept;

namespace detail {
void LogHandlerFailure(std::string_view what, const char* message) noexcept;

template <class What>
void ReportFailure(const What& what, const char* message) noexcept {
    if constexpr (std::is_invocable_v<const What&>) {
        try {
            LogHandlerFailure(what(), message);
        } catch (...) {
            LogHandlerFailure("handler", message);
        }
    } else {
        LogHandlerFailure(what, message);
    }
}
}  // namespace detail

template <class What, class F>
bool GuardedCall(const What& what, F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        detail::ReportFailure(what, e.what());
    } catch (...) {
        detail::ReportFailure(what, "unknown exception");
    }
    return false;
}

}  // namespace engine
