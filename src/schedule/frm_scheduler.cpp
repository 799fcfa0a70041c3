/*
 * Runs the dialog that arms or stops the timed action. The constructor wires each control to its
 * handler. Form_Load fills the lists and shows the stored action, frequency, days, time, format
 * and lead time with loading set, so the time boxes' change handlers and the format switches
 * neither validate nor move the focus meanwhile. The hour and minute boxes are checked as soon as
 * they hold two characters and again when left, and switching between 24- and 12-hour form
 * rewrites the hour. OK checks everything before writing the settings and updating the service and
 * the caller's stopped flag.
 */
#include "schedule/frm_scheduler.h"

#include <cctype>
#include <optional>

#include "actions/perform.h"
#include "app/texts.h"
#include "platform/probes.h"
#include "schedule/date_texts.h"
#include "settings/layout.h"

namespace nf {

namespace {

constexpr int kPowerOff = 2;
constexpr int kForcePowerOff = 9;
// Lead times are stored in milliseconds, so this is 30 seconds.
constexpr std::int32_t kDefaultLeadTime = 30000;
// 600 seconds, the longest listed entry.
constexpr std::int32_t kLongestListedLeadTime = 600000;
// Index of the "1    Minute" entry in kLeadTimes.
constexpr int kOneMinuteEntry = 3;
constexpr Color kStatusBlue = 0xFF0000;  // as 0x00BBGGRR

// The lead times offered, in seconds: their texts as the list shows them.
constexpr std::pair<const char*, std::int32_t> kLeadTimes[] = {
    {"5    Seconds", 5},   {"15  Seconds", 15},   {"30  Seconds", 30},  {"1    Minute", 60},
    {"2    Minutes", 120}, {"3    Minutes", 180}, {"5    Minute", 300}, {"10  Minute", 600}};
// Index 0 is empty so that day d, 1..7, matches bit d of a DaySet.
constexpr const char* kDayCaptions[] = {"", "Sun", "Mon", "Tue", "Wed", "Thur", "Fri", "Sat"};
// Indexed like optDuration and the stored Frequency 0..2.
constexpr const char* kDurationCaptions[] = {"once", "daily", "weekly"};

// The whole number a text of digits stands for; none for any other text (empty included).
std::optional<int> DigitsValue(const std::string& text) {
    // At most four characters, so the value stays within 9999; "007" gives 7.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string TwoDigits(int value) {
    return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

// The entry with the item data; none when no entry has it.
int EntryWithData(const ListModel& list, std::int32_t data) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].itemData == data) return int(i);
    // -1 stands for no entry, which the lists also use as no selection.
    return -1;
}

// Keys other than digits, '.' and backspace are kept out of the time boxes; a '.' still fails
// DigitsValue when the box is checked.
bool KeepTimeKey(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '\b'; }

}  // namespace

