/*
 * Tests TimedService, which reads a stored schedule (action, frequency, date, time, weekdays and
 * notice lead) and arms a timer. In the scheduled minute it asks for a notice through a hook, then
 * performs, postpones or skips the action by the answer, and writes the next date or time back to
 * storage. The fixture's notice hook records each request and the call count at that moment, runs
 * duringNotice if set, and returns queued answers. The tray hook records each armed state. At sets
 * the local clock, and os.Advance moves time so the service's timer ticks.
 */
#include "schedule/timed_service.h"

#include <deque>

#include "fixture.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

// Armed schedules on the simulated Monday 2026-01-05, in the simulation's "M/d/yyyy" form.
class TimedServiceTest : public SimTest {
protected:
    void SetUp() override { ctx.state.IsNT = true; }

    // Writes a complete enabled schedule with a 15000 ms notice lead. By the tests' use, frequency
    // 0 runs once, 1 daily and 2 weekly on the onDays list.
    void Store(int action, int frequency, const std::string& date, const std::string& time,
               const std::string& onDays = "") {
        WriteFlag(os, sv::TimedActionEnabled, true);
        WriteNumber(os, sv::TimedAction, action);
        WriteText(os, sv::TimedActionName, "ShutDown");
        WriteNumber(os, sv::Frequency, frequency);
        WriteText(os, sv::OnDays, onDays);
        WriteText(os, sv::DownDate, date);
        WriteText(os, sv::DownTime, time);
        WriteNumber(os, sv::NotifyTime, 15000);
    }
    void At(int day, int hour, int minute, int second) {
        os.localTime = sim::SimPlatform::LocalTimeOf(2026, 1, day, hour, minute, second);
    }
    // Counts ExitWindowsEx calls in the log, the sign that a non-forced action was carried out.
    int Performed() { return int(CallsStartingWith("ExitWindowsEx").size()); }
    std::string Stored(const StoredValue& value) { return ReadText(os, value); }

    // Notices are on by default; tests turn them off or set UsePassword before starting the
    // service.
    ResidentSettings settings = [] {
        ResidentSettings s;
        s.ShowNotification = true;
        return s;
    }();
    std::deque<int> answers;
    std::vector<TimedNoticeRequest> notices;
    std::vector<std::size_t> noticeAtCall;  // how many calls were made when each notice came
    std::vector<bool> trayPictures;
    std::function<void()> duringNotice;  // what the notice's modal loop dispatches
    TimedService service{
        ctx, settings,
        TimedServiceHooks{[this](const TimedNoticeRequest& r) {
                              notices.push_back(r);
                              noticeAtCall.push_back(os.calls.size());
                              if (duringNotice) duringNotice();
                              // An empty queue answers Do it, so tests queue only the answers that
                              // differ.
                              int a = answers.empty() ? kNoticeDoIt : answers.front();
                              if (!answers.empty()) answers.pop_front();
                              return a;
                          },
                          [this](bool armed) { trayPictures.push_back(armed); }, nullptr}};
};

// Armed at 21:59:45, a daily 22:00 schedule gives no notice at 21:59:55 and one at 22:00:05, with
// Abort in the style and the stored lead. After Do it, the stored date moves one day on, the rest
// of the minute brings no repeat, and the timer keeps running.
TEST_F(TimedServiceTest, FiresOnceInItsMinuteAndMovesADailyScheduleOn) {
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 45);
    service.StartTimedCervice();
    EXPECT_TRUE(service.TimedArmed());
    EXPECT_EQ(trayPictures, (std::vector<bool>{true}));
    os.Advance(10000);  // 21:59:55
    EXPECT_TRUE(notices.empty());
    os.Advance(10000);  // 22:00:05
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].style, kNoticeStyleWithAbort);
    EXPECT_EQ(notices[0].leadTime, 15000);
    EXPECT_EQ(notices[0].actionName, "ShutDown");
    EXPECT_EQ(Performed(), 1);
    EXPECT_EQ(Stored(sv::DownDate), "1/6/2026");
    os.Advance(50000);  // the rest of the minute
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(service.tmrTimed.Enabled()) << "the schedule runs on after a performed occurrence";
    EXPECT_TRUE(service.TimedArmed());
    At(6, 21, 59, 55);
    os.Advance(10000);
    EXPECT_EQ(Performed(), 2) << "and fires again the next day";
}

