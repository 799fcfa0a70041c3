#include "app/timer.h"

#include <utility>

namespace nf {

Timer::Timer(ClockApi& clock, Handle window, std::uintptr_t id)
    : clock_(clock), window_(window), id_(id) {}

Timer::~Timer() { Stop(); }

void Timer::SetInterval(std::uint32_t milliseconds) {
    interval_ = milliseconds;
    if (enabled_ && interval_ > 0)
        Start();
    else
        Stop();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_ && interval_ > 0)
        Start();
    else
        Stop();
}

void Timer::Start() {
    // A running timer of no window passes its id, so the system resets it instead of adding one.
    std::uintptr_t result = clock_.SetTimer(window_, id_, interval_, *this);
    running_ = result != 0;
    if (window_ == 0) id_ = result;
}

void Timer::Stop() {
    if (!running_) return;
    clock_.KillTimer(window_, id_);
    running_ = false;
    // The system may give this id to another timer: passing it again would reset that one.
    if (window_ == 0) id_ = 0;
}

void Timer::OnTimer(Handle, std::uintptr_t) {
    if (!running_ || !onTick) return;
    // A copy, so a handler that destroys its timer does not run on in a destroyed object.
    Callback<void()> tick = onTick;
    tick();
}

OneShot::OneShot(ClockApi& clock, Handle window, std::uintptr_t id) : timer_(clock, window, id) {
    timer_.onTick = [this] { Fire(); };
}

void OneShot::Start(std::uint32_t milliseconds, Callback<void()> handler) {
    handler_ = std::move(handler);
    timer_.SetInterval(milliseconds > 0 ? milliseconds : 1);  // restarts it when pending
    timer_.SetEnabled(true);
}

void OneShot::Cancel() {
    timer_.SetEnabled(false);
    handler_ = nullptr;
}

void OneShot::Fire() {
    timer_.SetEnabled(false);
    // Taken out first: the handler may start this one-shot again, or destroy it.
    Callback<void()> handler = std::move(handler_);
    handler_ = nullptr;
    if (handler) handler();
}

}  // namespace nf
