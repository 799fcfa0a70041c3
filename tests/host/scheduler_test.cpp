/*
 * Drives the frmScheduler dialog alone and from the resident frmShutDown window, inside the
 * simulated system of the SimTest fixture. SchedulerTest types into the dialog key by key, then
 * checks what Ok, Stop and the refusals write to the stored options and to the shared
 * TimedService. ResidentScheduleTest opens the dialog from the tray menu through a modal script
 * and advances the simulated clock. Across its cases the schedule is armed, paused, noticed and
 * aborted, with the tray picture following.
 */
#include "schedule/frm_scheduler.h"

#include "actions/catalogue.h"
#include "app/texts.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

// Owner handle for the dialog, so its message boxes can be checked as owned by it.
constexpr Handle kDialog = 0x5000;

// The dialog on the simulated Monday 2026-01-05 at 09:00, on Windows XP.
class SchedulerTest : public SimTest {
protected:
    // Stored format 1 opens the dialog in 24-hour mode; Ok writes 0 for the 12-hour choice.
    void SetUp() override {
        ctx.state.IsNT = true;
        ctx.state.CanSuspend = true;
        WriteNumber(os, sv::TimeFormat, 1);
    }
    void Open() {
        dialog.window = kDialog;
        dialog.Form_Load();
    }
    // Types a whole text into a box, as the keys do one after the other.
    void Type(TextBox& box, const std::string& keys) {
        box.text.clear();
        for (char c : keys) {
            if (box.keepKey && !box.keepKey(c)) continue;
            if (box.maxLength > 0 && int(box.text.size()) >= box.maxLength) break;
            box.text += c;
            box.onChange();
        }
    }
    // Registers the error box that the next refused hour must show.
    void ExpectHourRefused() {
        os.Expect(std::string(kHourNotValid), kMbIconError, std::string(kHourNotValidTitle));
    }
    void ExpectMinuteRefused() {
        os.Expect(std::string(kMinuteNotValid), kMbIconError, std::string(kMinuteNotValidTitle));
    }
    // Index of the action entry whose item data is the given number, or -1.
    int EntryOf(std::int32_t action) {
        for (std::size_t i = 0; i < dialog.cmbAction.items.size(); ++i)
            if (dialog.cmbAction.items[i].itemData == action) return int(i);
        return -1;
    }
    std::string Text(const StoredValue& v) { return ReadText(os, v); }
    std::int32_t Number(const StoredValue& v) { return ReadNumber(os, v); }

    ResidentSettings settings;
    TimedService service{ctx, settings, {}};
    // Set by the dialog when Stop is confirmed.
    bool stoped = false;
    frmScheduler dialog{ctx, service, settings, stoped};
};

// Action -1 counts as never saved, so the dialog preselects the settings' exit option. It then
// shows the disabled text, turns Stop off and starts at hour 00 on the first duration with the
// days off. With no lead time stored, the 30-second entry is chosen.
TEST_F(SchedulerTest, ANeverSavedScheduleOpensWithTheDefaultActionAndStopDisabled) {
    WriteNumber(os, sv::TimedAction, -1);
    settings.ExitOption = 4;
    Open();
    EXPECT_EQ(dialog.cmbAction.SelectedData(), 4);
    EXPECT_EQ(dialog.lblDate, "Timed ShutDown service is currently disabled");
    EXPECT_FALSE(dialog.cmdStop.enabled);
    EXPECT_EQ(dialog.txtHours.text, "00");
    EXPECT_TRUE(dialog.optDuration[0].value);
    EXPECT_FALSE(dialog.fraWeekly.enabled);
    EXPECT_EQ(dialog.cmbMinuts.SelectedData(), 30) << "no lead time stored: 30 seconds";
    ASSERT_EQ(dialog.cmbMinuts.items.size(), 8u);
    EXPECT_EQ(dialog.cmbMinuts.items[0].text, "5    Seconds");
    EXPECT_EQ(dialog.cmbMinuts.items[7].text, "10  Minute");
}