// The caller's stopped flag is held by reference and written by OK and Stop, so it must outlive
// the dialog.
frmScheduler::frmScheduler(Context& ctx, TimedService& service, ResidentSettings& settings,
                           bool& timedServiceStoped)
    : ctx_(ctx), service_(service), settings_(settings), timedServiceStoped_(timedServiceStoped) {
    opt24.name = "opt24";
    opt24.caption = "24";
    opt24.value = true;
    opt24.onClick = [this] { opt24_Click(); };
    opt12.name = "opt12";
    opt12.caption = "12";
    opt12.onClick = [this] { opt12_Click(); };
    for (TextBox* box : {&txtHours, &txtMinuts}) {
        box->text = "00";
        box->maxLength = 2;
        box->centred = true;
        box->keepKey = KeepTimeKey;
        box->selectOnFocus = true;
    }
    txtHours.name = "txtHours";
    txtMinuts.name = "txtMinuts";
    // Checked only once two characters are typed and not while loading, so values set by Form_Load
    // raise no error box.
    txtHours.onChange = [this] {
        if (!loading && txtHours.text.size() == 2) ValidateHours();
    };
    txtMinuts.onChange = [this] {
        if (!loading && txtMinuts.text.size() == 2) ValidateMinutes();
    };
    // On leaving a box the check runs without moving the focus onward.
    txtHours.onValidate = [this] { return ValidateHours(false); };
    txtMinuts.onValidate = [this] { return ValidateMinutes(false); };
    // Data 0 is AM and 1 is PM; everywhere below, index 1 stands for PM. The box stays hidden
    // until the 12-hour form is chosen.
    cmb12.Add("AM", 0);
    cmb12.Add("PM", 1);
    cmb12.selected = 0;
    cmb12.visible = false;
    for (int i = 0; i < 3; ++i) {
        optDuration[i].name = "optDuration(" + DecimalText(i) + ")";
        optDuration[i].caption = kDurationCaptions[i];
        optDuration[i].onClick = [this, i] { SelectDuration(i); };
    }
    optDuration[0].value = true;
    fraWeekly.name = "fraWeekly";
    fraWeekly.enabled = false;
    // Day boxes start disabled; only SelectDuration(2) enables them.
    for (int d = 1; d <= 7; ++d) {
        chkDay[d].name = "chkDay(" + DecimalText(d) + ")";
        chkDay[d].caption = kDayCaptions[d];
        chkDay[d].enabled = false;
    }
    chkNotify.name = "chkNotify";
    chkNotify.caption = "Display notification message for";
    cmdOk.name = "cmdOk";
    cmdOk.caption = "OK";
    cmdOk.isDefault = true;
    cmdOk.onClick = [this] { cmdOk_Click(); };
    cmdCancel.name = "cmdCancel";
    cmdCancel.caption = "Cancel";
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    cmdStop.name = "cmdStop";
    cmdStop.caption = "Stop Timed Action";
    cmdStop.onClick = [this] { cmdStop_Click(); };
}

std::vector<LayoutItem> frmScheduler::Layout() {
    LayoutBuilder l;
    // In tab order.
    l.Background(10, 30, 310, 296);
    l.Text("Action", 22, 47, 60, 14);
    l.Add(&cmbAction, 96, 44, 212, 240);
    l.Frame("Time Format", 20, 72, 90, 44);
    l.Add(&opt24, 30, 90, 36, 17);
    l.Add(&opt12, 68, 90, 36, 17);
    l.Text("at", 124, 92, 14, 14);
    l.Add(&txtHours, 142, 89, 26, 21);
    l.Text(":", 172, 92, 6, 14);
    l.Add(&txtMinuts, 180, 89, 26, 21);
    l.Add(&cmb12, 214, 89, 52, 120);
    l.Frame("Occurs", 20, 122, 290, 96);
    for (int i = 0; i < 3; ++i) l.Add(&optDuration[i], 32, 140 + i * 22, 70, 17);
    l.Frame("on day(s)", 108, 132, 194, 78, &fraWeekly);
    for (int d = 1; d <= 7; ++d) {
        // Four days to a row: Sun..Wed on the first, Thur..Sat on the second.
        const int row = (d - 1) / 4, column = (d - 1) % 4;
        l.Add(&chkDay[d], 116 + column * 46, 152 + row * 24, 46, 17);
    }
    l.Add(&chkNotify, 20, 228, 184, 17);
    l.Add(&cmbMinuts, 206, 226, 102, 200);
    l.Add(&cmdOk, 20, 258, 80, 25);
    l.Add(&cmdCancel, 108, 258, 80, 25);
    l.Add(&cmdStop, 196, 258, 112, 25);
    l.Frame("", 14, 290, 302, 30);
    l.Add(Label{lblDate, false, false, {}, kStatusBlue}, 22, 301, 288, 14);
    return l.Take();
}