// Wait stores a time five minutes later without performing. At 22:05 a second notice comes and Do
// it performs; afterwards the stored time is back at 22:00 and the date moves to the next day.
TEST_F(TimedServiceTest, WaitPostponesAndTheOriginalTimeComesBack) {
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 55);
    answers = {kNoticeWait, kNoticeDoIt};
    service.StartTimedCervice();
    os.Advance(10000);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(Stored(sv::DownTime), "22:05");
    EXPECT_EQ(Performed(), 0);
    os.Advance(4 * 60000);  // 22:04:05
    EXPECT_EQ(notices.size(), 1u);
    os.Advance(60000);  // 22:05:05
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(Performed(), 1);
    EXPECT_EQ(Stored(sv::DownTime), "22:00") << "a Wait does not shift the schedule for good";
    EXPECT_EQ(Stored(sv::DownDate), "1/6/2026");
}

// Time advanced inside the hook passes more ticks while the notice is open. The service must
// ignore them, so there is still one notice and one action.
TEST_F(TimedServiceTest, TicksWhileTheNoticeIsOpenDoNothing) {
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 55);
    duringNotice = [this] { os.Advance(30000); };  // the countdown dispatches timer messages
    service.StartTimedCervice();
    os.Advance(10000);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(Performed(), 1);
}

// A Wait at 23:58 gives 00:03, which crosses midnight, so the date moves on as well. Once
// performed, a one-off schedule disarms and clears the enabled flag.
TEST_F(TimedServiceTest, WaitLateInTheDayMovesTheDate) {
    Store(0, 0, "1/5/2026", "23:58");
    At(5, 23, 57, 55);
    answers = {kNoticeWait};
    service.StartTimedCervice();
    os.Advance(10000);
    EXPECT_EQ(Stored(sv::DownTime), "00:03");
    EXPECT_EQ(Stored(sv::DownDate), "1/6/2026");
    os.Advance(5 * 60000);  // 00:03:05 the next day
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(Performed(), 1);
    EXPECT_FALSE(service.TimedArmed()) << "a once-schedule is spent";
    EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 0);
}

// Abort skips a daily occurrence to the next day and stays armed, but on a one-off schedule it
// disarms and clears the enabled flag. The service is stopped before the schedule is rewritten and
// started again.
TEST_F(TimedServiceTest, AbortSkipsTheOccurrence) {
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 55);
    answers = {kNoticeAbort};
    service.StartTimedCervice();
    os.Advance(60000);
    EXPECT_EQ(notices.size(), 1u) << "no second notice in the aborted minute";
    EXPECT_EQ(Performed(), 0);
    EXPECT_EQ(Stored(sv::DownDate), "1/6/2026");
    EXPECT_TRUE(service.TimedArmed());
    EXPECT_TRUE(service.tmrTimed.Enabled());

    At(6, 21, 59, 55);
    service.StopTimedService();
    Store(0, 0, "1/6/2026", "22:00");
    service.StartTimedCervice();
    answers = {kNoticeAbort};
    os.Advance(10000);
    EXPECT_EQ(Performed(), 0);
    EXPECT_FALSE(service.TimedArmed());
    EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 0);
}

// Without Abort in the style, an Abort answer is handled as Wait: the time becomes 22:05 and the
// date is unchanged.
TEST_F(TimedServiceTest, WithoutAbortAnyOtherAnswerIsWait) {
    settings.UsePassword = true;
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 55);
    answers = {kNoticeAbort};  // Esc or closing the box
    service.StartTimedCervice();
    os.Advance(10000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].style, kNoticeStyleWithoutAbort);
    EXPECT_EQ(Stored(sv::DownTime), "22:05");
    EXPECT_EQ(Stored(sv::DownDate), "1/5/2026");
}

