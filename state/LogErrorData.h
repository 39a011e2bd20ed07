#pragma once
// One entry of the in-game error log: failures the player cannot act on
// (a reply that came back wrong, a protocol mismatch), shown by the error-log
// window oldest first. The log is never trimmed.
#include <ctime>
#include <string>

struct LogErrorData {
    std::tm Time{};         // local date and time the entry was added
    std::string Function;   // the module that reported it
    std::string Condition;  // what went wrong
};