void frmScheduler::Form_Load() {
    Platform& os = ctx_.os;
    // Set until the end of loading: the change handlers skip their checks and the format switches
    // keep the focus.
    loading = true;
    cmbMinuts.Clear();
    for (const auto& [text, seconds] : kLeadTimes) cmbMinuts.Add(text, seconds);
    FillActionList(ctx_, cmbAction);

    std::int32_t action = ReadNumber(os, sv::TimedAction);
    // With no stored timed action, the exit option is proposed instead.
    if (action == -1) {
        action = settings_.ExitOption;
        // Outside NT a power-off exit option is reset to 0 in memory and in the store, and the
        // first action is chosen.
        if (!ctx_.state.IsNT && (action == kPowerOff || action == kForcePowerOff)) {
            settings_.ExitOption = 0;
            WriteNumber(os, sv::ExitOption, 0);
            cmbAction.selected = cmbAction.items.empty() ? -1 : 0;
        } else {
            // An action not in the list leaves no selection, which OK then refuses.
            cmbAction.selected = EntryWithData(cmbAction, action);
        }
    } else {
        cmbAction.selected = EntryWithData(cmbAction, action);
    }

    const std::int32_t frequency = ReadNumber(os, sv::Frequency);
    // A stored frequency outside 0..2 shows as once.
    optDuration[frequency >= 0 && frequency <= 2 ? frequency : 0].SetValue(true);
    if (frequency == 2) {
        const DaySet days = DaysOf(ReadText(os, sv::OnDays));
        // Bit d of the stored day set checks day box d.
        for (int d = 1; d <= 7; ++d) chkDay[d].SetValue((days >> d & 1) != 0);
    }

    const std::string downTime = ReadText(os, sv::DownTime);
    const bool enabled = ReadNumber(os, sv::TimedActionEnabled) == 1;
    if (enabled) {
        if (!downTime.empty()) {
            // Hour from characters 0-1 and minute from 3-4, e.g. "07:45 PM" gives 07 and 45; a
            // one-character separator is assumed by position.
            txtHours.text = downTime.substr(0, 2);
            txtMinuts.text = downTime.size() > 3 ? downTime.substr(3, 2) : "";
        }
        lblDate = "Next Timed ShutDown on " + ReadText(os, sv::DownDate) + " at " + downTime;
    } else {
        cmdStop.enabled = false;
        lblDate = kTimedDisabled;
    }

    // The half of the day: a loaded 12-hour time names its own; a 24-hour one is decided by
    // the switch to the 12-hour form below; otherwise the stored choice.
    const bool loadedTime = enabled && !downTime.empty();
    // A 12-hour text is at least "HH:MM AM" long and ends in AM or PM.
    const bool loaded12 = loadedTime && downTime.size() >= 8 &&
                          (downTime.substr(downTime.size() - 2) == "AM" ||
                           downTime.substr(downTime.size() - 2) == "PM");
    // TimeFormat 1 is the 24-hour form, as OK writes it.
    if (ReadNumber(os, sv::TimeFormat) == 1)
        opt24.SetValue(true);
    else
        opt12.SetValue(true);
    // A stored "22:30" shown in the 12-hour form was already turned into 10 PM by the switch
    // above, so neither branch applies and that half is kept.
    if (loaded12)
        cmb12.selected = downTime.substr(downTime.size() - 2) == "PM" ? 1 : 0;
    else if (!loadedTime || opt24.value)
        cmb12.selected = ReadNumber(os, sv::AmPm) == 1 ? 1 : 0;

    std::int32_t notifyTime = ReadNumber(os, sv::NotifyTime);
    // 0 stands for no stored lead time.
    if (notifyTime == 0) notifyTime = kDefaultLeadTime;
    cmbMinuts.selected = -1;
    // A time longer than the list reaches shows as one minute. Otherwise only a whole number of
    // seconds matching an entry is selected, so 45000 leaves none and OK would store the 30-second
    // default.
    if (notifyTime > kLongestListedLeadTime) {
        cmbMinuts.selected = kOneMinuteEntry;
    } else {
        if (notifyTime % 1000 == 0)
            cmbMinuts.selected = EntryWithData(cmbMinuts, notifyTime / 1000);
    }
    chkNotify.SetQuietly(settings_.ShowNotification);
    loading = false;
}

