/*
 * Runs the armed schedule: a timer ticks every ten seconds and calls TimedCheck, which acts when
 * the stored date is today and the stored time equals the current minute. StartTimedCervice reads
 * the store into schedule, checks and corrects it, and enables the timer; StopTimedService
 * disables it and writes the enabled flag as false. schedule mirrors the store, and the write
 * helpers update both. originalDownTime_ keeps the scheduled time while Wait has postponed it,
 * lastHandled_ stops one minute from being acted on twice, and noticeOpen_ makes TimedCheck return
 * while the notice is up.
 */
#include "schedule/timed_service.h"

#include "actions/executor.h"
#include "remote/remote.h"
#include "settings/layout.h"

namespace nf {

namespace {

constexpr std::uint32_t kTimedInterval = 10000;
constexpr int kForceShutDown = 7;
constexpr int kForceRestart = 8;

}  // namespace

TimedService::TimedService(Context& ctx, ResidentSettings& settings, TimedServiceHooks hooks,
                           Handle window, std::uintptr_t timerId)
    : tmrTimed(ctx.clock, window, timerId),
      ctx_(ctx),
      settings_(settings),
      hooks_(std::move(hooks)) {
    tmrTimed.SetInterval(kTimedInterval);
    tmrTimed.onTick = [this] { TimedCheck(); };
}

Date TimedService::Today() {
    LocalTime now;
    ctx_.clock.GetLocalTime(now);
    return DateOf(now);
}

TimeOfDay TimedService::Now() {
    LocalTime now;
    ctx_.clock.GetLocalTime(now);
    return TimeOfDayOf(now);
}

void TimedService::WriteDate(Date date) {
    schedule.downDate = ShortDateText(ctx_.locale, date);
    WriteText(ctx_.os, sv::DownDate, schedule.downDate);
}

void TimedService::WriteTime(const std::string& text) {
    schedule.downTime = text;
    WriteText(ctx_.os, sv::DownTime, text);
}

void TimedService::Write(const ReArm& r) {
    if (r.frequencyChanged) {
        schedule.frequency = 0;
        WriteNumber(ctx_.os, sv::Frequency, 0);
    }
    if (r.downDateChanged) WriteDate(r.downDate);
}

void TimedService::StartTimedCervice() {
    schedule.timedAction = ReadNumber(ctx_.os, sv::TimedAction);
    schedule.frequency = ReadNumber(ctx_.os, sv::Frequency);
    schedule.onDays = ReadText(ctx_.os, sv::OnDays);
    schedule.downDate = ReadText(ctx_.os, sv::DownDate);
    schedule.downTime = ReadText(ctx_.os, sv::DownTime);
    TimedActionName = ReadText(ctx_.os, sv::TimedActionName);
    NotifyTime = ReadNumber(ctx_.os, sv::NotifyTime);
    // A fresh read drops any recorded pre-Wait time; the stored time is taken as it stands.
    originalDownTime_.reset();

    const Date today = Today();
    auto values = UsableSchedule(ctx_.locale, schedule, today);
    if (!values) {  // values changed outside the program: nothing could fire as meant
        StopTimedService();
        return;
    }
    const ReArm r = ReArmOnStart(values->storedFrequency, values->days, values->downDate,
                                 values->downTime, today, Now());
    Write(r);
    if (r.expired) {
        StopTimedService();
        return;
    }
    tmrTimed.SetEnabled(true);
    if (!ctx_.state.HiddenMode && hooks_.setTrayPicture) hooks_.setTrayPicture(true);
    armed_ = true;
}

void TimedService::StopTimedService() {
    tmrTimed.SetEnabled(false);
    WriteFlag(ctx_.os, sv::TimedActionEnabled, false);
    if (!ctx_.state.HiddenMode && hooks_.setTrayPicture) hooks_.setTrayPicture(false);
    armed_ = false;
}

void TimedService::MoveToNextOccurrence(Date today) {
    const Frequency frequency = FrequencyOf(schedule.frequency);
    if (auto next = DownDateAfterOccurrence(frequency, DaysOf(schedule.onDays), today))
        WriteDate(*next);
    // The time postponed by Wait is replaced by the scheduled one, so the next occurrence keeps
    // its usual minute.
    if (originalDownTime_) {
        WriteTime(*originalDownTime_);
        originalDownTime_.reset();
    }
}

void TimedService::TimedCheck() {
    if (noticeOpen_) return;  // the notice of this occurrence is up
    const Date today = Today();
    const TimeOfDay now = Now();
    // With a tick every ten seconds the due minute is seen up to six times; only the first is
    // acted on.
    if (lastHandled_ && lastHandled_->first == today && lastHandled_->second == now) return;

    auto values = UsableSchedule(ctx_.locale, schedule, today);
    if (!values) {
        StopTimedService();
        return;
    }
    // A missed occurrence moves on (daily, weekly) or ends the schedule (once).
    const ReArm caughtUp = CatchUpMissed(values->frequency, values->days, values->downDate,
                                         values->downTime, today, now);
    if (caughtUp.expired) {
        StopTimedService();
        return;
    }
    TimeOfDay downTime = values->downTime;
    if (caughtUp.downDateChanged) {
        Write(caughtUp);
        if (originalDownTime_) {  // a postponed time belonged to the missed occurrence
            WriteTime(*originalDownTime_);
            originalDownTime_.reset();
            // The restored text is parsed again; if that fails, {-1, -1} never equals now, so
            // nothing fires on this tick.
            downTime = ParseDownTime(schedule.downTime, TimeSeparator(ctx_.locale))
                           .value_or(TimeOfDay{-1, -1});
        }
    }
    // schedule.downDate may just have been rewritten by the catch-up above.
    if (!IsToday(ctx_.locale, schedule.downDate, today)) return;
    if (downTime != now) return;

    lastHandled_ = {today, now};
    if (hooks_.closeWindows) hooks_.closeWindows();
    const int action = schedule.timedAction;
    // Read before ExecuteAction, which runs with Confirmation cleared.
    const bool localForcedRequest = (action == kForceShutDown || action == kForceRestart) &&
                                    ctx_.state.IsNT && !settings_.Confirmation;

    if (settings_.ShowNotification && hooks_.showNotice) {
        // Abort is offered only with no password and outside hidden mode.
        const bool withAbort = !settings_.UsePassword && !ctx_.state.HiddenMode;
        TimedNoticeRequest request{TimedActionName,
                                   withAbort ? kNoticeStyleWithAbort : kNoticeStyleWithoutAbort,
                                   LeadTime(NotifyTime)};
        noticeOpen_ = true;
        int answer = hooks_.showNotice(request);
        noticeOpen_ = false;
        // Without the Abort button, Esc or closing the box must not abort.
        if (!withAbort && answer != kNoticeDoIt) answer = kNoticeWait;
        if (answer == kNoticeAbort) {
            // The timer stays off while the date moves; for a once-schedule StopTimedService
            // leaves it off.
            tmrTimed.SetEnabled(false);
            if (values->frequency == Frequency::Once) {
                StopTimedService();
            } else {
                // Re-armed directly: the start's correction would bring today back.
                MoveToNextOccurrence(today);
                tmrTimed.SetEnabled(true);
            }
            return;
        }
        if (answer != kNoticeDoIt) {  // Wait
            // Only the first Wait records the time: 14:30, Wait gives 14:35, Wait again gives
            // 14:40, and 14:30 is kept to be restored after the occurrence.
            if (!originalDownTime_) originalDownTime_ = schedule.downTime;
            const Postponement p = PostponedTime(today, now);
            WriteTime(DownTimeText(p.time, TimeSeparator(ctx_.locale)));
            // Past midnight the date moves too, so IsToday matches the postponed time tomorrow.
            if (p.date) WriteDate(*p.date);
            return;
        }
    }

    // The occurrence is performed: the bookkeeping first, so a refused action still moves on.
    if (values->frequency == Frequency::Once) {
        StopTimedService();
    } else {
        MoveToNextOccurrence(today);
    }
    // Made only now: before the notice it would start a shutdown that Wait and Abort cannot stop.
    if (localForcedRequest) {
        // The remote call's message text is not used.
        std::string ignored;
        RemoteShutdown(ctx_, ignored, 0, "", "", true, action == kForceRestart);
    }
    const bool confirmation = settings_.Confirmation;
    // The action runs with Confirmation off, and the user's setting is put back afterwards.
    settings_.Confirmation = false;
    ExecuteAction(ctx_, settings_, action, "");
    settings_.Confirmation = confirmation;
}

}  // namespace nf
