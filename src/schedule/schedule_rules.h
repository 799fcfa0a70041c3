// The schedule's date rules: when the timed action is next due. They take the schedule's values,
// today's date and the current time of day and return new values; the callers read and write
// the store (the stored texts are read and written through schedule/date_texts.h).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace nf {

// A calendar day.
struct Date {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;

    auto operator<=>(const Date&) const = default;
    bool IsValid() const;
    Date AddDays(int days) const;
    int Weekday() const;  // 1 = Sunday ... 7 = Saturday, as the stored day list counts
};

// A time of day at minute precision: the rules ignore seconds.
struct TimeOfDay {
    int hour = 0;  // 0..23
    int minute = 0;

    auto operator<=>(const TimeOfDay&) const = default;
};

enum class Frequency : std::int16_t { Once = 0, Daily = 1, Weekly = 2 };

// The weekly days, bit d for day d (1 = Sunday ... 7 = Saturday).
using DaySet = std::uint8_t;

// The stored frequency; any value other than 1 and 2 is taken as once.
Frequency FrequencyOf(std::int32_t stored);

// The days of a stored day list: its characters at positions 1, 3, 5, ... (digits 1..7, one
// each, joined by ";"). Characters that are no such digit name no day.
DaySet DaysOf(const std::string& onDays);
// The stored day list of a set, e.g. "2;4;6".
std::string OnDaysText(DaySet days);

// The time has passed: the time of day is strictly earlier than now's minute.
bool TimeHasPassed(TimeOfDay time, TimeOfDay now);

// The next date whose weekday is one of the days, today counting only when included; today plus
// 7 when today is the only day and is not included. The days must not be empty.
Date NextWeeklyDate(DaySet days, bool includeToday, Date today);

// The first date of a schedule being saved.
Date DownDateOnSave(Frequency frequency, DaySet days, TimeOfDay time, Date today, TimeOfDay now);

// The correction made whenever the timed service starts.
struct ReArm {
    Frequency frequency = Frequency::Once;
    bool frequencyChanged = false;  // an out-of-range stored value: write 0 back
    Date downDate;
    bool downDateChanged = false;  // write the new date back
    bool expired = false;          // a once-schedule whose moment has gone by: stop the service
};
ReArm ReArmOnStart(std::int32_t storedFrequency, DaySet days, Date downDate, TimeOfDay downTime,
                   Date today, TimeOfDay now);

// A missed occurrence, looked for at every tick of the service (the machine slept or was off
// through the minute, or the program was busy): a daily or weekly date before today, or today
// with its minute gone, moves to the next due date without performing the missed one; a
// once-schedule whose moment has gone by is expired. Unlike the start's correction it never moves
// a date that is still ahead back to today, so a skipped occurrence stays skipped.
ReArm CatchUpMissed(Frequency frequency, DaySet days, Date downDate, TimeOfDay downTime, Date today,
                    TimeOfDay now);

// The next date of a daily or weekly schedule after today's occurrence was performed or aborted;
// none for a once-schedule (the service stops instead).
std::optional<Date> DownDateAfterOccurrence(Frequency frequency, DaySet days, Date today);

// The notice's Wait: five minutes from now, and the next day when that passes midnight.
struct Postponement {
    TimeOfDay time;
    std::optional<Date> date;  // set only when the date moved
};
Postponement PostponedTime(Date today, TimeOfDay now);

// The countdown's length in milliseconds: a stored lead time of 0 or less (absent or damaged)
// counts as 30 seconds.
std::int32_t LeadTime(std::int32_t notifyTime);

}  // namespace nf
