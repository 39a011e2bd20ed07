/*
 * Turns one error record into the labelled text of a log entry.
 */
#include "shell/item/LogErrorItem.h"

#include <cstdio>

namespace {

// The platform's default date-and-time form: "2027/1/3 9:05:07".
std::string DateTimeText(const std::tm& t) {
    char text[48];
    // std::tm counts years from 1900 and months from 0, so tm_year 127 with tm_mon 0 prints as
    // 2027/1.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return text;
}

}  // namespace

void LogErrorItem::Init(const LogErrorData& data) {
    ItemRoot::Init();
    SetText(LogErrorText, "[时间] : " + DateTimeText(data.Time) + "\n[模块] : " + data.Function +
                              "\n[触发条件] : " + data.Condition + "\n");
}
