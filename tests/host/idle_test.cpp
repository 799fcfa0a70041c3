/*
 * Runs the idle monitor against the simulated platform's clock, cursor and key state, and reads
 * the recorded API calls to see when and how the idle action ran. Each test first calls On, which
 * sets the Windows version and the resident settings and applies them to the monitor. It then
 * moves the clock with At, which makes the monitor's timer tick. By the tests' own timings, the
 * first tick comes 100 ms after the start and the next ones follow at the current poll interval.
 * The last test builds the main form instead and drives the same timer through the registry and
 * the options page.
 */
#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "fixture.h"
#include "idle/idle_monitor.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;
// The exact call expected when the log-off action fires. Comparing the whole string checks both of
// its arguments.
const std::string kLogOffCall = "ExitWindowsEx(0x0,0xFFFFFFFF)";

class IdleTest : public SimTest {
protected:
    // Is9x and IsNT are taken from the simulated version so the context agrees with what the
    // platform reports. Apply is called last, so the monitor reads the settings only after all
    // three have been written.
    void On(int action, std::int32_t seconds, WinVersion version = WinVersion::WinXP) {
        os.SetVersion(version);
        ctx.state.Is9x = os.Is9xFamily();
        ctx.state.IsNT = !ctx.state.Is9x;
        settings.UseActivity = true;
        settings.ActionActivity = action;
        settings.ActivityTime = seconds;
        monitor.Apply();
    }
    // Counts only the calls that match the prefix, so the unrelated calls the simulation records
    // do not matter.
    std::size_t Count(const std::string& prefix) const { return CallsStartingWith(prefix).size(); }
    // Advances the clock to the given time since the monitor started.
    void At(std::uint32_t ms) { os.Advance(ms - os.tickCount); }

    // Declared before monitor, which keeps a reference to it, so the settings object is built
    // before the monitor and outlives it.
    ResidentSettings settings;
    IdleMonitor monitor{ctx, settings};
};

// With 60 s, the ticks come at 100, 1100, …, 59100 ms, so the 60th tick fires the action at
// exactly 59100. After it fires, IdleTicks goes back to 0 and a second period of 60 ticks ends at
// 119100.
TEST_F(IdleTest, FiresOnTheIdleTimeTickAndAgainAfterAnotherPeriod) {
    On(kLogOff, 60);
    // The first tick comes at 100 ms, the 59 others a second apart.
    At(100);
    EXPECT_EQ(monitor.tmrActivity.Interval(), kActivityPollIdle);
    At(59099);
    EXPECT_EQ(Count("ExitWindowsEx"), 0u);
    At(59100);
    EXPECT_EQ(CallsStartingWith("ExitWindowsEx"), std::vector<std::string>{kLogOffCall});
    EXPECT_EQ(monitor.IdleTicks, 0);
    At(119099);
    EXPECT_EQ(Count("ExitWindowsEx"), 1u);
    At(119100);
    EXPECT_EQ(Count("ExitWindowsEx"), 2u);
}

// At 30100 the ticks at 100 through 30100 make 31. The tick at 31100 sees the cursor moved, resets
// the count and keeps the idle poll. The action then needs 60 more ticks, which end at 31100 +
// 60000 = 91100.
TEST_F(IdleTest, APointerMoveOfOnePixelStartsTheCountAgainWithoutChangingThePoll) {
    On(kLogOff, 60);
    At(30100);
    ASSERT_EQ(monitor.IdleTicks, 31);
    os.cursor.y += 1;
    At(31100);
    EXPECT_EQ(monitor.IdleTicks, 0);
    EXPECT_EQ(monitor.tmrActivity.Interval(), kActivityPollIdle);
    EXPECT_EQ(monitor.LastCursorPos, os.cursor);
    At(91099);
    EXPECT_EQ(Count("ExitWindowsEx"), 0u);
    At(91100);
    EXPECT_EQ(Count("ExitWindowsEx"), 1u);
}

// A click recorded in keysPressedSince resets the count and switches to the busy poll. A key held
// in keysDown keeps it busy.
TEST_F(IdleTest, AKeyOrClickResetsAndHeldDownKeepsPollingFast) {
    On(kLogOff, 60);
    At(40100);
    os.keysPressedSince.insert(1);  // the left button, clicked between two ticks
    At(41100);
    EXPECT_EQ(monitor.IdleTicks, 0);
    EXPECT_EQ(monitor.tmrActivity.Interval(), kActivityPollBusy);
    os.keysDown.insert(0x41);
    At(51100);
    EXPECT_EQ(monitor.IdleTicks, 0);
    EXPECT_EQ(monitor.tmrActivity.Interval(), kActivityPollBusy);
    os.keysDown.clear();
    // Released: the first idle tick 100 ms later, the action 60 s after it.
    At(51200);
    EXPECT_EQ(monitor.tmrActivity.Interval(), kActivityPollIdle);
    At(110199);
    EXPECT_EQ(Count("ExitWindowsEx"), 0u);
    At(110200);
    EXPECT_EQ(Count("ExitWindowsEx"), 1u);
}

// With no key down, all 255 codes are queried and the result is empty. With codes 0x10 and 0x41
// down, the scan stops after 16 queries and returns the first pressed code, written in decimal as
// "16".
TEST_F(IdleTest, KeyScanStopsAtTheFirstPressedCode) {
    EXPECT_EQ(AnyKeyPressed(os), "");
    EXPECT_EQ(os.keyQueries, 255);
    os.keysDown = {0x10, 0x41};
    os.keyQueries = 0;
    EXPECT_EQ(AnyKeyPressed(os), "16");
    EXPECT_EQ(os.keyQueries, 16);
}

