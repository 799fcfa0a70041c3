/*
 * Checks the pure schedule rules and the stored-text conversions on fixed simulated dates around
 * Monday 2026-01-05. The rule tests cover calendar arithmetic, the weekday bit set, and the down
 * date: how it is chosen on save, corrected at start and at each tick, and moved on after an
 * occurrence or a postponement. The text tests set the simulated user's short date form on the
 * SimTest fixture and read dates and down times back, and a stored schedule that does not read
 * counts as off.
 */
#include <optional>
#include <string>

#include "fixture.h"
#include "schedule/date_texts.h"
#include "schedule/schedule_rules.h"

namespace nf {

// Dates print as 2026-01-05 in failures.
void PrintTo(const Date& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }

namespace test {
namespace {

// 2026-01-05 is a Monday (weekday 2).
constexpr Date kMon{2026, 1, 5};
// Derived from kMon, so their weekdays are Tuesday 3, Wednesday 4, Thursday 5, Saturday 7 and
// Sunday 1.
const Date kTue = kMon.AddDays(1), kWed = kMon.AddDays(2), kThu = kMon.AddDays(3),
           kSat = kMon.AddDays(5), kSun = kMon.AddDays(6);

TimeOfDay T(int hour, int minute) { return {hour, minute}; }

// Weekdays run from 1 for Sunday to 7 for Saturday. The leap cases cover 2024 (divisible by 4),
// 2025 (not) and 2000 (divisible by 400).
TEST(ScheduleCalendar, CountsDaysAndWeekdays) {
    EXPECT_EQ(kMon.Weekday(), 2);
    EXPECT_EQ(kSat.Weekday(), 7);
    EXPECT_EQ(kSun.Weekday(), 1);
    EXPECT_EQ((Date{2024, 2, 28}.AddDays(1)), (Date{2024, 2, 29}));
    EXPECT_EQ((Date{2025, 2, 28}.AddDays(1)), (Date{2025, 3, 1}));
    EXPECT_EQ((Date{2026, 12, 31}.AddDays(1)), (Date{2027, 1, 1}));
    EXPECT_EQ((Date{2026, 1, 1}.AddDays(-1)), (Date{2025, 12, 31}));
    EXPECT_FALSE((Date{2025, 2, 29}.IsValid()));
    EXPECT_FALSE((Date{2026, 13, 1}.IsValid()));
    EXPECT_TRUE((Date{2000, 2, 29}.IsValid()));
}

TEST(ScheduleRules, StoredDayListsAndFrequencies) {
    // Each weekday sets the bit at its own index, so bit 0 stays clear: 2, 4 and 6 give 4 + 16 +
    // 64 = 84, and OnDaysText writes that set back as the same list.
    EXPECT_EQ(DaysOf("2;4;6"), DaySet(0b1010100));
    EXPECT_EQ(OnDaysText(DaysOf("2;4;6")), "2;4;6");
    EXPECT_EQ(DaysOf("7"), DaySet(1u << 7));
    // Digits are read only at positions 0, 2, 4 and so on, so the 4 in "24" sits where a separator
    // belongs and adds nothing.
    EXPECT_EQ(DaysOf("24"), DaySet(1u << 2)) << "only every other character is a day";
    // Numbers outside 1 to 7 and non-digits add no bit, so a list of only those gives the empty
    // set, as the empty text does.
    EXPECT_EQ(DaysOf("0;8;x"), 0);
    EXPECT_EQ(DaysOf(""), 0);
    // 1 is daily and 2 weekly; other numbers such as 5 and -1 count as once, and the tick table
    // below relies on 0 reading as once too.
    EXPECT_EQ(FrequencyOf(1), Frequency::Daily);
    EXPECT_EQ(FrequencyOf(2), Frequency::Weekly);
    EXPECT_EQ(FrequencyOf(5), Frequency::Once);
    EXPECT_EQ(FrequencyOf(-1), Frequency::Once);
}

// The result is the first date whose weekday is in the set, from today when includeToday is set
// and from tomorrow otherwise. For example, from Sunday with 1 and 7 and today excluded, that is
// Saturday, six days on.
TEST(ScheduleRules, NextWeeklyDate) {
    struct Case {
        const char* days;
        Date today;
        bool includeToday;
        Date expected;
    } cases[] = {
        {"2;4;6", kTue, true, kWed},         {"2;4;6", kSat, true, kMon.AddDays(7)},
        {"2;4;6", kMon, true, kMon},         {"2;4;6", kMon, false, kWed},
        {"2", kMon, false, kMon.AddDays(7)},  // today the only day, not included
        {"1;7", kSat, false, kSun},          {"1;7", kSun, false, kSun.AddDays(6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextWeeklyDate(DaysOf(c.days), c.includeToday, c.today), c.expected)
            << c.days << " from weekday " << c.today.Weekday() << " include " << c.includeToday;
}

// Once and daily fall on today unless their minute has passed, then on tomorrow; the current
// minute still counts as ahead. Weekly takes the next checked day and includes today only when its
// time is still to come. For example, Tuesday at 10:00 with only Tuesday checked moves 09:00 a
// week on.
TEST(ScheduleRules, DownDateOnSave) {
    struct Case {
        Frequency frequency;
        const char* days;
        TimeOfDay time;
        Date today;
        TimeOfDay now;
        Date expected;
    } cases[] = {
        {Frequency::Once, "", T(22, 0), kMon, T(22, 0), kMon},  // the current minute has not passed
        {Frequency::Once, "", T(21, 59), kMon, T(22, 0), kTue},
        {Frequency::Daily, "", T(22, 0), kMon, T(22, 0), kMon},
        {Frequency::Daily, "", T(21, 59), kMon, T(22, 0), kTue},
        {Frequency::Once, "2;4", T(21, 59), kMon, T(22, 0), kTue},  // a once list is ignored
        {Frequency::Weekly, "3", T(11, 0), kTue, T(10, 0), kTue},
        {Frequency::Weekly, "3", T(9, 0), kTue, T(10, 0), kTue.AddDays(7)},
        {Frequency::Weekly, "2;4", T(9, 0), kMon, T(10, 0), kWed},
        {Frequency::Weekly, "4", T(22, 0), kMon, T(23, 0), kWed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownDateOnSave(c.frequency, DaysOf(c.days), c.time, c.today, c.now), c.expected)
            << int(c.frequency) << " " << c.days << " at " << c.time.hour << ":" << c.time.minute;
}

// The correction at the service's start and the one at each tick, on one table: what is stored,
// when the service looks, and what it must make of it.
struct ReArmCase {
    const char* what;
    // The raw stored number, before FrequencyOf reads it.
    std::int32_t frequency;
    const char* days;
    Date downDate;
    TimeOfDay downTime;
    // The simulated clock when the correction runs.
    Date today;
    TimeOfDay now;
    Date expectedDate;
    // Set when a once schedule has passed and must be switched off; expectedDate is then ignored.
    bool expired;
};

// Compares only the expired flag when the case expects expiry. Otherwise downDateChanged must be
// set exactly when the new date differs from the stored one, so a date that stays put is never
// reported as changed.
void Check(const ReArm& r, const ReArmCase& c) {
    EXPECT_EQ(r.expired, c.expired) << c.what;
    if (c.expired) return;
    EXPECT_EQ(r.downDate, c.expectedDate) << c.what;
    EXPECT_EQ(r.downDateChanged, r.downDate != c.downDate) << c.what;
}

// At start, a daily date is recomputed from today whether it lies behind or ahead. A once schedule
// expires when its date and minute are past. A weekly date ahead is kept unless today is checked
// and its time is still to come. A past weekly date moves to the next checked day: Monday 07:00
// seen at 08:00 with only Monday checked moves a week.
TEST(ScheduleRules, ReArmOnStart) {
    const ReArmCase cases[] = {
        {"daily, three days back, before its time", 1, "", kMon.AddDays(-3), T(22, 0), kMon,
         T(8, 0), kMon, false},
        {"daily, three days back, after its time", 1, "", kMon.AddDays(-3), T(22, 0), kMon,
         T(23, 0), kTue, false},
        {"daily, a date ahead comes back to today", 1, "", kWed, T(22, 0), kMon, T(8, 0), kMon,
         false},
        {"once, yesterday", 0, "", kMon.AddDays(-1), T(23, 0), kMon, T(8, 0), {}, true},
        {"once, today ahead", 0, "", kMon, T(22, 0), kMon, T(21, 0), kMon, false},
        {"once, today in its minute", 0, "", kMon, T(22, 0), kMon, T(22, 0), kMon, false},
        {"once, today gone", 0, "", kMon, T(22, 0), kMon, T(22, 1), {}, true},
        {"once, tomorrow", 0, "", kTue, T(7, 0), kMon, T(22, 1), kTue, false},
        {"frequency 5 is once", 5, "2;4", kMon.AddDays(-1), T(23, 0), kMon, T(8, 0), {}, true},
        {"weekly, checked day before its time takes today", 2, "2;4", kWed, T(22, 0), kMon, T(8, 0),
         kMon, false},
        {"weekly, unchecked day keeps a date ahead", 2, "2;4", kWed, T(22, 0), kTue, T(8, 0), kWed,
         false},
        // Missed occurrences: a weekly date left in the past moves to the next due day.
        {"weekly, checked day after its time, date ahead kept", 2, "2;4", kWed, T(7, 0), kMon,
         T(8, 0), kWed, false},
        {"weekly, stale date, unchecked day", 2, "2;4", kMon.AddDays(-7), T(22, 0), kTue, T(8, 0),
         kWed, false},
        {"weekly, stale date across a week, checked day gone", 2, "2;4", kMon.AddDays(-14), T(7, 0),
         kMon, T(8, 0), kWed, false},
        {"weekly, today gone", 2, "2", kMon, T(7, 0), kMon, T(8, 0), kMon.AddDays(7), false},
    };
    for (const ReArmCase& c : cases) {
        ReArm r = ReArmOnStart(c.frequency, DaysOf(c.days), c.downDate, c.downTime, c.today, c.now);
        Check(r, c);
        // Only the stored 5 is reported as a frequency to rewrite; 0, 1 and 2 stay.
        EXPECT_EQ(r.frequencyChanged, c.frequency == 5) << c.what;
    }
}

// A daily date ahead is kept even past its minute. A past one moves to the next day whose minute
// is still to come: Monday 06:00 seen on Tuesday at 07:00 lands on Wednesday. A weekly date a week
// stale, seen on Thursday with Monday and Wednesday checked, goes to the next Monday.
TEST(ScheduleRules, CatchUpMissedAtATick) {
    const ReArmCase cases[] = {
        {"daily, slept through the night", 1, "", kMon, T(22, 0), kTue, T(7, 0), kTue, false},
        {"daily, slept through the night and its time", 1, "", kMon, T(6, 0), kTue, T(7, 0), kWed,
         false},
        {"daily, its minute gone today", 1, "", kMon, T(22, 0), kMon, T(22, 1), kTue, false},
        {"daily, in its minute", 1, "", kMon, T(22, 0), kMon, T(22, 0), kMon, false},
        {"daily, ahead", 1, "", kTue, T(22, 0), kMon, T(22, 1), kTue, false},
        {"weekly, off for a week", 2, "2;4", kMon.AddDays(-7), T(22, 0), kThu, T(9, 0),
         kMon.AddDays(7), false},
        {"weekly, missed today, next checked day", 2, "2;4", kMon, T(22, 0), kMon, T(23, 0), kWed,
         false},
        {"weekly, after an abort the next date stays", 2, "2;4", kWed, T(22, 0), kMon, T(22, 0),
         kWed, false},
        {"once, yesterday", 0, "", kMon.AddDays(-1), T(22, 0), kMon, T(8, 0), {}, true},
        {"once, its minute gone", 0, "", kMon, T(22, 0), kMon, T(22, 1), {}, true},
    };
    for (const ReArmCase& c : cases)
        Check(CatchUpMissed(FrequencyOf(c.frequency), DaysOf(c.days), c.downDate, c.downTime,
                            c.today, c.now),
              c);
}

// After an occurrence, daily moves one day, weekly moves to the next checked day strictly after
// it, and once has no next date.
TEST(ScheduleRules, DownDateAfterOccurrence) {
    EXPECT_EQ(DownDateAfterOccurrence(Frequency::Daily, 0, kMon), kTue);
    EXPECT_EQ(DownDateAfterOccurrence(Frequency::Weekly, DaysOf("1;7"), kSat), kSun);
    EXPECT_EQ(DownDateAfterOccurrence(Frequency::Weekly, DaysOf("1;7"), kSun), kSun.AddDays(6));
    EXPECT_EQ(DownDateAfterOccurrence(Frequency::Weekly, DaysOf("2"), kMon), kMon.AddDays(7));
    EXPECT_EQ(DownDateAfterOccurrence(Frequency::Once, DaysOf("2"), kMon), std::nullopt);
}

// Adds five minutes to the current time and sets the date only when that crosses midnight: 23:57
// on 31 December gives 00:02 on 1 January 2027.
TEST(ScheduleRules, PostponedTimeAndTheNextDay) {
    Postponement p = PostponedTime(kMon, T(10, 55));
    EXPECT_EQ(p.time, T(11, 0));
    EXPECT_EQ(p.date, std::nullopt);
    p = PostponedTime(kMon, T(22, 0));
    EXPECT_EQ(p.time, T(22, 5));
    p = PostponedTime(Date{2026, 12, 31}, T(23, 57));
    EXPECT_EQ(p.time, T(0, 2));
    EXPECT_EQ(p.date, (Date{2027, 1, 1}));

    // Wait late on a daily schedule, then the next day: the new minute is due on the new date,
    // not a missed one, and the tick before it changes nothing.
    p = PostponedTime(kMon, T(23, 58));
    ASSERT_TRUE(p.date);
    // Before the postponed minute and in it, the Tuesday date stays, so no change is reported.
    Check(CatchUpMissed(Frequency::Daily, 0, *p.date, p.time, kTue, T(0, 2)),
          {"before the postponed minute", 1, "", *p.date, p.time, kTue, T(0, 2), kTue, false});
    Check(CatchUpMissed(Frequency::Daily, 0, *p.date, p.time, kTue, T(0, 3)),
          {"in the postponed minute", 1, "", *p.date, p.time, kTue, T(0, 3), kTue, false});
}

// Milliseconds; zero or a negative value falls back to 30 seconds.
TEST(ScheduleRules, LeadTimeOfNothingIsThirtySeconds) {
    EXPECT_EQ(LeadTime(0), 30000);
    EXPECT_EQ(LeadTime(-5000), 30000);
    EXPECT_EQ(LeadTime(5000), 5000);
}

// ---- the stored texts, against the simulated user's conventions ----

using DateTexts = SimTest;

// Each form is written and then read back with kMon as today. One-letter fields are unpadded,
// two-letter fields padded, yy keeps two digits, and quoted text is copied as it stands.
TEST_F(DateTexts, WritesAndReadsDatesInTheShortDateForm) {
    struct Case {
        const char* form;
        Date date;
        const char* text;
    } cases[] = {
        {"M/d/yyyy", {2026, 1, 5}, "1/5/2026"},
        {"dd.MM.yyyy", {2026, 1, 5}, "05.01.2026"},
        {"yyyy-MM-dd", {2026, 12, 31}, "2026-12-31"},
        {"d/M/yy", {2026, 3, 4}, "4/3/26"},
        {"dd'de'MM'de'yyyy", {2026, 3, 4}, "04de03de2026"},
    };
    for (const Case& c : cases) {
        os.shortDateForm = c.form;
        EXPECT_EQ(ShortDateText(os, c.date), c.text) << c.form;
        EXPECT_EQ(ReadShortDate(os, c.text, kMon), c.date) << c.form;
    }
    os.shortDateForm = "M/d/yyyy";
    // A day that does not exist writes as an empty text.
    EXPECT_EQ(ShortDateText(os, {2026, 2, 30}), "") << "no such day";
}

// A two-digit year takes the century that puts it nearest today. In 2026, 30 reads 2030 and 99
// reads 1999 (27 back, not 73 ahead), while 76 is 50 either way and takes 2076. In 2095, 05 reads
// 2105. A four-digit year is read as written even under yy.
TEST_F(DateTexts, ATwoDigitYearTakesTheCenturyNearestToday) {
    struct Case {
        const char* text;
        Date today;
        std::optional<Date> expected;
    } cases[] = {
        {"1/2/30", kMon, Date{2030, 1, 2}},
        {"1/2/99", kMon, Date{1999, 1, 2}},
        {"1/2/76", kMon, Date{2076, 1, 2}},  // as near both ways: the later
        {"1/2/05", Date{2095, 6, 1}, Date{2105, 1, 2}},
        {"1/2/2030", kMon, Date{2030, 1, 2}},
        {"2/30/2026", kMon, std::nullopt},
        {"1/2", kMon, std::nullopt},
        {"1/2/3/4", kMon, std::nullopt},
        {"", kMon, std::nullopt},
        {"tomorrow", kMon, std::nullopt},
    };
    os.shortDateForm = "M/d/yy";
    for (const Case& c : cases) EXPECT_EQ(ReadShortDate(os, c.text, c.today), c.expected) << c.text;
    // ParseShortDate takes the form directly; a three-letter month field is refused.
    EXPECT_EQ(ParseShortDate("05-Jan-26", "dd-MMM-yy", kMon), std::nullopt)
        << "month names are not read";
}

// The text must equal today's date written in the current form, so extra zeros or an older form do
// not match.
TEST_F(DateTexts, TodayIsTheTextInTheCurrentForm) {
    os.shortDateForm = "M/d/yyyy";
    EXPECT_TRUE(IsToday(os, "1/5/2026", kMon));
    EXPECT_FALSE(IsToday(os, "01/05/2026", kMon)) << "another form is not today's text";
    EXPECT_FALSE(IsToday(os, "1/6/2026", kMon));
    os.shortDateForm = "dd.MM.yyyy";
    EXPECT_FALSE(IsToday(os, "1/5/2026", kMon));
    EXPECT_TRUE(IsToday(os, "05.01.2026", kMon));
}

// Reading accepts ':' as well as the given separator, a one-digit hour, and AM or PM after a space
// in either case. 12 AM is hour 0, 12 PM is noon, and an hour above 12 is kept with PM. Hour 24,
// minute 60, a missing space or separator, another suffix and three-digit hours are refused.
TEST(DownTimeTexts, BothFormsAndTheirMistakes) {
    EXPECT_EQ(DownTimeText(T(7, 5), ':'), "07:05");
    EXPECT_EQ(DownTimeText(T(22, 30), '.'), "22.30");
    EXPECT_EQ(DownTimeText12(10, 30, true, ':'), "10:30 PM");
    EXPECT_EQ(DownTimeText12(0, 10, false, ':'), "00:10 AM");

    struct Case {
        const char* text;
        std::optional<TimeOfDay> expected;
    } cases[] = {
        {"07:05", T(7, 5)},         {"22:30", T(22, 30)},     {"22.30", T(22, 30)},
        {"10:30 PM", T(22, 30)},    {"10:30 pm", T(22, 30)},  {"12:10 AM", T(0, 10)},
        {"00:10 AM", T(0, 10)},     {"12:10 PM", T(12, 10)},  {"22:30 PM", T(22, 30)},
        {"7:05", T(7, 5)},          {"23:59", T(23, 59)},     {"10:60", std::nullopt},
        {"10:61", std::nullopt},    {"24:00", std::nullopt},  {"10:30PM", std::nullopt},
        {"10:30 XM", std::nullopt}, {"1030", std::nullopt},   {"", std::nullopt},
        {"10:", std::nullopt},      {"100:30", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDownTime(c.text, '.'), c.expected) << c.text;
}

// The record holds action, frequency, day list, date text and time text. Any part that does not
// read turns the whole schedule off: action -1 or 13, a bare year, hour 25, an empty time, or
// weekly without a day from 1 to 7.
TEST_F(DateTexts, AnUnusableStoredScheduleIsOff) {
    os.shortDateForm = "M/d/yyyy";
    const StoredSchedule good{0, 2, "2;4", "1/5/2026", "22:00"};
    auto values = UsableSchedule(os, good, kMon);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->frequency, Frequency::Weekly);
    EXPECT_EQ(values->downDate, kMon);
    EXPECT_EQ(values->downTime, T(22, 0));

    struct Case {
        const char* what;
        StoredSchedule stored;
    } cases[] = {
        {"no action", {-1, 0, "", "1/5/2026", "22:00"}},
        {"action 13", {13, 0, "", "1/5/2026", "22:00"}},
        {"date that does not read", {0, 0, "", "2026", "22:00"}},
        {"time that does not read", {0, 0, "", "1/5/2026", "25:00"}},
        {"absent time", {0, 1, "", "1/5/2026", ""}},
        {"weekly without a day", {0, 2, "", "1/5/2026", "22:00"}},
        {"weekly without a valid day", {0, 2, "9;0", "1/5/2026", "22:00"}},
    };
    for (const Case& c : cases) EXPECT_FALSE(UsableSchedule(os, c.stored, kMon)) << c.what;
    // Action 12 and a 12-hour time pass; only weekly needs days.
    EXPECT_TRUE(UsableSchedule(os, {12, 1, "", "1/5/2026", "10:30 PM"}, kMon))
        << "a daily schedule needs no day";
}

}  // namespace
}  // namespace test
}  // namespace nf
