/*
 * Watches for input and carries out the idle action once none comes for the stored time. Each
 * timer tick resets the count on pointer movement or on a key or button press, polling at 100 ms
 * after a press and at one second while quiet, and Fire hands the action over.
 */
#include "idle/idle_monitor.h"

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "platform/probes.h"
#include "remote/remote.h"

namespace nf {

std::string AnyKeyPressed(InputApi& input) {
    // The codes include the mouse buttons, so a click counts too.
    for (int code = 1; code <= 255; ++code)
        if (input.GetAsyncKeyState(code) != 0) return DecimalText(code);
    return {};
}

IdleMonitor::IdleMonitor(Context& ctx, const ResidentSettings& settings)
    : tmrActivity(ctx.clock), ctx_(ctx), settings_(settings) {
    tmrActivity.onTick = [this] { tmrActivity_Timer(); };
}

void IdleMonitor::Apply() {
    if (settings_.UseActivity)
        Restart(kActivityPollBusy);
    else
        tmrActivity.SetEnabled(false);
}

void IdleMonitor::Restart(std::uint32_t interval) {
    tmrActivity.SetEnabled(false);
    tmrActivity.SetInterval(interval);
    tmrActivity.SetEnabled(true);
}

void IdleMonitor::tmrActivity_Timer() {
    ScreenPoint at = LastCursorPos;
    ctx_.input.GetCursorPos(at);
    if (at != LastCursorPos) {
        IdleTicks = 0;
        LastCursorPos = at;
        return;
    }
    if (!AnyKeyPressed(ctx_.input).empty()) {
        IdleTicks = 0;
        Restart(kActivityPollBusy);
        return;
    }
    // After a press, the first quiet tick switches to 1 s polling: with ActivityTime 60, Fire runs
    // at the 60th quiet tick, about a minute later, and counting starts again from 0.
    if (IdleTicks == 0) Restart(kActivityPollIdle);
    ++IdleTicks;
    // A damaged stored time would otherwise fire the action at every idle tick.
    const std::int32_t limit =
        settings_.ActivityTime > 0 ? settings_.ActivityTime : kFallbackIdleSeconds;
    if (IdleTicks < limit) return;
    IdleTicks = 0;
    Fire();
}

void IdleMonitor::Fire() {
    const int action = settings_.ActionActivity;
    // A 9x lock while the schedule runs pauses the schedule and stops polling; the main window's
    // unlock handler restarts both.
    if (action == kLockWorkstation && ctx_.state.Is9x && hooks.scheduleRunning &&
        hooks.scheduleRunning()) {
        // The lock re-arms the schedule and resumes the monitor when it closes.
        if (hooks.pauseSchedule) hooks.pauseSchedule();
        tmrActivity.SetEnabled(false);
    }
    // Forced shutdown and restart on NT go through RemoteShutdown instead, and its message text is
    // ignored.
    if ((action == kForceShutDown || action == kForceRestart) && ctx_.state.IsNT) {
        std::string ignored;
        RemoteShutdown(ctx_, ignored, 0, "", "", true, action == kForceRestart);
        return;
    }
    PerformAction(ctx_, action);
}

}  // namespace nf
