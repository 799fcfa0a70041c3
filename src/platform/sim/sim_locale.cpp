/*
 * Serves the user's conventions from shortDateForm and timeSeparator, and formats dates by a
 * GetDateFormatA pattern. GetDateFormat rejects dates out of range or nonexistent, finds the
 * weekday through std::chrono, and expands the pattern with FormatDate. CopyOut then writes the
 * result, or gives 0 when it cannot fit.
 */
#include <chrono>
#include <cstring>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

// Copies a text with its NUL as the A functions do: the characters written, NUL included, or 0
// when the buffer is too small.
int CopyOut(const std::string& text, char* buffer, int size) {
    // The +1 counts the NUL: "1/5/2026" needs 9, so a size of 8 gives 0 and writes nothing.
    int needed = int(text.size()) + 1;
    if (size <= 0 || needed > size) return 0;
    std::memcpy(buffer, text.c_str(), std::size_t(needed));
    return needed;
}

std::string TwoDigits(int value) {
    // Keeps the last two digits, zero-padded: 5 gives "05" and 2026 gives "26".
    return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

// A date in a GetDateFormatA pattern: runs of d, M and y are fields, text in single quotes
// (two quotes for one) is written as it stands, any other character too.
std::string FormatDate(const std::string& pattern, const LocalTime& date, int dayOfWeek) {
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        if (c == '\'') {
            // Inside quotes a doubled quote writes one quote and a lone quote ends the text; an
            // unclosed quote runs to the pattern's end.
            for (++i; i < pattern.size(); ++i) {
                if (pattern[i] != '\'') {
                    out += pattern[i];
                } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
                    out += '\'';
                    ++i;
                } else {
                    break;
                }
            }
            // Steps past the closing quote, or past the end when there was none.
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == 'd') {
            // One d is the unpadded day, two are padded, three give the weekday's first three
            // letters and more the full name; kDays starts at Sunday.
            if (run == 1)
                out += std::to_string(date.day);
            else if (run == 2)
                out += TwoDigits(date.day);
            else
                out += run == 3 ? std::string(kDays[dayOfWeek], 3) : kDays[dayOfWeek];
        } else if (c == 'M') {
            // Months use the same widths, with kMonths indexed by month - 1, so January is 0.
            if (run == 1)
                out += std::to_string(date.month);
            else if (run == 2)
                out += TwoDigits(date.month);
            else
                out += run == 3 ? std::string(kMonths[date.month - 1], 3) : kMonths[date.month - 1];
        } else if (c == 'y') {
            // y and yy take the year modulo 100 (2005 gives "5" and "05"), and three or more give
            // the full year.
            if (run == 1)
                out += std::to_string(date.year % 100);
            else if (run == 2)
                out += TwoDigits(date.year % 100);
            else
                out += std::to_string(date.year);
        } else {
            // Other characters pass through as often as they ran.
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

}  // namespace

int SimPlatform::GetLocaleInfo(std::uint32_t item, char* buffer, int size) {
    if (item == kLocaleShortDate) return CopyOut(shortDateForm, buffer, size);
    if (item == kLocaleTimeSeparator) return CopyOut(timeSeparator, buffer, size);
    return 0;
}

int SimPlatform::GetDateFormat(const LocalTime& date, const char* pattern, char* buffer, int size) {
    using namespace std::chrono;
    // SYSTEMTIME's range, and only days that exist.
    if (date.year < 1601 || date.year > 30827 || date.month < 1 || date.month > 12 || date.day < 1)
        return 0;
    // ok() rejects days the month lacks, such as February 29 of 2026.
    year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
    if (!ymd.ok()) return 0;
    // c_encoding counts Sunday as 0 like kDays; 2026-01-05 gives 1, Monday.
    int dayOfWeek = int(weekday{sys_days{ymd}}.c_encoding());
    // A null pattern falls back to the short date form.
    return CopyOut(FormatDate(pattern ? pattern : shortDateForm, date, dayOfWeek), buffer, size);
}

}  // namespace nf::sim
