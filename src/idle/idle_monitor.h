// The activity monitor of the resident window: polls the pointer and the keys, counts the
// seconds without input, and carries out the idle action at once when the chosen time is
// reached, with no question, no command and no clean-up.
#pragma once

#include <cstdint>
#include <string>

#include "app/callback.h"
#include "app/context.h"
#include "app/timer.h"
#include "settings/resident_settings.h"

namespace nf {

constexpr std::uint32_t kActivityPollBusy = 100;   // just after a key or button press
constexpr std::uint32_t kActivityPollIdle = 1000;  // while nothing happens
// What a stored idle time of 0 or less stands for: the first time the list offers.
constexpr std::int32_t kFallbackIdleSeconds = 60;

// The first virtual-key code from 1 to 255 reported as pressed, in decimal, or empty text.
std::string AnyKeyPressed(InputApi& input);

// The schedule, as the window that holds it lets the monitor pause it before a 9x lock.
struct IdleMonitorHooks {
    Callback<bool()> scheduleRunning;  // the timed service's timer runs
    Callback<void()> pauseSchedule;    // sets the paused flag and stops the timed service
};

class IdleMonitor {
public:
    IdleMonitor(Context& ctx, const ResidentSettings& settings);

    // On when "UseActivity" is on, polling at 100 ms from now; off otherwise.
    void Apply();
    // The full-screen lock it paused for has closed: polling goes on.
    void Resume() { Restart(kActivityPollBusy); }
    void tmrActivity_Timer();

    Timer tmrActivity;
    IdleMonitorHooks hooks;
    std::int32_t IdleTicks = 0;
    ScreenPoint LastCursorPos;

private:
    void Restart(std::uint32_t interval);
    void Fire();

    Context& ctx_;
    const ResidentSettings& settings_;
};

}  // namespace nf
