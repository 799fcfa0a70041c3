// The timer model on real Windows timers: ticks arrive through a message loop, from the timer
// procedure, for timers of no window and of a window alike; and the clock reads the system's.
#include "app/timer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace {

// Runs a message loop as the program's own does, until done() or the time is up. Returns how
// many timer messages it dispatched.
int PumpMessages(
    DWORD milliseconds, const std::function<bool()>& done = [] { return false; }) {
    int timerMessages = 0;
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < milliseconds) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER) ++timerMessages;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return timerMessages;
}

TEST(Timers, ATimerOfNoWindowTicksIsResetAndStopsWhenItsTickDisablesIt) {
    nf::Win32Platform os;
    nf::Timer timer(os);
    int ticks = 0;
    timer.onTick = [&] {
        ++ticks;
        // Resets the running timer: a second one beside it would run on after the stop.
        if (ticks == 1) timer.SetInterval(30);
        if (ticks == 3) timer.SetEnabled(false);
    };
    timer.SetInterval(20);
    timer.SetEnabled(true);
    ASSERT_TRUE(timer.Running());
    PumpMessages(5000, [&] { return ticks >= 3; });
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(PumpMessages(200), 0) << "a timer is left running";
    EXPECT_EQ(ticks, 3);
}

TEST(Timers, AWindowsTimerTicksUnderTheWindowsOwnId) {
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    {
        nf::Win32Platform os;
        nf::Timer timer(os, reinterpret_cast<nf::Handle>(window), 7);
        int ticks = 0;
        timer.onTick = [&] { ++ticks; };
        timer.SetInterval(20);
        timer.SetEnabled(true);
        ASSERT_TRUE(timer.Running());
        PumpMessages(5000, [&] { return ticks >= 2; });
        EXPECT_GE(ticks, 2);
        // The system holds it under the window's own id: killing that stops it.
        EXPECT_TRUE(KillTimer(window, 7));
        EXPECT_TRUE(SetTimer(window, 7, 20, nullptr));
    }
    EXPECT_FALSE(KillTimer(window, 7)) << "the model did not kill its timer";
    DestroyWindow(window);
}

TEST(Timers, AOneShotRunsOnce) {
    nf::Win32Platform os;
    nf::OneShot shot(os);
    int runs = 0;
    const DWORD start = GetTickCount();
    DWORD ranAfter = 0;
    shot.Start(50, [&] {
        ++runs;
        ranAfter = GetTickCount() - start;
    });
    EXPECT_TRUE(shot.Pending());
    PumpMessages(5000, [&] { return runs > 0; });
    EXPECT_EQ(runs, 1);
    EXPECT_GE(ranAfter, 40u);  // the tick count's own resolution aside
    EXPECT_FALSE(shot.Pending());
    EXPECT_EQ(PumpMessages(300), 0) << "its timer is left running";
    EXPECT_EQ(runs, 1);
}

TEST(Clock, ReadsTheSystemsTickCountAndLocalTime) {
    nf::Win32Platform os;
    const std::uint32_t before = os.GetTickCount();
    Sleep(50);
    EXPECT_GE(os.GetTickCount() - before, 40u);

    SYSTEMTIME system{};
    nf::LocalTime local;
    for (int attempt = 0; attempt < 3; ++attempt) {  // unless the second turns in between
        GetLocalTime(&system);
        os.GetLocalTime(local);
        if (local.second == system.wSecond) break;
    }
    EXPECT_EQ(local.year, system.wYear);
    EXPECT_EQ(local.month, system.wMonth);
    EXPECT_EQ(local.day, system.wDay);
    EXPECT_EQ(local.dayOfWeek, system.wDayOfWeek);
    EXPECT_EQ(local.hour, system.wHour);
    EXPECT_EQ(local.minute, system.wMinute);
    EXPECT_EQ(local.second, system.wSecond);
}

}  // namespace
