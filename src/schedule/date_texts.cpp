/*
 * Turns the schedule's stored texts into dates and times and back. Dates are written through the
 * locale API. They are read by scanning the locale's short date form for the order of its day,
 * month and year fields, then taking the text's digit runs in that order. Times are read in 24- or
 * 12-hour form, and UsableSchedule joins these readers to decide whether a stored schedule can be
 * used at all.
 */
#include "schedule/date_texts.h"

#include <cstdlib>
#include <vector>

namespace nf {

namespace {

constexpr int kTextSize = 80;

std::string LocaleItem(LocaleApi& locale, std::uint32_t item) {
    char buffer[kTextSize] = {};
    int written = locale.GetLocaleInfo(item, buffer, kTextSize);
    return written > 0 ? std::string(buffer) : std::string();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps only the last two decimal digits: 7 gives "07", 123 gives "23".
std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

// Tries the year in the previous, current and next century of today. With today 2024, 30 gives
// 2030 and 99 gives 1999. The tie of 74 (1974 and 2074 both 50 away) goes to 2074, because a later
// candidate wins on equal distance.
int NearestCentury(int shortYear, int todayYear) {
    const int base = todayYear - todayYear % 100 + shortYear;
    int best = base - 100;
    for (int candidate : {base, base + 100})
        if (std::abs(candidate - todayYear) <= std::abs(best - todayYear)) best = candidate;
    return best;
}

// The values index seen[] in ParseShortDate: Day 0, Month 1, Year 2.
enum class Field { Day, Month, Year };

}  // namespace

Date DateOf(const LocalTime& time) { return {time.year, time.month, time.day}; }

TimeOfDay TimeOfDayOf(const LocalTime& time) { return {time.hour, time.minute}; }

std::string ShortDateForm(LocaleApi& locale) { return LocaleItem(locale, kLocaleShortDate); }

char TimeSeparator(LocaleApi& locale) {
    std::string text = LocaleItem(locale, kLocaleTimeSeparator);
    return text.empty() ? ':' : text[0];
}

std::string ShortDateText(LocaleApi& locale, Date date) {
    LocalTime day;
    day.year = date.year;
    day.month = date.month;
    day.day = date.day;
    char buffer[kTextSize] = {};
    int written = locale.GetDateFormat(day, nullptr, buffer, kTextSize);
    return written > 0 ? std::string(buffer) : std::string();
}

std::optional<Date> ParseShortDate(const std::string& text, const std::string& form, Date today) {
    std::vector<Field> fields;
    for (std::size_t i = 0; i < form.size();) {
        const char c = form[i];
        if (c == '\'') {  // quoted text, '' standing for one quote
            for (++i; i < form.size(); ++i) {
                if (form[i] != '\'') continue;
                if (i + 1 < form.size() && form[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
            // Steps past the closing quote, or past the end of an unclosed one.
            ++i;
            continue;
        }
        // A run of one letter is one field: with "M/d/yyyy" the fields are month, day, year. Any
        // other letter, or a day run of three or more, adds no field.
        std::size_t run = 1;
        while (i + run < form.size() && form[i + run] == c) ++run;
        if (c == 'd' && run <= 2) fields.push_back(Field::Day);
        if (c == 'M' && run <= 2) fields.push_back(Field::Month);
        if (c == 'M' && run > 2) return std::nullopt;  // month names are not read
        if (c == 'y') fields.push_back(Field::Year);
        i += run;
    }

    // Every maximal run of digits is a number, whatever lies between; "3/14/2025" gives 3, 14 and
    // 2025.
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        numbers.push_back(text.substr(i, end - i));
        i = end;
    }
    // The counts must match exactly, so "3/14" against "M/d/yyyy" is refused.
    if (fields.empty() || numbers.size() != fields.size()) return std::nullopt;

    Date date;
    bool seen[3] = {};
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string& digits = numbers[k];
        // More than five digits is refused before atoi; five already reach the largest year
        // allowed.
        if (digits.size() > 5) return std::nullopt;
        const int value = std::atoi(digits.c_str());
        switch (fields[k]) {
        case Field::Day:
            date.day = value;
            break;
        case Field::Month:
            date.month = value;
            break;
        case Field::Year:
            // Only one or two digits take the nearest century; "025" stays 25 and is then refused
            // by the year range.
            date.year = digits.size() <= 2 ? NearestCentury(value, today.year) : value;
            break;
        }
        const int slot = int(fields[k]);
        // A form naming a field twice, such as "d/M/d", is refused.
        if (seen[slot]) return std::nullopt;
        seen[slot] = true;
    }
    if (!seen[0] || !seen[1] || !seen[2]) return std::nullopt;
    // The years a SYSTEMTIME holds, so that the date can be written again.
    if (date.year < 1601 || date.year > 30827 || !date.IsValid()) return std::nullopt;
    return date;
}

std::optional<Date> ReadShortDate(LocaleApi& locale, const std::string& text, Date today) {
    return ParseShortDate(text, ShortDateForm(locale), today);
}

// The comparison is on text, so a date stored before the short date form changed no longer counts
// as today.
bool IsToday(LocaleApi& locale, const std::string& downDate, Date today) {
    std::string todayText = ShortDateText(locale, today);
    return !todayText.empty() && downDate == todayText;
}

std::string DownTimeText(TimeOfDay time, char separator) {
    return TwoDigits(time.hour) + separator + TwoDigits(time.minute);
}

std::string DownTimeText12(int typedHour, int minute, bool pm, char separator) {
    return TwoDigits(typedHour) + separator + TwoDigits(minute) + (pm ? " PM" : " AM");
}

std::optional<TimeOfDay> ParseDownTime(const std::string& text, char separator) {
    // Only spaces are trimmed; a text of spaces alone reads as no time.
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    const std::string t = text.substr(begin, end - begin + 1);

    std::size_t i = 0;
    // Reads one or two digits, and fails when there are none or a third digit follows.
    auto number = [&](int& value) {
        std::size_t start = i;
        while (i < t.size() && i - start < 2 && IsDigit(t[i])) ++i;
        if (i == start || (i < t.size() && IsDigit(t[i]))) return false;
        value = std::atoi(t.substr(start, i - start).c_str());
        return true;
    };
    TimeOfDay time;
    if (!number(time.hour)) return std::nullopt;
    // The user's separator and ':' are both accepted.
    if (i >= t.size() || (t[i] != separator && t[i] != ':')) return std::nullopt;
    ++i;
    if (!number(time.minute)) return std::nullopt;
    // The range is checked before the suffix, so 13..23 pass here and keep their value at the
    // AM/PM step.
    if (time.hour > 23 || time.minute > 59) return std::nullopt;

    const std::string rest = t.substr(i);
    if (rest.empty()) return time;
    std::size_t mark = rest.find_first_not_of(' ');
    // The suffix must be set apart by at least one blank: "10:30PM" is refused, "10:30   pm"
    // reads.
    if (mark == 0 || mark == std::string::npos) return std::nullopt;
    std::string suffix = rest.substr(mark);
    for (char& c : suffix)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (suffix != "AM" && suffix != "PM") return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12, 10 PM becomes 22, and "00:15 PM" becomes 12.
    if (time.hour <= 12) time.hour = time.hour % 12 + (suffix == "PM" ? 12 : 0);
    return time;
}

std::optional<ScheduleValues> UsableSchedule(LocaleApi& locale, const StoredSchedule& stored,
                                             Date today) {
    constexpr std::int32_t kLastAction = 12;
    if (stored.timedAction < 0 || stored.timedAction > kLastAction) return std::nullopt;
    auto date = ReadShortDate(locale, stored.downDate, today);
    auto time = ParseDownTime(stored.downTime, TimeSeparator(locale));
    if (!date || !time) return std::nullopt;
    ScheduleValues values;
    // The raw stored frequency is kept beside its converted value.
    values.storedFrequency = stored.frequency;
    values.frequency = FrequencyOf(stored.frequency);
    values.days = DaysOf(stored.onDays);
    values.downDate = *date;
    values.downTime = *time;
    if (values.frequency == Frequency::Weekly && values.days == 0) return std::nullopt;
    return values;
}

}  // namespace nf