// Disabled day boxes keep their ticks; OK reads them only for weekly.
void frmScheduler::SelectDuration(int index) {
    for (int i = 0; i < 3; ++i)
        if (i != index) optDuration[i].value = false;
    fraWeekly.enabled = index == 2;
    for (int d = 1; d <= 7; ++d) chkDay[d].enabled = fraWeekly.enabled;
}

void frmScheduler::opt24_Click() {
    opt12.value = false;
    cmb12.visible = false;
    // Read in 12-hour terms: 07 PM becomes 19, 12 AM becomes 00, and 12 PM stays 12; a text that
    // is not digits is left as it is.
    if (std::optional<int> hour = DigitsValue(txtHours.text)) {
        if (cmb12.selected == 1 && *hour >= 0 && *hour <= 11)
            txtHours.text = DecimalText(*hour + 12);
        else if (cmb12.selected != 1 && *hour == 12)
            txtHours.text = "00";
    }
    if (!loading) focus = txtHours.name;
}

void frmScheduler::opt12_Click() {
    opt24.value = false;
    cmb12.visible = true;
    std::optional<int> hour = DigitsValue(txtHours.text);
    // 19 becomes 07 PM, 12 stays as noon PM, and anything else, 00 or an unreadable text included,
    // is AM.
    if (hour && *hour > 12) {
        txtHours.text = TwoDigits(*hour - 12);
        cmb12.selected = 1;
    } else if (hour && *hour == 12) {
        cmb12.selected = 1;
    } else {
        cmb12.selected = 0;
    }
    if (!loading) focus = txtHours.name;
}

void frmScheduler::Refuse(std::string_view text, std::string_view title) {
    // While the box is shown, any hour or minute check that runs returns true at once instead of
    // raising a second box.
    validating_ = true;
    ctx_.boxes.OwnedMessageBox(window, std::string(text), std::string(title), kMbIconError);
    validating_ = false;
}

int frmScheduler::Ask(std::string_view text, std::uint32_t style, std::string_view title) {
    return ctx_.boxes.OwnedMessageBox(window, std::string(text), std::string(title), style);
}

bool frmScheduler::ValidateHours(bool moveFocus) {
    if (validating_) return true;
    const bool twelve = opt12.value;
    // Only the 24-hour form turns an empty box into 00; in 12-hour form DigitsValue reads no value
    // and it is refused below.
    if (!twelve && txtHours.text.empty()) txtHours.text = "00";
    std::optional<int> hour = DigitsValue(txtHours.text);
    // The 24-hour form takes 0..24, with 24 written as 00; the 12-hour form takes 0..12.
    if (!hour || *hour > (twelve ? 12 : 24)) {
        Refuse(kHourNotValid, kHourNotValidTitle);
        txtHours.selectAll = true;
        focus = txtHours.name;
        return false;
    }
    if (twelve) return true;  // as typed, and the focus stays
    if (*hour == 24) txtHours.text = "00";
    // A single digit is padded: "7" becomes "07".
    if (txtHours.text.size() == 1) txtHours.text = "0" + txtHours.text;
    if (moveFocus) focus = txtMinuts.name;
    return true;
}

bool frmScheduler::ValidateMinutes(bool moveFocus) {
    if (validating_) return true;
    if (txtMinuts.text.empty()) txtMinuts.text = "00";
    std::optional<int> minute = DigitsValue(txtMinuts.text);
    // 60 is no minute: refused like 61, not turned into 00 of the same hour.
    if (!minute || *minute > 59) {
        Refuse(kMinuteNotValid, kMinuteNotValidTitle);
        txtMinuts.selectAll = true;
        focus = txtMinuts.name;
        return false;
    }
    if (txtMinuts.text.size() == 1) txtMinuts.text = "0" + txtMinuts.text;
    if (moveFocus) focus = cmdOk.name;
    return true;
}