// Before the NT family, exit option 2 gives way to the first entry, and the stored exit option is
// rewritten to 0.
TEST_F(SchedulerTest, PowerOffAsTheDefaultOutsideTheNTFamilyBecomesShutDown) {
    os.SetVersion(sim::WinVersion::Win98);
    ctx.state.IsNT = false;
    WriteNumber(os, sv::TimedAction, -1);
    settings.ExitOption = 2;
    Open();
    EXPECT_EQ(dialog.cmbAction.selected, 0);
    EXPECT_EQ(Number(sv::ExitOption), 0);
}

// Frequency 2 selects the third duration, and each listed day checks its box. Format 0 with AmPm 1
// shows the 12-hour form with PM. A lead time not in the list leaves no entry selected.
TEST_F(SchedulerTest, AnArmedScheduleOpensAsStored) {
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteNumber(os, sv::TimedAction, 8);
    WriteNumber(os, sv::Frequency, 2);
    WriteText(os, sv::OnDays, "2;4;6");
    WriteText(os, sv::DownDate, "1/7/2026");
    WriteText(os, sv::DownTime, "10:30 PM");
    WriteNumber(os, sv::TimeFormat, 0);
    WriteNumber(os, sv::AmPm, 1);
    WriteNumber(os, sv::NotifyTime, 90000);  // not in the list
    settings.ShowNotification = true;
    Open();
    EXPECT_EQ(dialog.cmbAction.SelectedData(), 8);
    EXPECT_TRUE(dialog.optDuration[2].value);
    EXPECT_TRUE(dialog.fraWeekly.enabled && dialog.chkDay[2].enabled);
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(dialog.chkDay[d].value, d % 2 == 0) << d;
    EXPECT_EQ(dialog.lblDate, "Next Timed ShutDown on 1/7/2026 at 10:30 PM");
    EXPECT_TRUE(dialog.opt12.value && dialog.cmb12.visible);
    EXPECT_EQ(dialog.txtHours.text + ":" + dialog.txtMinuts.text, "10:30");
    EXPECT_EQ(dialog.cmb12.selected, 1);
    EXPECT_EQ(dialog.cmbMinuts.selected, -1);
    EXPECT_TRUE(dialog.chkNotify.value);
    EXPECT_TRUE(dialog.cmdStop.enabled);
}

// Hour 22 stored under the 12-hour format shows as 10, with PM taken from the hour rather than
// from the stored AmPm of 0.
TEST_F(SchedulerTest, AWaitWrittenTimeKeepsItsHalfOfTheDayInThe12HourForm) {
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteNumber(os, sv::TimedAction, 0);
    WriteText(os, sv::DownTime, "22:35");  // written by Wait after "10:30 PM"
    WriteNumber(os, sv::TimeFormat, 0);
    WriteNumber(os, sv::AmPm, 0);
    Open();
    EXPECT_EQ(dialog.txtHours.text, "10");
    EXPECT_EQ(dialog.cmb12.selected, 1);
}

