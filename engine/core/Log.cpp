/*
 * Sends each log line to the console, to an optional file and to registered sinks, all held in one
 * state behind one mutex. LogCapture is such a sink and keeps lines for later searching.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;

    LogState() {
        console = spdlog::stderr_color_mt("lumt");
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
};

// Built on first use, so logging also works during the start-up of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warn(std::string_view text) { Write(LogLevel::Warn, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

// Sinks run with the lock held, so a sink must not log or add or remove sinks: the mutex is not
// recursive.
void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The text goes in as an argument, so braces in it are not read as format fields.
    s.console->log(ToSpd(level), "{}", text);
    if (s.file) s.file->log(ToSpd(level), "{}", text);
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        // spdlog refuses a second logger of the same name, so the old one must leave its registry
        // first.
        spdlog::drop(s.file->name());
        s.file.reset();
    }
    if (!path.empty()) {
        s.file = spdlog::basic_logger_mt("lumt-file", path);
        s.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        // Flushes after each line from Info up, so the file is current even if the program dies.
        s.file->flush_on(spdlog::level::info);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console->set_level(ToSpd(level));
}

// The sink goes in once the lines exist.
LogCapture::LogCapture() {
    m_Id = Log::AddSink([this](LogLevel level, std::string_view text) { m_Lines.push_back({level, std::string(text)}); });
}

// The sink holds a pointer to this object. RemoveSink waits for the lock, so no call into it is
// still running afterwards.
LogCapture::~LogCapture() { Log::RemoveSink(m_Id); }

bool LogCapture::Contains(std::string_view part, LogLevel level) const {
    for (const Line& line : m_Lines)
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view part) const {
    for (const Line& line : m_Lines)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

namespace detail {
// An exception leaving a noexcept function would end the program, so a failure to log is dropped.
void LogHandlerFailure(std::string_view what, const char* message) noexcept {
    try {
        Log::Error(std::string(what) + " failed: " + message);
    } catch (...) {
    }
}
}  // namespace detail

}  // namespace engine
