// The countdown notice before a scheduled action: a system-modal message box whose Yes, No and
// Cancel buttons a hook renames "Do it", "Wait" and "Abort" as it opens, whose text counts the
// seconds down, and which presses "Do it" by itself when the count reaches zero.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock_api.h"
#include "platform/locale_api.h"
#include "platform/message_box_api.h"
#include "platform/window_api.h"

namespace nf {

constexpr std::uintptr_t kCountdownTimerId = 999;
constexpr std::uint32_t kCountdownTick = 1000;

// What the caller fills before a notice; the countdown reads it while the box is up.
struct TimedMsgParams {
    Handle timerWindow = 0;  // owns the countdown's timer
    Handle ownerWindow = 0;  // owns the box
    std::uint32_t style = 0;
    bool countdownOn = true;
    std::int32_t leadTime = 0;  // milliseconds; 0 or less counts as 30 seconds
    std::uint32_t tick = kCountdownTick;
    int endButton = kBoxButtonYes;  // pressed when the count reaches zero
    std::int32_t elapsed = 0;       // whole seconds
    std::uintptr_t timerId = 0;
    std::string title;
    std::string text;
    std::string actionName;    // the text is built anew from it every second
    bool usePassword = false;  // the options password is on: "Abort" is not offered
};

// The notice's text for the action's name and the remaining time; the abort line only when the
// box has its Cancel button.
std::string TimedNoticeText(const std::string& actionName, const std::string& remaining,
                            bool withAbort);

// A lead time less the seconds elapsed, as minutes and seconds with the time separator ("00:30",
// "10:00"); never below "00:00".
std::string RemainingText(std::int32_t leadTime, std::int32_t elapsed, char separator);

class TimedMsg : private ActivationSink, private TimerSink {
public:
    TimedMsg(MessageBoxApi& boxes, ClockApi& clock, WindowApi& windows, LocaleApi& locale)
        : boxes_(boxes), clock_(clock), windows_(windows), locale_(locale) {}

    // Shows the box and returns its answer once it closes: 6 for "Do it" or the end of the
    // count, 7 for "Wait", 2 for "Abort".
    int TimedMsgBox(TimedMsgParams& params);
    // The remaining time of the open notice's lead time.
    std::string FormatRemaining(std::int32_t elapsed) const;

private:
    void OnActivate(Handle window) override;                  // the hook, as the box opens
    void OnTimer(Handle window, std::uintptr_t id) override;  // each second of the count
    bool WithAbort() const;

    MessageBoxApi& boxes_;
    ClockApi& clock_;
    WindowApi& windows_;
    LocaleApi& locale_;
    TimedMsgParams* params_ = nullptr;  // while a box is up
    Handle hook_ = 0;
    Handle box_ = 0;
};

}  // namespace nf