void frmScheduler::cmdOk_Click() {
    Platform& os = ctx_.os;
    // Everything is checked before anything is stored.
    int frequency = optDuration[2].value ? 2 : optDuration[1].value ? 1 : 0;
    DaySet days = 0;
    if (frequency == 2) {
        for (int d = 1; d <= 7; ++d)
            if (chkDay[d].value) days = DaySet(days | 1 << d);
        if (days == 0) {
            Ask(kNoWeeklyDay, kMbIconError, kAppTitle);
            return;
        }
    }
    if (!cmbAction.HasSelection()) {
        Ask(kNoTimedAction, kMbIconError, kAppTitle);
        focus = cmbAction.name;
        return;
    }
    // Enter presses OK with the focus still in a box: its check runs here.
    if (!ValidateHours(false) || !ValidateMinutes(false)) return;
    const bool twelve = opt12.value;
    const bool pm = cmb12.selected == 1;
    const int typedHour = DigitsValue(txtHours.text).value_or(0);
    const int minute = DigitsValue(txtMinuts.text).value_or(0);
    const char separator = TimeSeparator(ctx_.locale);
    // Built with ':' whatever the locale, since it is read back with ':'. In 12-hour form, "07",
    // "05" and PM give "07:05 PM", read as 19:05.
    std::string entered = TwoDigits(typedHour) + ":" + TwoDigits(minute);
    if (twelve) entered += pm ? " PM" : " AM";
    std::optional<TimeOfDay> time = ParseDownTime(entered, ':');
    if (!time) {
        Refuse(kHourNotValid, kHourNotValidTitle);
        focus = txtHours.name;
        return;
    }

    LocalTime now;
    ctx_.clock.GetLocalTime(now);
    const Frequency f = static_cast<Frequency>(frequency);
    WriteNumber(os, sv::Frequency, frequency);
    // The day set is written only for weekly; otherwise the stored days are left as they were.
    if (frequency == 2) WriteText(os, sv::OnDays, OnDaysText(days));
    const std::string downDate =
        ShortDateText(ctx_.locale, DownDateOnSave(f, days, *time, DateOf(now), TimeOfDayOf(now)));
    WriteText(os, sv::DownDate, downDate);
    // The stored text follows the chosen form: "07:05 PM" with the typed hour, or "19:05". Each
    // uses the locale separator, and Form_Load reads hour and minute back by position.
    const std::string downTime =
        twelve ? DownTimeText12(typedHour, minute, pm, separator) : DownTimeText(*time, separator);
    WriteText(os, sv::DownTime, downTime);
    // The selection was checked above, so the index is valid.
    const ListItem& action = cmbAction.items[std::size_t(cmbAction.selected)];
    WriteNumber(os, sv::TimedAction, action.itemData);
    WriteText(os, sv::TimedActionName, action.text);
    // Seconds from the list become milliseconds; no selection stores the 30-second default.
    const std::int32_t notifyTime =
        cmbMinuts.HasSelection() ? cmbMinuts.SelectedData() * 1000 : kDefaultLeadTime;
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteNumber(os, sv::TimeFormat, twelve ? 0 : 1);
    WriteNumber(os, sv::AmPm, pm ? 1 : 0);
    WriteNumber(os, sv::NotifyTime, notifyTime);
    WriteFlag(os, sv::ShowNotification, chkNotify.value);

    // The service and settings take the new action and notification choice at once, and the
    // caller's stopped flag is cleared.
    service_.schedule.timedAction = action.itemData;
    service_.TimedActionName = action.text;
    settings_.ShowNotification = chkNotify.value;
    timedServiceStoped_ = false;
    Unload();
}

void frmScheduler::cmdStop_Click() {
    // Only the enabled flag is cleared in the store; the other stored values stay, while the
    // controls are reset before unloading.
    if (Ask(kStopTimedQuestion, kMbIconQuestion | kMbYesNo, kAppTitle) != kIdYes) return;
    WriteFlag(ctx_.os, sv::TimedActionEnabled, false);
    timedServiceStoped_ = true;
    cmbAction.selected = cmbAction.items.empty() ? -1 : 0;
    txtHours.text = "00";
    txtMinuts.text = "00";
    optDuration[0].SetValue(true);
    Unload();
}

}  // namespace nf
