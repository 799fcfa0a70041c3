#include <algorithm>
#include <chrono>
#include <tuple>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

// SetTimer's bounds on an interval (USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM).
constexpr std::uint32_t kTimerMinimum = 10;
constexpr std::uint32_t kTimerMaximum = 0x7FFFFFFF;

using Clock = std::chrono::sys_time<std::chrono::milliseconds>;

Clock ToClock(const LocalTime& t) {
    using namespace std::chrono;
    sys_days date = year_month_day{year{t.year}, month{unsigned(t.month)}, day{unsigned(t.day)}};
    return date + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
           milliseconds{t.milliseconds};
}

LocalTime FromClock(Clock at) {
    using namespace std::chrono;
    sys_days date = floor<days>(at);
    year_month_day ymd{date};
    auto rest = (at - date).count();  // milliseconds into the day
    return {int(ymd.year()),
            int(unsigned(ymd.month())),
            int(weekday{date}.c_encoding()),
            int(unsigned(ymd.day())),
            int(rest / 3600000),
            int(rest / 60000 % 60),
            int(rest / 1000 % 60),
            int(rest % 1000)};
}

}  // namespace

LocalTime SimPlatform::LocalTimeOf(int year, int month, int day, int hour, int minute, int second) {
    return FromClock(ToClock({year, month, 0, day, hour, minute, second, 0}));
}

std::uintptr_t SimPlatform::SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                                     TimerSink& sink) {
    calls.push_back("SetTimer(" + Hex(window) + "," + std::to_string(id) + "," +
                    std::to_string(milliseconds) + ")");
    // A timer of no window keeps its id only when it replaces one that is set.
    if (window == 0 && timers_.count({0, id}) == 0) id = ++nextTimerId_;
    std::uint32_t interval = std::clamp(milliseconds, kTimerMinimum, kTimerMaximum);
    timers_[{window, id}] = {interval, elapsed_ + interval, ++timersSet_, &sink};
    return window == 0 ? id : 1;
}

bool SimPlatform::KillTimer(Handle window, std::uintptr_t id) {
    calls.push_back("KillTimer(" + Hex(window) + "," + std::to_string(id) + ")");
    return timers_.erase({window, id}) != 0;
}

void SimPlatform::Advance(std::uint32_t milliseconds) {
    const std::uint64_t end = elapsed_ + milliseconds;
    auto moveTo = [this](std::uint64_t at) {
        std::uint64_t step = at - elapsed_;
        elapsed_ = at;
        tickCount += std::uint32_t(step);
        localTime = FromClock(ToClock(localTime) + std::chrono::milliseconds(step));
    };
    for (;;) {
        // Looked for afresh after every tick: a tick may set, reset or kill any timer.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due > end) continue;
            if (next == timers_.end() || std::tie(it->second.due, it->second.order) <
                                             std::tie(next->second.due, next->second.order))
                next = it;
        }
        if (next == timers_.end()) break;
        moveTo(next->second.due);
        next->second.due += next->second.interval;
        auto [window, id] = next->first;
        next->second.sink->OnTimer(window, id);
    }
    moveTo(end);
}

}  // namespace nf::sim
