#pragma once
// The server's structured log lines: an event name and key=value fields
// ("event=login session=4 account=17"), so operators can grep and parse
// them. Values with blanks, quotes or '=' are quoted. Never pass a secret.
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

struct LogField {
    LogField(std::string_view key, std::string_view value) : Key(key), Value(value) {}
    LogField(std::string_view key, const std::string& value) : Key(key), Value(value) {}
    LogField(std::string_view key, const char* value) : Key(key), Value(value) {}
    template <class Int>
        requires std::is_integral_v<Int>
    LogField(std::string_view key, Int value) : Key(key), Value(std::to_string(value)) {}

    std::string_view Key;
    std::string Value;
};

/// "event=<event> k=v ..." with values quoted where needed.
std::string EventText(std::string_view event, std::initializer_list<LogField> fields);

/// Writes EventText at level.
inline void LogEvent(engine::LogLevel level, std::string_view event, std::initializer_list<LogField> fields) {
    engine::Log::Write(level, EventText(event, fields));
}
