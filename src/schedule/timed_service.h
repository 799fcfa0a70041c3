// The timed service: arms the stored schedule, looks every 10 seconds whether its minute has
// come, shows the countdown notice and performs the action through the executor. The window
// that holds it supplies the notice and the tray picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/callback.h"
#include "app/context.h"
#include "app/timer.h"
#include "schedule/date_texts.h"
#include "settings/resident_settings.h"

namespace nf {

// The notice's answers (IDYES "Do it", IDNO "Wait", IDCANCEL "Abort") and styles.
constexpr int kNoticeDoIt = 6;
constexpr int kNoticeWait = 7;
constexpr int kNoticeAbort = 2;
constexpr std::uint32_t kNoticeStyleWithAbort = 0x1043;
constexpr std::uint32_t kNoticeStyleWithoutAbort = 0x1044;

// What the notice is shown with; its text is composed from the action's name and lead time.
struct TimedNoticeRequest {
    std::string actionName;
    std::uint32_t style = kNoticeStyleWithAbort;
    std::int32_t leadTime = 0;  // milliseconds, never below 1
};

struct TimedServiceHooks {
    // Shows the countdown notice (modal) and returns its answer.
    Callback<int(const TimedNoticeRequest&)> showNotice;
    // The tray picture: the armed one, or the window's own.
    Callback<void(bool armed)> setTrayPicture;
    // Closes the about box and the schedule dialog and hides the options, before the notice.
    Callback<void()> closeWindows;
};

class TimedService {
public:
    TimedService(Context& ctx, ResidentSettings& settings, TimedServiceHooks hooks,
                 Handle window = 0, std::uintptr_t timerId = 0);

    void StartTimedCervice();
    void StopTimedService();
    void TimedCheck();
    bool TimedArmed() const { return armed_; }

    Timer tmrTimed;

    // The schedule in memory, as StartTimedCervice read it.
    StoredSchedule schedule;
    std::string TimedActionName;
    std::int32_t NotifyTime = 0;

private:
    Date Today();
    TimeOfDay Now();
    void Write(const ReArm& r);
    void WriteDate(Date date);
    void WriteTime(const std::string& text);
    // After an occurrence was performed or aborted: the next date, the original time again.
    void MoveToNextOccurrence(Date today);

    Context& ctx_;
    ResidentSettings& settings_;
    TimedServiceHooks hooks_;
    bool armed_ = false;
    bool noticeOpen_ = false;
    std::optional<std::pair<Date, TimeOfDay>> lastHandled_;  // the minute already handled
    std::optional<std::string> originalDownTime_;            // kept at an occurrence's first Wait
};

}  // namespace nf
