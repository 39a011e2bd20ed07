/*
 * Converts between a tick count and calendar text, with a day number counted from 0001-01-01 as
 * the meeting point. ToIso splits the ticks into day number and time of day and has CivilFromDays
 * find the date. FromIso reads from left to right, with ReadNumber and Expect moving one shared
 * position, then checks the parts and joins them again through DaysFromCivil. Text it cannot
 * accept gives an empty optional, not an exception.
 */
#include "net/proto/DateTime.h"

#include <charconv>
#include <cstdio>

namespace NetWork {
namespace {

// Days from 0001-01-01 to year-month-day in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years start on 1 March here, so January and February count to the year before and the leap
    // day comes last.
    y -= m <= 2;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 31 for
    // April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // For 1970-01-01 the year is 1969, so era is 4, yoe 369, doy 306 and doe 135'080; the result
    // is 719'162.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719'162 days lie between 0001-01-01 and 1970-01-01; 719'468 between 0000-03-01 and 1970-01-01.
    return era * 146'097 + doe - 719'468 + 719'162;
}

struct Civil {
    int64_t Year, Month, Day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days - 719'162 + 719'468;
    const int64_t era = z / 146'097;
    const int64_t doe = z - era * 146'097;
    // Takes out the leap days so that dividing by 365 gives 0 to 399. The last term matters on the
    // final day of an era: doe 146'096 gives 145'999 / 365 = 399, where 146'000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // Months 10 and 11 are January and February, which belong to the next calendar year; the
    // return adds that year back.
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64_t DaysInMonth(int64_t y, int64_t m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `digits` decimal digits at `pos`.
bool ReadNumber(std::string_view text, size_t& pos, size_t digits, int64_t& out) {
    if (pos + digits > text.size()) {
        return false;
    }
    const char* first = text.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + digits, out);
    // Stopping early is a failure too: "7-" read as two digits ends after the 7. The position
    // moves only on success.
    if (ec != std::errc() || end != first + digits) {
        return false;
    }
    pos += digits;
    return true;
}

// Leaves the position alone when c is not there, so it can also probe for optional parts.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

std::string DateTime::ToIso() const {
    const Civil date = CivilFromDays(Ticks / kTicksPerDay);
    const int64_t dayTicks = Ticks % kTicksPerDay;
    const int64_t seconds = dayTicks / kTicksPerSecond;
    int64_t fraction = dayTicks % kTicksPerSecond;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld",
                          static_cast<long long>(date.Year), static_cast<long long>(date.Month),
                          static_cast<long long>(date.Day), static_cast<long long>(seconds / 3600),
                          static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    if (fraction != 0) {
        int digits = 7;
        // Drops trailing zeros and keeps the leading ones through the width: 5'000'000 becomes
        // ".5" and 1'230 becomes ".000123".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        n += std::snprintf(text + n, sizeof text - n, ".%0*lld", digits, static_cast<long long>(fraction));
    }
    return std::string(text, static_cast<size_t>(n));
}

std::optional<DateTime> DateTime::FromIso(std::string_view text) {
    size_t pos = 0;
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!ReadNumber(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (Expect(text, pos, 'T') || Expect(text, pos, ' ')) {
        if (!ReadNumber(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, minute)) {
            return std::nullopt;
        }
        if (Expect(text, pos, ':')) {
            if (!ReadNumber(text, pos, 2, second)) {
                return std::nullopt;
            }
            if (Expect(text, pos, '.')) {
                size_t digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    if (digits == 7) {
                        return std::nullopt;  // finer than a tick
                    }
                    fraction = fraction * 10 + (text[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) {
                    return std::nullopt;
                }
                // Scales a short fraction up to ticks: ".5" becomes 5'000'000.
                for (; digits < 7; ++digits) {
                    fraction *= 10;
                }
            }
        }
    }
    Expect(text, pos, 'Z');
    // Text left over after the optional Z is refused here. The month is tested before DaysInMonth
    // uses it as an index.
    if (pos != text.size() || year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    const int64_t seconds = hour * 3600 + minute * 60 + second;
    return DateTime{DaysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond + fraction};
}

}  // namespace NetWork