TEST_F(SchedulerTest, HourAndMinuteBoxes) {
    Open();
    // Typing two characters checks at once; 24-hour mode.
    ExpectHourRefused();
    // Two characters trigger the check: 75 is refused, and focus stays on the hour with its text
    // selected. A valid hour moves focus on to the minutes.
    Type(dialog.txtHours, "75");
    EXPECT_EQ(dialog.focus, "txtHours");
    EXPECT_TRUE(dialog.txtHours.selectAll);
    Type(dialog.txtHours, "07");
    EXPECT_EQ(dialog.txtHours.text, "07");
    EXPECT_EQ(dialog.focus, "txtMinuts");
    // A single character is checked only when focus leaves, and then gets its leading zero.
    Type(dialog.txtHours, "9");  // then the focus leaves
    EXPECT_TRUE(dialog.txtHours.onValidate());
    EXPECT_EQ(dialog.txtHours.text, "09");
    // In 24-hour mode 24 shows as 00, as an empty box does after validation.
    Type(dialog.txtHours, "24");
    EXPECT_EQ(dialog.txtHours.text, "00");
    dialog.txtHours.text = "";
    EXPECT_TRUE(dialog.txtHours.onValidate());
    EXPECT_EQ(dialog.txtHours.text, "00");
    for (const char* bad : {".", "1."}) {
        ExpectHourRefused();
        dialog.txtHours.text = bad;
        EXPECT_FALSE(dialog.txtHours.onValidate()) << bad;
    }
    EXPECT_FALSE(dialog.txtHours.keepKey('a'));
    EXPECT_TRUE(dialog.txtHours.keepKey('\b'));

    // Minutes: 59 moves on to OK; 60 is refused like 61; one digit gets its zero.
    dialog.txtHours.text = "13";
    Type(dialog.txtMinuts, "59");
    EXPECT_EQ(dialog.focus, "cmdOk");
    for (const char* bad : {"60", "61"}) {
        ExpectMinuteRefused();
        Type(dialog.txtMinuts, bad);
        EXPECT_EQ(dialog.focus, "txtMinuts") << bad;
        EXPECT_EQ(dialog.txtHours.text, "13");
    }
    Type(dialog.txtMinuts, "5");
    EXPECT_TRUE(dialog.txtMinuts.onValidate());
    EXPECT_EQ(dialog.txtMinuts.text, "05");

    // 12-hour mode: up to 12 stays as typed and the focus stays.
    dialog.opt12.SetValue(true);
    dialog.focus.clear();
    Type(dialog.txtHours, "9");
    EXPECT_TRUE(dialog.txtHours.onValidate());
    EXPECT_EQ(dialog.txtHours.text, "9");
    EXPECT_EQ(dialog.focus, "");
    ExpectHourRefused();
    Type(dialog.txtHours, "13");
}

// To 12 hours, 13 to 23 become 1 to 11 with PM, 12 stays as noon with PM, and 00 to 09 take AM.
// Back to 24, PM adds 12 except to 12.
TEST_F(SchedulerTest, SwitchingBetween24And12Hours) {
    Open();
    struct Case {
        const char* hour;
        bool pm;           // the AM/PM choice before the switch to 24
        const char* to12;  // the hour shown in the 12-hour form
        bool pmAfter;
        const char* back;  // and back in the 24-hour form
    };
    for (const Case& c :
         {Case{"14", false, "02", true, "14"}, Case{"12", false, "12", true, "12"},
          Case{"00", false, "00", false, "00"}, Case{"09", false, "09", false, "09"},
          Case{"23", false, "11", true, "23"}}) {
        dialog.txtHours.text = c.hour;
        dialog.opt12.SetValue(true);
        EXPECT_FALSE(dialog.opt24.value);
        EXPECT_TRUE(dialog.cmb12.visible);
        EXPECT_EQ(dialog.txtHours.text, c.to12) << c.hour;
        EXPECT_EQ(dialog.cmb12.selected == 1, c.pmAfter) << c.hour;
        EXPECT_EQ(dialog.focus, "txtHours");
        dialog.opt24.SetValue(true);
        EXPECT_FALSE(dialog.cmb12.visible);
        EXPECT_EQ(dialog.txtHours.text, c.back) << c.hour;
    }
    // 12:15 AM is a quarter past midnight.
    dialog.opt12.SetValue(true);
    dialog.txtHours.text = "12";
    dialog.cmb12.selected = 0;
    dialog.opt24.SetValue(true);
    EXPECT_EQ(dialog.txtHours.text, "00");
}