// Both bad values fire at 100 + 59000 ms after On, the same as a setting of 60. Each pass keeps
// the clock running, so times are taken from os.tickCount, and the calls and the count are cleared
// first.
TEST_F(IdleTest, AnIdleTimeOfZeroOrLessCountsAsOneMinute) {
    for (std::int32_t damaged : {0, -5}) {
        os.calls.clear();
        monitor.IdleTicks = 0;
        On(kLogOff, damaged);
        At(os.tickCount + 100 + 58000);
        EXPECT_EQ(Count("ExitWindowsEx"), 0u) << damaged;
        At(os.tickCount + 1000);
        EXPECT_EQ(Count("ExitWindowsEx"), 1u) << damaged;
    }
}

TEST_F(IdleTest, ForcedShutDownAndRestartGoToTheLocalRequestOnNTOnly) {
    struct Case {
        int action;
        WinVersion version;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kForceRestart, WinVersion::WinXP, {"InitiateSystemShutdown(null,\"\",0,1,1)"}},
        {kForceShutDown, WinVersion::NT4, {"InitiateSystemShutdown(null,\"\",0,1,0)"}},
        {kForceRestart,
         WinVersion::Win98,
         {"ExitWindowsEx(" + sim::Hex(kActions[kForceRestart].exitFlags) + ",0xFFFFFFFF)"}},
        {kForcePowerOff, WinVersion::WinXP, {"ExitWindowsEx(0xC,0xFFFFFFFF)"}},
    };
    // Each case rearms the monitor on the same fixture, with the calls cleared and the count
    // reset.
    for (const Case& c : cases) {
        os.calls.clear();
        monitor.IdleTicks = 0;
        On(c.action, 60, c.version);
        At(os.tickCount + 59100);
        // Both kinds of call are put into one list, so a case that makes the wrong call, both
        // calls or none fails the comparison.
        std::vector<std::string> made = CallsStartingWith("InitiateSystemShutdown");
        for (const std::string& call : CallsStartingWith("ExitWindowsEx")) made.push_back(call);
        EXPECT_EQ(made, c.expected) << c.action;
    }
}

// The hooks stand in for the schedule. Pausing it also marks it as stopped, so the second lock
// finds no schedule running.
TEST_F(IdleTest, LockOn9xPausesAnArmedScheduleAndStops) {
    bool scheduleRunning = true;
    int pauses = 0;
    monitor.hooks.scheduleRunning = [&] { return scheduleRunning; };
    monitor.hooks.pauseSchedule = [&] {
        ++pauses;
        scheduleRunning = false;
    };
    On(kLockWorkstation, 60, WinVersion::Win98);
    At(59100);
    EXPECT_EQ(lockScreen.shown, 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(monitor.tmrActivity.Enabled());
    At(200000);
    EXPECT_EQ(lockScreen.shown, 1) << "no count while paused";
    // The lock closed: the monitor counts again.
    monitor.Resume();
    // Counting starts again at Resume, so the next lock comes 100 + 59000 ms later. This time no
    // schedule is running, the timer stays enabled, and on 9x LockWorkStation is never called.
    At(200000 + 100 + 59000);
    EXPECT_EQ(lockScreen.shown, 2);
    EXPECT_EQ(pauses, 1) << "the schedule was no longer running";
    EXPECT_TRUE(monitor.tmrActivity.Enabled());
    EXPECT_EQ(Count("LockWorkStation"), 0u);
}

// The install marker and the three option values are written to the registry, so Form_Load finds
// the activity option on.
TEST_F(IdleTest, StartsWithTheProgramAndFollowsTheOptions) {
    const std::string options(kOptionsKey);
    os.SetString(kHkeyLocalMachine, std::string(kUninstallKey), "Contact",
                 std::string(kInstallMarker));
    for (auto [name, value] :
         {std::pair{"UseActivity", 1}, {"ActionActivity", 4}, {"ActivityTime", 120}})
        os.SetDword(kHkeyLocalMachine, options, name, std::uint32_t(value));
    frmShutDown form(ctx);
    // Once loaded, the timer runs at the busy interval. Turning the option off through the options
    // page stops the timer, and no action follows even after 200 s. Turning it back on restarts
    // the timer at the busy interval.
    form.Form_Load(0x10052, 0x2001, 0x3001);
    EXPECT_TRUE(form.activity.tmrActivity.Running());
    EXPECT_EQ(form.activity.tmrActivity.Interval(), kActivityPollBusy);

    form.OnMenuCommand(kCmdOptions);
    form.pages.chkActivity.SetValue(false);
    form.pages.cmdOK.Click();
    EXPECT_FALSE(form.activity.tmrActivity.Running());
    os.Advance(200000);
    EXPECT_EQ(Count("ExitWindowsEx"), 0u);

    form.OnMenuCommand(kCmdOptions);
    form.pages.chkActivity.SetValue(true);
    form.pages.cmbActionActivity.selected = 0;
    form.pages.cmbActivityTime.selected = 0;
    form.pages.cmdOK.Click();
    EXPECT_EQ(form.activity.tmrActivity.Interval(), kActivityPollBusy);
    EXPECT_TRUE(form.activity.tmrActivity.Running());
}

}  // namespace
}  // namespace nf::test
