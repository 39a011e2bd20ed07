/*
 * A record grows in one string, and only the values pass through AppendValue; the event name and
 * keys go in as they are, so they must not contain blanks or '='.
 */
#include "server/net/EventLog.h"

namespace {

bool NeedsQuotes(std::string_view value) {
    if (value.empty()) return true;
    // The cast keeps UTF-8 bytes above 0x7F from turning negative where char is signed and passing
    // for control characters.
    for (const char c : value)
        if (c == ' ' || c == '"' || c == '=' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return true;
    return false;
}

void AppendValue(std::string& out, std::string_view value) {
    if (!NeedsQuotes(value)) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';  // a line break in a value would split the record
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string EventText(std::string_view event, std::initializer_list<LogField> fields) {
    std::string out = "event=";
    out += event;
    for (const LogField& field : fields) {
        out += ' ';
        out += field.Key;
        out += '=';
        AppendValue(out, field.Value);
    }
    return out;
}
