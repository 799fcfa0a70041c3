// The schedule's stored texts: `DownDate` in the user's short date form, `DownTime` in its 24- and
// 12-hour forms with the user's time separator. Writing a date goes through the system
// (GetDateFormatA); reading one follows the short date form the system names (GetLocaleInfoA).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/locale_api.h"
#include "schedule/schedule_rules.h"

namespace nf {

Date DateOf(const LocalTime& time);
TimeOfDay TimeOfDayOf(const LocalTime& time);

// The user's short date form (e.g. "M/d/yyyy") and time separator (":" when none is set).
std::string ShortDateForm(LocaleApi& locale);
char TimeSeparator(LocaleApi& locale);

// The date as the system writes it in the short date form; empty when it cannot.
std::string ShortDateText(LocaleApi& locale, Date date);

// A date written in a short date form: its numbers are taken in the order of the form's day,
// month and year fields, whatever stands between them. A year written with one or two digits
// takes the century that brings it nearest today (the later one when two are as near). Forms
// with month names are not read.
std::optional<Date> ParseShortDate(const std::string& text, const std::string& form, Date today);
std::optional<Date> ReadShortDate(LocaleApi& locale, const std::string& text, Date today);

// Whether a stored date is today: the text equals today written in the current short date form.
bool IsToday(LocaleApi& locale, const std::string& downDate, Date today);

// "HH:MM", two-digit hour 00..23, the separator, two-digit minute.
std::string DownTimeText(TimeOfDay time, char separator);
// "HH:MM AM" or "HH:MM PM" with the hour as typed (01..12, or 00 for the hour after midnight).
std::string DownTimeText12(int typedHour, int minute, bool pm, char separator);

// A stored time in either form: hour, the user's separator (or ":"), minute 00..59, and for the
// 12-hour form a blank and "AM" or "PM" (12:10 AM is 00:10, 10:30 PM is 22:30). An hour of 13..23
// keeps its value whatever follows it. None when the text is no such time.
std::optional<TimeOfDay> ParseDownTime(const std::string& text, char separator);

// The stored values the rules need, as the store holds them.
struct StoredSchedule {
    std::int32_t timedAction = -1;
    std::int32_t frequency = 0;
    std::string onDays;
    std::string downDate;
    std::string downTime;
};

// The same values read for the rules.
struct ScheduleValues {
    std::int32_t storedFrequency = 0;
    Frequency frequency = Frequency::Once;
    DaySet days = 0;
    Date downDate;
    TimeOfDay downTime;
};

// The stored schedule when it can be used: an action 0..12, a date and a time that read, and for
// a weekly schedule at least one day. Otherwise none, and an armed schedule counts as off.
std::optional<ScheduleValues> UsableSchedule(LocaleApi& locale, const StoredSchedule& stored,
                                             Date today);

}  // namespace nf
