// Timers and the clock: SetTimer and KillTimer with a timer procedure, the tick count and the
// local date and time. Portable code keeps time through the timer model (app/timer.h).
#pragma once

#include <cstdint>

#include "platform/system_types.h"

namespace nf {

// The fields of SYSTEMTIME, as GetLocalTime fills them.
struct LocalTime {
    int year = 0;
    int month = 0;      // 1 = January
    int dayOfWeek = 0;  // 0 = Sunday
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// What a timer procedure calls: the timer's window (0 for a timer of no window) and its id.
class TimerSink {
public:
    virtual void OnTimer(Handle window, std::uintptr_t id) = 0;

protected:
    ~TimerSink() = default;
};

class ClockApi {
public:
    // SetTimer with a timer procedure that calls sink.OnTimer from the message loop. For a
    // window the timer is (window, id), an existing one is replaced, and the result is nonzero
    // on success. With window 0 the system picks a new id, unless id names a timer of no window
    // already set, which is then replaced; the result is the id, 0 on failure.
    virtual std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                                    TimerSink& sink) = 0;
    virtual bool KillTimer(Handle window, std::uintptr_t id) = 0;
    // Milliseconds since the system started; wraps after 49.7 days.
    virtual std::uint32_t GetTickCount() = 0;
    virtual void GetLocalTime(LocalTime& out) = 0;

protected:
    ~ClockApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