// The forced request must come only after the second notice is answered with Do it.
// noticeAtCall[1] is the log length when that notice came, so no earlier call may be the request.
TEST_F(TimedServiceTest, TheLocalForcedRequestComesOnlyAfterDoIt) {
    Store(8, 1, "1/5/2026", "22:00");  // Force Restart
    At(5, 21, 59, 55);
    answers = {kNoticeWait, kNoticeDoIt};
    service.StartTimedCervice();
    os.Advance(10000);
    EXPECT_TRUE(CallsStartingWith("InitiateSystemShutdown").empty()) << "Wait must stop it";
    os.Advance(5 * 60000);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(CallsStartingWith("InitiateSystemShutdown"),
              (std::vector<std::string>{"InitiateSystemShutdown(null,\"\",0,1,1)"}));
    bool requestBeforeNotice = false;
    for (std::size_t i = 0; i < noticeAtCall[1]; ++i)
        requestBeforeNotice |= os.calls[i].rfind("InitiateSystemShutdown", 0) == 0;
    EXPECT_FALSE(requestBeforeNotice);
}

// Without notices the action runs directly, once in its minute. With notices back on, a stored
// lead of 0 is sent as 30000 ms.
TEST_F(TimedServiceTest, WithoutNoticeTheActionRunsOnceAndAShortLeadTimeIsThirtySeconds) {
    settings.ShowNotification = false;
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 59, 55);
    service.StartTimedCervice();
    os.Advance(60000);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(Performed(), 1);

    settings.ShowNotification = true;
    Store(0, 1, "1/5/2026", "22:02");
    WriteNumber(os, sv::NotifyTime, 0);
    service.StartTimedCervice();
    os.Advance(2 * 60000);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].leadTime, 30000);
}

// Occurrences whose minute went by unseen are skipped, not performed late. A daily date moves to
// the next due day, a weekly one moves to the next listed weekday, and a one-off already in the
// past at start disarms.
TEST_F(TimedServiceTest, MissedOccurrencesAreSkipped) {
    // A daily schedule armed overnight while the machine slept through its minute.
    Store(0, 1, "1/5/2026", "22:00");
    At(5, 21, 0, 0);
    service.StartTimedCervice();
    At(6, 7, 0, 0);
    os.Advance(10000);
    EXPECT_EQ(Performed(), 0);
    EXPECT_EQ(Stored(sv::DownDate), "1/6/2026");
    EXPECT_TRUE(service.TimedArmed());

    // A weekly one (Mondays) off for a week and started on a Thursday.
    Store(0, 2, "12/29/2025", "22:00", "2");
    At(8, 9, 0, 0);
    service.StartTimedCervice();
    EXPECT_EQ(Stored(sv::DownDate), "1/12/2026");

    // A once-schedule gone by at start, and one whose minute passes while the program is busy.
    Store(0, 0, "1/7/2026", "22:00");
    service.StartTimedCervice();
    EXPECT_FALSE(service.TimedArmed());
    EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 0);
    Store(0, 0, "1/8/2026", "22:00");
    At(8, 21, 0, 0);
    service.StartTimedCervice();
    EXPECT_TRUE(service.TimedArmed());
    // The clock jumps past 22:00 before a tick, so the one-off minute is never seen; the schedule
    // disarms without performing.
    At(8, 22, 1, 0);
    os.Advance(10000);
    EXPECT_FALSE(service.TimedArmed());
    EXPECT_EQ(Performed(), 0);
}

// Each tuple breaks one part: action 13, a date without month and day, minute 60, or a weekly
// schedule with no days. Each of these leaves the schedule unarmed with the enabled flag cleared,
// and no timer remains.
TEST_F(TimedServiceTest, AnUnusableScheduleIsOff) {
    for (auto [action, date, time, days] :
         {std::tuple{13, "1/5/2026", "22:00", "2"}, std::tuple{0, "2026", "22:00", "2"},
          std::tuple{0, "1/5/2026", "22:60", "2"}, std::tuple{0, "1/5/2026", "22:00", ""}}) {
        Store(action, 2, date, time, days);
        service.StartTimedCervice();
        EXPECT_FALSE(service.TimedArmed()) << action << " " << date << " " << time << " " << days;
        EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 0);
    }
    EXPECT_EQ(os.timerCount(), 0u);
}

}  // namespace
}  // namespace nf::test