// Saved Monday at 09:00. 10:30 PM and 09:00 AM, whose minute has not passed, fall today, while
// 00:10 AM falls tomorrow. The catalogue name, once frequency 0, format 0 and the 30-second lead
// are stored, and the shared service takes action 8.
TEST_F(SchedulerTest, OkStoresTheScheduleAndArmsIt) {
    Open();
    dialog.cmbAction.selected = EntryOf(8);
    dialog.opt12.SetValue(true);
    dialog.cmbMinuts.selected = -1;  // no lead time chosen: 30 seconds
    struct Case {
        const char* hour;
        const char* minute;
        bool pm;
        const char* downTime;
        const char* downDate;
    };
    // Saved on Monday 2026-01-05 at 09:00.
    for (const Case& c : {Case{"10", "30", true, "10:30 PM", "1/5/2026"},
                          Case{"00", "10", false, "00:10 AM", "1/6/2026"},
                          Case{"9", "00", false, "09:00 AM", "1/5/2026"},
                          Case{"12", "00", true, "12:00 PM", "1/5/2026"}}) {
        // Reset so each pass shows that its own Ok closed the dialog.
        dialog.closeRequested = false;
        dialog.txtHours.text = c.hour;
        dialog.txtMinuts.text = c.minute;
        dialog.cmb12.selected = c.pm ? 1 : 0;
        dialog.cmdOk_Click();
        EXPECT_TRUE(dialog.closeRequested);
        EXPECT_EQ(Text(sv::DownTime), c.downTime);
        EXPECT_EQ(Text(sv::DownDate), c.downDate) << c.downTime;
        EXPECT_EQ(Number(sv::AmPm), c.pm ? 1 : 0);
    }
    EXPECT_EQ(Number(sv::TimedActionEnabled), 1);
    EXPECT_EQ(Number(sv::TimedAction), 8);
    EXPECT_EQ(Text(sv::TimedActionName), "Force Restart");
    EXPECT_EQ(Number(sv::TimeFormat), 0);
    EXPECT_EQ(Number(sv::Frequency), 0);
    EXPECT_EQ(Number(sv::NotifyTime), 30000);
    EXPECT_EQ(service.schedule.timedAction, 8);
    EXPECT_EQ(service.TimedActionName, "Force Restart");
    EXPECT_FALSE(stoped);

    // Weekly on Wednesday and Friday at 08:00 (passed today): the coming Wednesday.
    dialog.opt24.SetValue(true);
    dialog.optDuration[2].SetValue(true);
    dialog.chkDay[4].SetValue(true);
    dialog.chkDay[6].SetValue(true);
    dialog.txtHours.text = "08";
    dialog.txtMinuts.text = "00";
    dialog.cmbMinuts.selected = 0;
    dialog.chkNotify.SetValue(false);
    dialog.cmdOk_Click();
    EXPECT_EQ(Number(sv::Frequency), 2);
    EXPECT_EQ(Text(sv::OnDays), "4;6");
    EXPECT_EQ(Text(sv::DownDate), "1/7/2026");
    EXPECT_EQ(Text(sv::DownTime), "08:00");
    EXPECT_EQ(Number(sv::TimeFormat), 1);
    EXPECT_EQ(Number(sv::NotifyTime), 5000);
    EXPECT_EQ(Number(sv::ShowNotification), 0);
    EXPECT_FALSE(settings.ShowNotification);
}

// A weekly schedule with no day, and then no action, are each refused with a box owned by the
// dialog. No value is added and the dialog stays open.
TEST_F(SchedulerTest, OkRefusalsStoreNothing) {
    Open();
    const std::size_t before = os.ValueNames(kHkeyLocalMachine, std::string(kOptionsKey)).size();
    dialog.optDuration[2].SetValue(true);
    os.Expect(std::string(kNoWeeklyDay), kMbIconError, std::string(kAppTitle));
    dialog.cmdOk_Click();
    dialog.optDuration[1].SetValue(true);
    dialog.cmbAction.selected = -1;
    os.Expect(std::string(kNoTimedAction), kMbIconError, std::string(kAppTitle));
    dialog.cmdOk_Click();
    EXPECT_FALSE(dialog.closeRequested);
    EXPECT_EQ(os.ValueNames(kHkeyLocalMachine, std::string(kOptionsKey)).size(), before);
    for (const sim::ShownBox& box : os.shown) EXPECT_EQ(box.owner, kDialog) << box.text;
}

