// Timers as the windows hold them: an interval, an enabled flag and a tick handler, and a
// one-shot for a single delayed step. Ticks come from the message loop through the system's
// timers (platform/clock_api.h); on the host the simulated clock runs them as a test advances
// it.
#pragma once

#include <cstdint>

#include "app/callback.h"
#include "platform/clock_api.h"

namespace nf {

// Runs while it is enabled with an interval above 0, its handler once per interval. Made
// disabled with interval 0. Setting the interval of a running timer starts its count again;
// disabling it stops it at once, also from inside its own tick. Belongs to a window when one is
// given (with the window's own id for it), else to no window, with an id the system picks.
class Timer final : private TimerSink {
public:
    explicit Timer(ClockApi& clock, Handle window = 0, std::uintptr_t id = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether the system holds a timer for it now (false too when it refused one).
    bool Running() const { return running_; }

    Callback<void()> onTick;

private:
    void OnTimer(Handle window, std::uintptr_t id) override;
    void Start();
    void Stop();

    ClockApi& clock_;
    Handle window_;
    std::uintptr_t id_;  // for a timer of no window: the system's, while it runs
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
};

// Runs a handler once, a given time after Start; starting it again first moves it on.
class OneShot {
public:
    explicit OneShot(ClockApi& clock, Handle window = 0, std::uintptr_t id = 0);

    void Start(std::uint32_t milliseconds, Callback<void()> handler);
    void Cancel();
    bool Pending() const { return timer_.Running(); }

private:
    void Fire();

    Timer timer_;
    Callback<void()> handler_;
};

}  // namespace nf
