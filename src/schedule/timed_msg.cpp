/*
 * Shows the countdown notice and keeps it current. TimedMsgBox stores the caller's parameters in
 * params_, installs an activation hook and a one-second timer, then blocks in the message box.
 * OnActivate records the box and renames its buttons; OnTimer rebuilds the text every second and,
 * at zero, presses the end button. params_ and box_ hold meaning only while TimedMsgBox runs.
 */
#include "schedule/timed_msg.h"

#include <algorithm>
#include <utility>

#include "schedule/date_texts.h"

namespace nf {

namespace {

constexpr std::uint32_t kStyleButtonsMask = 0xF;
constexpr std::uint32_t kYesNoCancel = 0x3;

// The value's last two decimal places, e.g. 5 gives "05".
std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

// Whole seconds of a lead time, rounded; a lead time of 0 or less counts as 30 seconds.
std::int32_t LeadSeconds(std::int32_t leadTime) { return (LeadTime(leadTime) + 500) / 1000; }

}  // namespace

std::string TimedNoticeText(const std::string& actionName, const std::string& remaining,
                            bool withAbort) {
    std::string text = "''" + actionName + "'' Operation will begin automatically in " + remaining +
                       std::string(10, ' ') + "\r\n\r\n" +
                       "To start operation immediately, click ''Do It''\r\n" +
                       "To wait 5 minuts click ''Wait''";
    if (withAbort) text += "\r\nTo abort operation, click ''Abort''";
    return text;
}

bool TimedMsg::WithAbort() const {
    return params_ && (params_->style & kStyleButtonsMask) == kYesNoCancel;
}

std::string RemainingText(std::int32_t leadTime, std::int32_t elapsed, char separator) {
    // LeadSeconds rounds to whole seconds (30000 ms gives 30, 1500 gives 2); with 30 and 5 elapsed
    // this shows "00:25", and a late tick is held at "00:00".
    const std::int32_t remaining = std::max<std::int32_t>(0, LeadSeconds(leadTime) - elapsed);
    return TwoDigits(remaining / 60) + separator + TwoDigits(remaining % 60);
}

std::string TimedMsg::FormatRemaining(std::int32_t elapsed) const {
    return RemainingText(params_ ? params_->leadTime : 0, elapsed, TimeSeparator(locale_));
}

int TimedMsg::TimedMsgBox(TimedMsgParams& params) {
    params_ = &params;
    // While box_ is 0 OnTimer returns at once, so ticks before activation change nothing.
    box_ = 0;  // recorded again by the hook as this box opens
    params.elapsed = 0;
    params.text = TimedNoticeText(params.actionName, FormatRemaining(0), WithAbort());
    // Hook and timer are set up first because OwnedMessageBox does not return until the box is
    // answered.
    hook_ = boxes_.SetActivationHook(*this);
    if (params.countdownOn)
        params.timerId =
            clock_.SetTimer(params.timerWindow, kCountdownTimerId, kCountdownTick, *this);
    const int answer =
        boxes_.OwnedMessageBox(params.ownerWindow, params.text, params.title, params.style);
    if (params.countdownOn) clock_.KillTimer(params.timerWindow, kCountdownTimerId);
    // A box that was never activated leaves the hook in place: it must not outlive the box.
    if (hook_ != 0) boxes_.UnhookWindowsHookEx(std::exchange(hook_, 0));
    params_ = nullptr;
    return answer;
}

void TimedMsg::OnActivate(Handle window) {
    box_ = window;
    boxes_.SetDlgItemText(window, kBoxButtonYes, "Do it");
    // Cancel is renamed only while no password is in use; Yes and No are always renamed.
    if (!params_ || !params_->usePassword) boxes_.SetDlgItemText(window, kBoxButtonCancel, "Abort");
    boxes_.SetDlgItemText(window, kBoxButtonNo, "Wait");
    // Dropped after the first activation so later activations are not handled again.
    if (hook_ != 0) boxes_.UnhookWindowsHookEx(std::exchange(hook_, 0));
}

void TimedMsg::OnTimer(Handle, std::uintptr_t id) {
    if (id != kCountdownTimerId || box_ == 0 || !params_) return;
    TimedMsgParams& p = *params_;
    ++p.elapsed;
    p.text = TimedNoticeText(p.actionName, FormatRemaining(p.elapsed), WithAbort());
    boxes_.SetDlgItemText(box_, kBoxTextId, p.text);
    // Stopping the timer here makes the automatic press happen once.
    if (p.elapsed < LeadSeconds(p.leadTime)) return;
    clock_.KillTimer(p.timerWindow, kCountdownTimerId);
    const Handle button = boxes_.GetDlgItem(box_, p.endButton);
    if (button == 0) return;  // the box stays until the user answers it
    // The button gets the focus and queued messages are handled before a button-down and button-up
    // pair is posted to it, which the box takes as a click.
    boxes_.SetFocus(button);
    boxes_.ProcessPendingMessages();
    windows_.PostMessage(button, kWmLButtonDown, 0, 0);
    windows_.PostMessage(button, kWmLButtonUp, 0, 0);
}

}  // namespace nf