// No leaves the schedule stored and the dialog open; Yes clears the flag, closes the dialog and
// sets stoped.
TEST_F(SchedulerTest, StopAsksFirst) {
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteText(os, sv::DownTime, "22:00");
    Open();
    os.Expect(std::string(kStopTimedQuestion), 0x24, std::string(kAppTitle), kIdNo);
    dialog.cmdStop_Click();
    EXPECT_FALSE(dialog.closeRequested);
    EXPECT_EQ(Number(sv::TimedActionEnabled), 1);
    os.Expect(std::string(kStopTimedQuestion), 0x24, std::string(kAppTitle), kIdYes);
    dialog.cmdStop_Click();
    EXPECT_TRUE(dialog.closeRequested);
    EXPECT_EQ(Number(sv::TimedActionEnabled), 0);
    EXPECT_TRUE(stoped);
}

// The dialog from the tray menu, and the notice in the resident window.
class ResidentScheduleTest : public SimTest {
protected:
    void SetUp() override {
        os.SetString(kHkeyLocalMachine, std::string(kUninstallKey), "Contact",
                     std::string(kInstallMarker));
        // Set before load so the tray can switch to the timed picture when armed.
        form.timedIcon = kTimedIcon;
        WriteNumber(os, sv::TimeFormat, 1);
        WriteFlag(os, sv::ShowNotification, true);
    }
    void Start() { form.Form_Load(kWindow, kIcon, kMenu); }
    // Picture of tray entry 125 on the resident window; at() throws if it is absent.
    Handle TrayPicture() { return os.trayIcons.at({kWindow, 125}).icon; }

    static constexpr Handle kWindow = 0x10052, kIcon = 0x2001, kMenu = 0x3001, kTimedIcon = 0x2002;
    frmShutDown form{ctx};
};

// The menu is busy while the dialog runs. Ok arms the schedule, starts the ticks and swaps the
// picture. Reopening stops the ticks until Cancel rearms the stored schedule, and after Stop has
// disarmed it, Cancel leaves it off.
TEST_F(ResidentScheduleTest, TheDialogPausesTheScheduleAndArmsWhatItStored) {
    Start();
    EXPECT_FALSE(form.TimedArmed());
    EXPECT_EQ(TrayPicture(), kIcon);
    kit.modalScript = [&](Dialog& d) {
        auto& dialog = static_cast<frmScheduler&>(d);
        EXPECT_TRUE(ctx.state.MenuBusy);
        EXPECT_EQ(dialog.Title(), "Timed ShutDown");
        dialog.txtHours.text = "22";
        dialog.txtMinuts.text = "00";
        dialog.cmdOk.Click();
    };
    form.OnMenuCommand(kCmdTimed);
    EXPECT_FALSE(ctx.state.MenuBusy);
    EXPECT_TRUE(form.TimedArmed());
    EXPECT_TRUE(form.timedService.tmrTimed.Enabled());
    EXPECT_EQ(TrayPicture(), kTimedIcon);

    // Open again: the ticks stop meanwhile; Cancel arms the stored schedule again.
    kit.modalScript = [&](Dialog& d) {
        EXPECT_FALSE(form.timedService.tmrTimed.Enabled());
        static_cast<frmScheduler&>(d).cmdCancel.Click();
    };
    form.OnMenuCommand(kCmdTimed);
    EXPECT_TRUE(form.timedService.tmrTimed.Enabled());

    // Stop disarms it, and a later Cancel leaves it off.
    kit.modalScript = [&](Dialog& d) { static_cast<frmScheduler&>(d).cmdStop.Click(); };
    os.Expect(std::string(kStopTimedQuestion), 0x24, std::string(kAppTitle), kIdYes);
    form.OnMenuCommand(kCmdTimed);
    EXPECT_FALSE(form.TimedArmed());
    EXPECT_EQ(TrayPicture(), kIcon);
    kit.modalScript = [&](Dialog& d) { static_cast<frmScheduler&>(d).cmdCancel.Click(); };
    form.OnMenuCommand(kCmdTimed);
    EXPECT_FALSE(form.TimedArmed());
}

