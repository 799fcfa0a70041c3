/*
 * Checks Timer and OneShot against the simulated clock of SimTest. Each test arms timers, moves
 * simulated time with os.Advance and compares what the onTick handlers recorded, the clock calls
 * in os.calls, and os.timerCount(), the number of timers the clock still holds. Expected tick
 * times are the moment a timer was armed plus whole intervals. The last tests cover the wrapping
 * tick count and calendar arithmetic of the simulated local time.
 */
#include "app/timer.h"

#include <cstdio>
#include <optional>

#include "fixture.h"

namespace nf::test {
namespace {

using TimerTest = SimTest;
using Ticks = std::vector<std::uint32_t>;

// The clock starts at 0 here. After Advance(1000) it is at 1000, so enabling with an interval of
// 100 and advancing 350 to 1350 yields ticks at 1100, 1200 and 1300, and none at 1000 itself.
TEST_F(TimerTest, TicksOncePerIntervalOnlyWhileEnabled) {
    Timer timer(os);
    Ticks ticks;
    timer.onTick = [&] { ticks.push_back(os.GetTickCount()); };
    timer.SetInterval(100);
    os.Advance(1000);
    EXPECT_TRUE(ticks.empty()) << "a timer is made disabled";

    timer.SetEnabled(true);
    os.Advance(350);
    EXPECT_EQ(ticks, (Ticks{1100, 1200, 1300}));
    timer.SetEnabled(false);
    os.Advance(1000);
    EXPECT_EQ(ticks.size(), 3u);
    // Disabling has to return the timer to the clock, not merely silence the handler.
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(TimerTest, AnIntervalOfZeroStopsIt) {
    Timer timer(os);
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    // Enabled while its interval was never set, the timer gets no ticks and does not report
    // Running.
    timer.SetEnabled(true);
    os.Advance(1000);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(timer.Running());
    timer.SetInterval(50);
    os.Advance(100);
    EXPECT_EQ(ticks, 2);
    // An interval of 0 kills the clock's timer, yet Enabled stays true, so a later nonzero
    // interval would start it again.
    timer.SetInterval(0);
    os.Advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(TimerTest, ANewIntervalStartsTheCountAgain) {
    Timer timer(os);
    Ticks ticks;
    timer.onTick = [&] { ticks.push_back(os.GetTickCount()); };
    timer.SetInterval(100);
    timer.SetEnabled(true);
    // Armed at 0 with 100, then re-armed at 80, it is next due at 180. At 160 nothing has run. At
    // 180 it ticks, and the interval of 30 set there gives 210 and 240.
    os.Advance(80);
    timer.SetInterval(100);  // the same interval still restarts the count
    os.Advance(80);
    EXPECT_TRUE(ticks.empty());
    os.Advance(20);
    timer.SetInterval(30);
    os.Advance(60);
    EXPECT_EQ(ticks, (Ticks{180, 210, 240}));
}

// With an interval of 10, 1000 ms would give 100 ticks, so a count of 3 shows that disabling from
// inside the tick takes effect at once.
TEST_F(TimerTest, DisabledInsideItsOwnTickItStops) {
    Timer timer(os);
    int ticks = 0;
    timer.onTick = [&] {
        if (++ticks == 3) timer.SetEnabled(false);
    };
    timer.SetInterval(10);
    timer.SetEnabled(true);
    os.Advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(TimerTest, TimersRunInTheOrderOfTheirTimesAndATickCanStopAnother) {
    Timer fast(os), slow(os), late(os);
    std::vector<std::string> order;
    auto record = [&](const char* name) {
        return [&, name] { order.push_back(name + std::to_string(os.GetTickCount())); };
    };
    fast.onTick = record("fast@");
    slow.onTick = record("slow@");
    late.onTick = record("late@");
    for (Timer* timer : {&fast, &slow, &late}) timer->SetEnabled(true);
    // Intervals are set after enabling: fast is due at 30, 60 and 90, slow at 50 and 100, and late
    // at 100.
    fast.SetInterval(30);
    slow.SetInterval(50);
    late.SetInterval(100);
    os.Advance(100);
    // At 100 the slow timer, set before the late one, runs first.
    EXPECT_EQ(order, (std::vector<std::string>{"fast@30", "slow@50", "fast@60", "fast@90",
                                               "slow@100", "late@100"}));

    // A tick that stops a timer due at the same moment: that one does not run.
    order.clear();
    // From 100 to 200 the new slow handler records nothing. Its tick at 150 disables late before
    // late's 200, so only fast's 120, 150 and 180 remain.
    slow.onTick = [&] { late.SetEnabled(false); };
    os.Advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"fast@120", "fast@150", "fast@180"}));
}

TEST_F(TimerTest, AWindowTimerKeepsItsIdAndTimersOfNoWindowGetTheSystems) {
    // ofWindow passes window 0x500 and id 7. The other two pass 0x0 and 0 and use the id the clock
    // returns, here 1 for first. A new interval re-arms with that id; re-enabling asks for a fresh
    // one with 0.
    Timer ofWindow(os, 0x500, 7), first(os), second(os);
    for (Timer* timer : {&ofWindow, &first, &second}) {
        timer->SetInterval(100);
        timer->SetEnabled(true);
    }
    first.SetInterval(200);  // resets its own timer, adds none
    first.SetEnabled(false);
    first.SetEnabled(true);  // a new timer: the old id may belong to another by now
    ofWindow.SetEnabled(false);
    EXPECT_EQ(os.calls, (std::vector<std::string>{"SetTimer(0x500,7,100)", "SetTimer(0x0,0,100)",
                                                  "SetTimer(0x0,0,100)", "SetTimer(0x0,1,200)",
                                                  "KillTimer(0x0,1)", "SetTimer(0x0,0,200)",
                                                  "KillTimer(0x500,7)"}));
    // Left are second and the re-armed first; ofWindow was killed.
    EXPECT_EQ(os.timerCount(), 2u);
}

TEST_F(TimerTest, ADestroyedTimerRunsNoMore) {
    int ticks = 0;
    {
        Timer timer(os);
        timer.onTick = [&] { ++ticks; };
        timer.SetInterval(10);
        timer.SetEnabled(true);
    }
    EXPECT_EQ(os.timerCount(), 0u);
    // Held in an optional, the timer can be destroyed from inside its own tick. Only one tick is
    // counted, and nothing stays registered.
    std::optional<Timer> timer;
    timer.emplace(os);
    timer->onTick = [&] {
        ++ticks;
        timer.reset();  // destroyed by its own tick
    };
    timer->SetInterval(10);
    timer->SetEnabled(true);
    os.Advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(TimerTest, ARefusedTimerIsNotRunning) {
    // As SetTimer does for a window that is gone.
    class RefusingClock : public ClockApi {
    public:
        // Returning 0 means the clock granted no timer.
        std::uintptr_t SetTimer(Handle, std::uintptr_t, std::uint32_t, TimerSink&) override {
            return 0;
        }
        bool KillTimer(Handle, std::uintptr_t) override {
            ++kills;
            return false;
        }
        std::uint32_t GetTickCount() override { return 0; }
        void GetLocalTime(LocalTime&) override {}
        int kills = 0;
    } refusing;
    {
        Timer timer(refusing);
        timer.SetInterval(10);
        timer.SetEnabled(true);
        EXPECT_TRUE(timer.Enabled());
        EXPECT_FALSE(timer.Running());
        OneShot shot(refusing);
        shot.Start(10, [] {});
        EXPECT_FALSE(shot.Pending());
    }
    // Since no id was ever granted, neither destructor calls KillTimer.
    EXPECT_EQ(refusing.kills, 0) << "nothing to kill";
}

TEST_F(TimerTest, AOneShotRunsOnce) {
    OneShot shot(os);
    int runs = 0;
    shot.Start(200, [&] { ++runs; });
    EXPECT_TRUE(shot.Pending());
    // Due at exactly 200: nothing at 199, one run at 200, and none afterwards.
    os.Advance(199);
    EXPECT_EQ(runs, 0);
    os.Advance(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(shot.Pending());
    os.Advance(10000);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(TimerTest, AOneShotStartedAgainMovesOnAndACancelledOneNeverRuns) {
    OneShot shot(os);
    std::string ran;
    shot.Start(100, [&] { ran += "first"; });
    os.Advance(60);
    // Restarting at 60 drops the first callback and counts afresh, so the second runs at 60 + 100
    // = 160.
    shot.Start(100, [&] { ran += "second@" + std::to_string(os.GetTickCount()); });
    os.Advance(1000);
    EXPECT_EQ(ran, "second@160");

    ran.clear();
    shot.Start(50, [&] { ran += "cancelled"; });
    shot.Cancel();
    EXPECT_FALSE(shot.Pending());
    os.Advance(1000);
    EXPECT_EQ(ran, "");
}

TEST_F(TimerTest, AOneShotCanStartItselfAgainFromItsHandler) {
    OneShot shot(os);
    Ticks runs;
    std::function<void()> again = [&] {
        runs.push_back(os.GetTickCount());
        // The handler re-arms the same OneShot from within its own run, giving 100, 200 and 300,
        // and it stops once three runs are recorded.
        if (runs.size() < 3) shot.Start(100, [&again] { again(); });
    };
    shot.Start(100, [&again] { again(); });
    os.Advance(1000);
    EXPECT_EQ(runs, (Ticks{100, 200, 300}));
}

TEST_F(TimerTest, TheTickCountWrapsAndElapsedTimeBySubtractionDoesNot) {
    // Armed at 0xFFFFFF00 with 0x200, ticks fall at 0x100 and 0x300 after wrapping. Unsigned
    // subtraction from start still gives 0x200 and 0x400.
    os.tickCount = 0xFFFFFF00u;
    const std::uint32_t start = os.GetTickCount();
    Timer timer(os);
    Ticks elapsed;
    timer.onTick = [&] { elapsed.push_back(os.GetTickCount() - start); };
    timer.SetInterval(0x200);
    timer.SetEnabled(true);
    os.Advance(0x400);
    EXPECT_EQ(os.GetTickCount(), 0x300u);
    EXPECT_EQ(elapsed, (Ticks{0x200, 0x400}));
}

// Formats every field into one string so a failure shows the whole date. snprintf cuts the text at
// 47 characters.
std::string Text(const LocalTime& t) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d day %d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second, t.milliseconds, t.dayOfWeek);
    return text;
}

TEST_F(TimerTest, TheLocalTimeMovesWithTheClockAcrossDaysMonthsAndYears) {
    LocalTime now;
    os.GetLocalTime(now);
    EXPECT_EQ(Text(now), "2026-01-05 09:00:00.000 day 1");

    struct Case {
        LocalTime from;
        std::uint32_t milliseconds;
        std::string expected;
    };
    using sim::SimPlatform;
    // Each case sets os.localTime, then advances. For example, 23:59:59 plus 1500 ms is
    // 00:00:00.500 of the next year. The last step of 0xFFFFFFFF ms, 49 days 17:02:47.295, takes
    // 31 March 10:30 to 20 May 03:32:47.295.
    const Case cases[] = {
        {SimPlatform::LocalTimeOf(2026, 12, 31, 23, 59, 59), 1500, "2027-01-01 00:00:00.500 day 5"},
        {SimPlatform::LocalTimeOf(2028, 2, 28, 23, 59, 0), 60000, "2028-02-29 00:00:00.000 day 2"},
        {SimPlatform::LocalTimeOf(2100, 2, 28, 12, 0, 0), 86400000,
         "2100-03-01 12:00:00.000 day 1"},  // a century is no leap year
        {SimPlatform::LocalTimeOf(2026, 3, 31, 10, 30, 0), 0xFFFFFFFFu,
         "2026-05-20 03:32:47.295 day 3"},  // the longest step, as long as the tick count's round
    };
    for (const Case& c : cases) {
        os.localTime = c.from;
        os.Advance(c.milliseconds);
        os.GetLocalTime(now);
        EXPECT_EQ(Text(now), c.expected) << "from " << Text(c.from);
    }
}

}  // namespace
}  // namespace nf::test
