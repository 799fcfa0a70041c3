/*
 * Works out when the timed action is next due, as pure functions over plain values. Dates become a
 * day count from 1970-01-01 and back, so adding days and finding a weekday are arithmetic on that
 * count. The weekly days travel as a bit set, read from and written back to the stored ";"-joined
 * digit list. Saving, starting the service, each tick and each performed occurrence have their own
 * rule, built on DownDateOnSave and NextWeeklyDate.
 */
#include "schedule/schedule_rules.h"

namespace nf {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
long DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so February and any leap day fall at the year's end;
    // 1970-01-01 becomes year 1969, dayOfYear 306, and 584388 + 135080 − 719468 gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date CivilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const int d = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {int(yearOfEra + era * 400 + (m <= 2)), m, d};
}

bool HasDay(DaySet days, int day) { return (days >> day) & 1; }

constexpr DaySet kEveryDay = 0xFE;  // bits 1..7

}  // namespace

// A round trip through the day count rejects impossible days: 2023-02-30 comes back as 2023-03-02,
// which differs.
bool Date::IsValid() const {
    if (month < 1 || month > 12 || day < 1) return false;
    return CivilFromDays(DaysFromCivil(year, month, day)) == *this;
}

Date Date::AddDays(int days) const { return CivilFromDays(DaysFromCivil(year, month, day) + days); }

int Date::Weekday() const {
    long z = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday (5)
    // Before 1970 the inner remainder can be negative, so 7 is added and the remainder taken
    // again; day −1 gives 3 + 1 = 4, Wednesday.
    return int(((z + 4) % 7 + 7) % 7) + 1;
}

Frequency FrequencyOf(std::int32_t stored) {
    if (stored == 1) return Frequency::Daily;
    if (stored == 2) return Frequency::Weekly;
    return Frequency::Once;
}

// Reads every other character from index 0, so "2;4;6" sets bits 2, 4 and 6; a repeated digit sets
// the same bit again.
DaySet DaysOf(const std::string& onDays) {
    DaySet days = 0;
    for (std::size_t i = 0; i < onDays.size(); i += 2)
        if (onDays[i] >= '1' && onDays[i] <= '7') days |= DaySet(1u << (onDays[i] - '0'));
    return days;
}

std::string OnDaysText(DaySet days) {
    std::string text;
    for (int d = 1; d <= 7; ++d) {
        if (!HasDay(days, d)) continue;
        if (!text.empty()) text += ';';
        text += char('0' + d);
    }
    return text;
}

bool TimeHasPassed(TimeOfDay time, TimeOfDay now) { return time < now; }

Date NextWeeklyDate(DaySet days, bool includeToday, Date today) {
    const int w = today.Weekday();
    days &= kEveryDay;
    // Dropping today's bit leaves an empty set when today was the only day, hence the week ahead.
    if (!includeToday) days &= DaySet(~(1u << w));
    if (days == 0) return today.AddDays(7);
    // Walks forward from today's weekday and wraps after Saturday: on a Friday (6) with Sunday and
    // Wednesday, offset 2 reaches day 1, so today plus 2.
    for (int offset = 0; offset < 7; ++offset)
        if (HasDay(days, (w - 1 + offset) % 7 + 1)) return today.AddDays(offset);
    return today.AddDays(7);  // not reached: days is not empty
}

Date DownDateOnSave(Frequency frequency, DaySet days, TimeOfDay time, Date today, TimeOfDay now) {
    const bool passed = TimeHasPassed(time, now);
    if (frequency == Frequency::Weekly) return NextWeeklyDate(days, !passed, today);
    return passed ? today.AddDays(1) : today;
}

ReArm CatchUpMissed(Frequency frequency, DaySet days, Date downDate, TimeOfDay downTime, Date today,
                    TimeOfDay now) {
    ReArm r{frequency, false, downDate, false, false};
    const bool passed = TimeHasPassed(downTime, now);
    // A date still ahead, or today with its minute not yet gone, is left as it is.
    const bool gone = downDate < today || (downDate == today && passed);
    if (!gone) return r;
    if (frequency == Frequency::Once) {
        r.expired = true;
        return r;
    }
    // Recomputed from today as a save would be, so a daily date missed by several days lands on
    // today or tomorrow.
    r.downDate = DownDateOnSave(frequency, days, downTime, today, now);
    r.downDateChanged = r.downDate != downDate;
    return r;
}

ReArm ReArmOnStart(std::int32_t storedFrequency, DaySet days, Date downDate, TimeOfDay downTime,
                   Date today, TimeOfDay now) {
    const Frequency frequency = FrequencyOf(storedFrequency);
    const bool passed = TimeHasPassed(downTime, now);
    ReArm r;
    switch (frequency) {
    case Frequency::Weekly:
        // At start, a weekly schedule whose day is today and whose minute is still ahead is
        // brought to today even when its stored date is another day.
        if (HasDay(days, today.Weekday()) && downDate != today && !passed) {
            r = {frequency, false, today, true, false};
        } else {
            r = CatchUpMissed(frequency, days, downDate, downTime, today, now);
        }
        break;
    case Frequency::Once:
        r = CatchUpMissed(frequency, days, downDate, downTime, today, now);
        break;
    case Frequency::Daily:
        // Daily ignores the stored date: today while the minute is ahead, otherwise tomorrow.
        r = {frequency, false, passed ? today.AddDays(1) : today, false, false};
        r.downDateChanged = r.downDate != downDate;
        break;
    }
    r.frequencyChanged = storedFrequency < 0 || storedFrequency > 2;
    return r;
}

std::optional<Date> DownDateAfterOccurrence(Frequency frequency, DaySet days, Date today) {
    if (frequency == Frequency::Daily) return today.AddDays(1);
    if (frequency == Frequency::Weekly) return NextWeeklyDate(days, false, today);
    return std::nullopt;
}

// 23:57 gives minute 62, so 00:02 and tomorrow's date; 10:58 gives 11:03 with no date.
Postponement PostponedTime(Date today, TimeOfDay now) {
    Postponement p{{now.hour, now.minute + 5}, std::nullopt};
    if (p.time.minute >= 60) {
        p.time.minute -= 60;
        if (++p.time.hour == 24) {
            p.time.hour = 0;
            p.date = today.AddDays(1);
        }
    }
    return p;
}

std::int32_t LeadTime(std::int32_t notifyTime) { return notifyTime <= 0 ? 30000 : notifyTime; }

}  // namespace nf