// A once schedule for 09:01 today with a 5-second lead is armed at load, and the options window is
// opened. The notice must close the options first and free the menu. Once aborted, the schedule is
// spent without ExitWindowsEx.
TEST_F(ResidentScheduleTest, AStoredScheduleIsArmedAtStartAndItsNoticeClosesTheOptions) {
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteNumber(os, sv::TimedAction, 0);
    WriteText(os, sv::TimedActionName, "ShutDown");
    WriteText(os, sv::DownDate, "1/5/2026");
    WriteText(os, sv::DownTime, "09:01");
    WriteNumber(os, sv::NotifyTime, 5000);
    Start();
    EXPECT_TRUE(form.TimedArmed());
    EXPECT_EQ(TrayPicture(), kTimedIcon);
    form.options.mnuOptions_Click();
    ASSERT_TRUE(ctx.state.MenuBusy);

    bool optionsShownAtNotice = true;
    // While the notice is shown, records whether the options are still up, then clicks its cancel
    // button, labelled Abort.
    os.whileBoxShown = [&](sim::SimMessageBox& box) {
        optionsShownAtNotice = form.options.Shown();
        os.PostMessage(box.buttons.at(kBoxButtonCancel), kWmLButtonUp, 0, 0);  // Abort
    };
    // 70 seconds from 09:00 runs past the lead before 09:01.
    os.Advance(70000);
    ASSERT_EQ(os.ownedBoxes.size(), 1u);
    EXPECT_EQ(os.ownedBoxes[0].owner, kWindow);
    EXPECT_EQ(os.ownedBoxes[0].title, "Timed Shutdown");
    EXPECT_EQ(os.ownedBoxes[0].items.at(kBoxButtonCancel), "Abort");
    EXPECT_FALSE(optionsShownAtNotice) << "the options closed before the notice";
    EXPECT_FALSE(ctx.state.MenuBusy) << "so the tray menu works again";
    EXPECT_FALSE(form.TimedArmed()) << "an aborted once-schedule is spent";
    EXPECT_TRUE(CallsStartingWith("ExitWindowsEx").empty());
}

// On Windows 98, an idle lock after 60 seconds pauses the armed schedule. It is disarmed, its
// stored flag is cleared, the plain picture returns and the idle timer stops. The lock's end
// restores all four. A year-end date keeps the schedule itself from firing.
TEST_F(ResidentScheduleTest, AnIdleLockOn9xPausesTheScheduleAndTheLocksEndArmsItAgain) {
    os.SetVersion(sim::WinVersion::Win98);
    WriteFlag(os, sv::TimedActionEnabled, true);
    WriteNumber(os, sv::TimedAction, 0);
    WriteText(os, sv::TimedActionName, "ShutDown");
    WriteText(os, sv::DownDate, "12/31/2026");
    WriteText(os, sv::DownTime, "09:01");
    WriteFlag(os, sv::UseActivity, true);
    WriteNumber(os, sv::ActionActivity, kLockWorkstation);
    WriteNumber(os, sv::ActivityTime, 60);
    Start();
    ASSERT_TRUE(form.TimedArmed());

    os.Advance(61000);
    ASSERT_EQ(lockScreen.shown, 1);
    EXPECT_FALSE(form.TimedArmed());
    EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 0);
    EXPECT_EQ(TrayPicture(), kIcon);
    EXPECT_FALSE(form.activity.tmrActivity.Enabled());

    ASSERT_TRUE(lockScreen.onUnlocked);
    lockScreen.onUnlocked();
    EXPECT_TRUE(form.TimedArmed());
    EXPECT_EQ(ReadNumber(os, sv::TimedActionEnabled), 1);
    EXPECT_EQ(TrayPicture(), kTimedIcon);
    EXPECT_TRUE(form.activity.tmrActivity.Enabled());

    // A lock that paused nothing leaves the schedule as it is when it ends.
    form.timedService.StopTimedService();
    lockScreen.onUnlocked();
    EXPECT_FALSE(form.TimedArmed());
}

TEST_F(ResidentScheduleTest, TheCloseSequenceClosesAnOpenScheduleDialog) {
    Start();
    bool closed = false;
    // Unloads while the dialog is modal; that dialog's close must be requested.
    kit.modalScript = [&](Dialog& d) {
        form.Form_Unload();
        closed = d.closeRequested;
    };
    form.OnMenuCommand(kCmdTimed);
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace nf::test
