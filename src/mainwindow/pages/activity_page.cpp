/*
 * Fills the Activity page's idle-time list and moves the idle monitor's settings between the
 * stored values, the options in memory and the page's controls. Load reads the flag, action and
 * time at start. Open refills the action list and reselects from memory as the window opens.
 * Validate refuses OK while the box is ticked and either list lacks a selection. Store writes the
 * choices back, or zeroes them in memory when the box is cleared, and ApplyGroup with Wire make
 * both lists follow the box.
 */
#include "mainwindow/pages/activity_page.h"

#include "actions/perform.h"
#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "settings/layout.h"

namespace nf {

namespace {

// One row of the idle-time list: the text shown and the seconds kept as that item's data.
struct IdleTime {
    const char* text;
    std::int32_t seconds;
};
// Inner blanks as shown: four after a one-digit number, two after a two-digit one.
constexpr IdleTime kIdleTimes[] = {
    {"1    Minute", 60},   {"2    Minutes", 120}, {"3    Minutes", 180}, {"5    Minutes", 300},
    {"10  Minutes", 600},  {"15  Minutes", 900},  {"20  Minutes", 1200}, {"25  Minutes", 1500},
    {"30  Minutes", 1800}, {"45  Minutes", 2700}, {"1    Hour", 3600},   {"2    Hours", 7200},
    {"3    Hours", 10800},
};

constexpr std::string_view kNoIdleAction = "Please select the action for running after idle time.";
constexpr std::string_view kNoIdleTime = "Please select the idle time.";

}  // namespace

// Clearing first means a second call still leaves thirteen items, not twenty-six.
void ActivityPage::FillActivityTimes() {
    cmbActivityTime.Clear();
    for (const IdleTime& t : kIdleTimes) cmbActivityTime.Add(t.text, t.seconds);
}

void ActivityPage::Load(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    s.UseActivity = ReadFlag(os, sv::UseActivity);
    // An index the catalogue does not know becomes 0, as a missing value would.
    s.ActionActivity = ActionOrZero(ReadNumber(os, sv::ActionActivity));
    s.ActivityTime = ReadNumber(os, sv::ActivityTime);
    if (s.UseActivity) {
        chkActivity.SetValue(true);
        SelectByItemData(cmbActionActivity, s.ActionActivity);
        // An idle time of 0 or less matches no item: the first one is shown.
        SelectByItemData(cmbActivityTime, s.ActivityTime);
    } else {
        chkActivity.SetValue(false);
    }
}

void ActivityPage::Open(frmShutDown& form) {
    const ResidentSettings& s = form.settings;
    FillActionList(form.context(), cmbActionActivity);
    // With the setting off, neither the box nor the lists are touched here.
    if (s.UseActivity) {
        chkActivity.SetValue(true);
        SelectByItemData(cmbActionActivity, s.ActionActivity);
        SelectByItemData(cmbActivityTime, s.ActivityTime);
    }
}

std::optional<Refusal> ActivityPage::Validate(frmShutDown&) {
    if (chkActivity.value && !cmbActionActivity.HasSelection())
        return Refusal{kNoIdleAction, kMbIconError, kAppTitle, kTabActivity,
                       cmbActionActivity.name};
    if (chkActivity.value && !cmbActivityTime.HasSelection())
        return Refusal{kNoIdleTime, kMbIconError, kAppTitle, kTabActivity, cmbActivityTime.name};
    return std::nullopt;
}

void ActivityPage::Store(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    StoreBox(os, sv::UseActivity, chkActivity, s.UseActivity);
    // When the box is cleared, only the flag is written: the stored action and time keep their old
    // values on disk, while memory holds 0 for both.
    if (s.UseActivity) {
        s.ActionActivity = cmbActionActivity.SelectedData();
        s.ActivityTime = cmbActivityTime.SelectedData();
        WriteNumber(os, sv::ActionActivity, s.ActionActivity);
        WriteNumber(os, sv::ActivityTime, s.ActivityTime);
    } else {
        s.ActionActivity = 0;
        s.ActivityTime = 0;
    }
}

void ActivityPage::Cancel(frmShutDown& form) {
    ClearIfTickedAgainst(chkActivity, form.settings.UseActivity);
}

void ActivityPage::ApplyGroup(frmShutDown&) {
    // One assignment chain, so both lists always share the box's state.
    cmbActionActivity.enabled = cmbActivityTime.enabled = chkActivity.value;
}

void ActivityPage::Wire(frmShutDown& form) { GroupBox(chkActivity, form); }

}  // namespace nf
