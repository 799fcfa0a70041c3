/*
 * Tests the remote shutdown dialog frmRemote over the simulated system. Open stores the computer
 * list, warning time and comment under the dialog's registry keys, shows the dialog and clears the
 * call log, so each test sees only the calls its clicks make. Each os.Expect names the message box
 * the next step must show, by text, icon and title. The tests cover the shutdown requests and
 * their error report, the countdown on the abort button, an abort during a run and the checks
 * before a run. They also cover loading and saving settings, the add, browse and remove buttons,
 * and opening from the main form's menu.
 */
#include <string>
#include <vector>

#include "app/texts.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/registry.h"
#include "remote/frm_remote.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

constexpr std::uint32_t HKLM = kHkeyLocalMachine;
const std::string kRemote(kRemoteKey);
const std::string kMachines(kMachinesKey);
const std::string kTitle(kAppTitle);
constexpr std::uint32_t kNetworkPathNotFound = 53;

class RemoteDialogTest : public SimTest {
protected:
    // Stored computers and settings, and the dialog opened on them.
    void Open(std::vector<std::string> computers, std::int32_t warning = 30,
              std::string comments = "Going down") {
        // Each computer is stored with its name as both the value name and its data.
        for (const std::string& c : computers) os.SetString(HKLM, kMachines, c, c);
        os.SetDword(HKLM, kRemote, "WarningTime", std::uint32_t(warning));
        os.SetString(HKLM, kRemote, "Comments", comments);
        kit.Show(remote);
        os.calls.clear();
    }
    std::vector<std::string> Requests() const {
        return CallsStartingWith("InitiateSystemShutdown");
    }

    frmRemote remote{ctx};
};

TEST_F(RemoteDialogTest, RunNowAsksEveryComputerAndReportsOnlyTheFailuresByteForByte) {
    Open({"ALPHA", "\\\\beta", "GAMMA"});
    // Only \\beta fails, so the report lists it alone, with the system's text for that error.
    os.shutdownErrors["\\\\beta"] = kNetworkPathNotFound;
    // Action 1 with Force set makes the last two request arguments 1 and 1.
    remote.cmbAction.selected = 1;  // Restart
    remote.chkForce.SetValue(true);
    os.Expect(
        "Some error occurred during remote shutdown:\r\n"
        "\r\nComputer: \\\\beta Error: The network path was not found.\r\n",
        kMbIconError, kTitle);
    remote.cmdRunNow.Click();
    // Names as typed; "Warn users of the action" is clear, the warning time still goes.
    EXPECT_EQ(Requests(), (std::vector<std::string>{
                              "InitiateSystemShutdown(\"ALPHA\",\"Going down\",30,1,1)",
                              "InitiateSystemShutdown(\"\\\\beta\",\"Going down\",30,1,1)",
                              "InitiateSystemShutdown(\"GAMMA\",\"Going down\",30,1,1)"}));
    // The error box is owned by the dialog window.
    EXPECT_EQ(os.boxOwners, std::vector<Handle>{remote.window});
    // One DoEvents per computer, three in all.
    EXPECT_EQ(CallsStartingWith("DoEvents").size(), 3u);
    // After the run both buttons are enabled again, the wait cursor is off and focus returns to
    // the comment.
    EXPECT_TRUE(remote.cmdRunNow.enabled && remote.cmdAbort.enabled);
    EXPECT_FALSE(os.waitCursor);
    EXPECT_EQ(remote.focus, "txtComments");
}

TEST_F(RemoteDialogTest, SuccessThenTheAbortButtonCountsTheWarningDown) {
    Open({"ALPHA", "BETA", "GAMMA"});
    os.Expect("Remote ShutDown was completed successfully", kMbIconInformation, kTitle);
    remote.cmdRunNow.Click();
    // The settings stored by Open leave action and force at 0.
    EXPECT_EQ(Requests().front(), "InitiateSystemShutdown(\"ALPHA\",\"Going down\",30,0,0)");
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown");
    // Each second takes one off the warning time: 30 - 1 = 29, then 1 after 28 more seconds. At 0
    // the caption resets, the button is disabled and its timer is gone.
    os.Advance(1000);
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown - 29");
    os.Advance(28000);
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown - 1");
    EXPECT_TRUE(remote.cmdAbort.enabled);
    os.Advance(1000);
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown");
    EXPECT_FALSE(remote.cmdAbort.enabled);
    EXPECT_EQ(os.timerCount(), 0u);
}

TEST_F(RemoteDialogTest, WhenEveryComputerFailsTheCountdownEndsAtItsNextTick) {
    Open({"ALPHA", "BETA"});
    // With every request failed there is nothing to abort, so the countdown stops at the next tick
    // and the failure count is back to 0.
    os.shutdownErrors = {{"ALPHA", kNetworkPathNotFound}, {"BETA", 5}};
    os.Expect(
        "Some error occurred during remote shutdown:\r\n"
        "\r\nComputer: ALPHA Error: The network path was not found.\r\n"
        "\r\nComputer: BETA Error: Access is denied.\r\n",
        kMbIconError, kTitle);
    remote.cmdRunNow.Click();
    os.Advance(1000);
    EXPECT_FALSE(remote.cmdAbort.enabled);
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown");
    EXPECT_EQ(remote.RemoteErrorCount, 0);
}

TEST_F(RemoteDialogTest, AShortWarningRunsNoCountdownAndTheSystemCloseWaits) {
    // A 3-second warning starts no countdown: after ten seconds the button is still enabled with
    // its plain caption.
    Open({"ALPHA"}, 3);
    os.Expect("Remote ShutDown was completed successfully", kMbIconInformation, kTitle);
    remote.cmdRunNow.Click();
    os.Advance(10000);
    EXPECT_TRUE(remote.cmdAbort.enabled);
    EXPECT_EQ(remote.cmdAbort.caption, "Abort ShutDown");
    // A system close is ignored while a request may still be aborted; Cancel then closes.
    remote.OnSystemClose();
    EXPECT_FALSE(remote.closeRequested) << "a pending request can still be aborted";
    remote.cmdCancel.Click();
    EXPECT_TRUE(remote.closeRequested);
}

TEST_F(RemoteDialogTest, AbortDuringARunEndsItBeforeTheNextRequestAndNothingCloses) {
    Open({"ALPHA", "BETA", "GAMMA"});
    bool frameDuringAbort = true;
    // Runs inside the run's DoEvents and acts only the first time the run is busy with no abort
    // sent yet; later calls return at once.
    os.whileDoEvents = [&] {
        if (!remote.Busy() || CallsStartingWith("AbortSystemShutdown").size() > 0) return;
        // Every way to close is refused while the list is being worked through.
        remote.cmdCancel_Click();
        remote.picClose_Click();
        remote.OnSystemClose();
        remote.cmdRunNow_Click();  // a second run cannot start inside the first
        os.Expect("Remote ShutDown aborted", kMbIconInformation, kTitle);
        remote.cmdAbort.Click();
        // Records whether Run Now was enabled at the moment of the abort; the run still holds it
        // disabled.
        frameDuringAbort = remote.cmdRunNow.enabled;
    };
    remote.cmdRunNow.Click();
    // The abort came during the first computer, so only ALPHA was asked, yet the abort goes to
    // every listed computer.
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(
        CallsStartingWith("AbortSystemShutdown"),
        (std::vector<std::string>{"AbortSystemShutdown(\"ALPHA\")", "AbortSystemShutdown(\"BETA\")",
                                  "AbortSystemShutdown(\"GAMMA\")"}));
    EXPECT_FALSE(frameDuringAbort) << "the run's loop had not ended yet";
    EXPECT_FALSE(remote.closeRequested);
    EXPECT_TRUE(remote.cmdRunNow.enabled);
    // The countdown ends at its next tick.
    os.Advance(1000);
    EXPECT_FALSE(remote.cmdAbort.enabled);
}

TEST_F(RemoteDialogTest, RunNowRefusesWhatIsMissing) {
    // Each check fails in turn and moves focus to the field at fault: no computers, then no
    // action, then a comment of spaces only.
    Open({});
    os.Expect("Please add computer(s) for ShutDown", kMbIconError, kTitle);
    remote.cmdRunNow.Click();
    EXPECT_EQ(remote.focus, "lstComputers");
    remote.AddComputer("ALPHA");
    remote.cmbAction.selected = -1;
    os.Expect("Please select the ShutDown action", kMbIconError, kTitle);
    remote.cmdRunNow.Click();
    EXPECT_EQ(remote.focus, "cmbAction");
    remote.cmbAction.selected = 0;
    remote.txtComments.text = "   ";
    os.Expect("Please type the comment that will be shown to the users", kMbIconError, kTitle);
    remote.cmdRunNow.Click();
    EXPECT_EQ(remote.focus, "txtComments");
    // None of the refused runs sends a request or enables Abort.
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(remote.cmdAbort.enabled);
}

TEST_F(RemoteDialogTest, StoredSettingsLoadAsShownOrAsTheirDefaults) {
    struct Case {
        std::uint32_t action, warning;
        int selected;
        std::string shown;
    };
    // Each case gives the stored action and warning, then the expected selection and shown text.
    // Action 5 falls back to 0, and warnings 0 and 999 fall back to 20, while 1 and 998 show as
    // stored.
    const Case cases[] = {{1, 998, 1, "998"}, {0, 1, 0, "1"}, {5, 0, 0, "20"}, {1, 999, 1, "20"}};
    for (const Case& c : cases) {
        os.SetDword(HKLM, kRemote, "Action", c.action);
        os.SetDword(HKLM, kRemote, "WarningTime", c.warning);
        os.SetDword(HKLM, kRemote, "Warn", 2);  // only 1 ticks it
        remote.LoadRemoteSettings();
        EXPECT_EQ(remote.cmbAction.selected, c.selected) << c.action;
        EXPECT_EQ(remote.txtWarningTime.text, c.shown) << c.warning;
        EXPECT_FALSE(remote.chkWarn.value);
        EXPECT_FALSE(remote.txtWarningTime.enabled);
    }
    remote.chkWarn.SetValue(true);
    EXPECT_TRUE(remote.txtWarningTime.enabled);
    remote.txtWarningTime.text = "";
    // An emptied warning box reads 0 once it loses focus.
    remote.txtWarningTime_LostFocus();
    EXPECT_EQ(remote.txtWarningTime.text, "0");
}

TEST_F(RemoteDialogTest, TheListSurvivesAnUnreadableValueAndSaveWritesItWhole) {
    os.SetString(HKLM, kMachines, "ALPHA", "ALPHA");
    // A 300-character name cannot be read, yet GAMMA after it is still listed.
    os.SetString(HKLM, kMachines, std::string(300, 'n'), "too long a name");
    os.SetString(HKLM, kMachines, "GAMMA", "GAMMA");
    kit.Show(remote);
    EXPECT_EQ(remote.lstComputers.items, (std::vector<std::string>{"ALPHA", "GAMMA"}));

    remote.AddComputer("DELTA");
    remote.cmbAction.selected = 1;
    remote.chkForce.SetValue(true);
    remote.chkWarn.SetValue(true);
    remote.txtWarningTime.text = "45";
    remote.txtComments.text = "Back soon";
    // Save closes the dialog and rewrites the list in its shown order, storing each setting as a
    // number and the comment as text.
    remote.cmdSave.Click();
    EXPECT_TRUE(remote.closeRequested);
    EXPECT_EQ(os.ValueNames(HKLM, kMachines),
              (std::vector<std::string>{"ALPHA", "GAMMA", "DELTA"}));
    EXPECT_EQ(ReadRegString(os, HKLM, kMachines, "DELTA"), "DELTA");
    for (auto [name, value] :
         {std::pair{"Action", 1}, {"Force", 1}, {"WarningTime", 45}, {"Warn", 1}})
        EXPECT_EQ(ReadRegNumber(os, HKLM, kRemote, name), value) << name;
    EXPECT_EQ(ReadRegString(os, HKLM, kRemote, "Comments"), "Back soon");

    // An emptied list leaves the key, empty, and opens empty.
    frmRemote again(ctx);
    kit.Close(remote);
    kit.Show(again);
    // Saving an emptied list leaves the machines key in place with no values.
    again.lstComputers.items.clear();
    again.cmdSave.Click();
    EXPECT_TRUE(os.KeyExists(HKLM, kMachines));
    EXPECT_TRUE(os.ValueNames(HKLM, kMachines).empty());
}

TEST_F(RemoteDialogTest, AddRefusesADuplicateInAnyCaseOnApplyAndOnOk) {
    Open({"PC01"});
    std::vector<bool> applyEnabled;
    // Runs while the add dialog is shown modally.
    kit.modalScript = [&](Dialog& dialog) {
        auto& add = static_cast<frmManAdd&>(dialog);
        EXPECT_FALSE(add.cmdApply.enabled);
        // The duplicate check ignores case and surrounding spaces, while the message quotes the
        // text as typed. Apply and OK both refuse, and the dialog stays open.
        add.txtComputer.text = "  pc01 ";
        add.txtComputer_Change();
        applyEnabled.push_back(add.cmdApply.enabled);
        os.Expect("Computer name '  pc01 ' is already added.", kMbIconError, kTitle);
        add.cmdApply.Click();
        os.Expect("Computer name '  pc01 ' is already added.", kMbIconError, kTitle);
        add.cmdOK.Click();
        EXPECT_FALSE(add.closeRequested);
        EXPECT_EQ(os.boxOwners.back(), add.window);

        add.txtComputer.text = " pc02 ";
        add.txtComputer_Change();
        // Apply adds the trimmed name pc02, clears the box, disables Apply and returns focus to
        // the box.
        add.cmdApply.Click();
        EXPECT_EQ(add.txtComputer.text, "");
        EXPECT_FALSE(add.cmdApply.enabled);
        EXPECT_EQ(add.focus, "txtComputer");
        add.txtComputer.text = "   ";
        add.txtComputer_Change();
        applyEnabled.push_back(add.cmdApply.enabled);
        add.cmdOK.Click();  // blank: nothing
        EXPECT_FALSE(add.closeRequested);
        add.txtComputer.text = "PC03";
        add.cmdOK.Click();
        EXPECT_TRUE(add.closeRequested);
    };
    remote.cmdAdd.Click();
    // Apply was enabled for the padded pc01 and disabled for spaces only.
    EXPECT_EQ(applyEnabled, (std::vector<bool>{true, false}));
    EXPECT_EQ(remote.lstComputers.items, (std::vector<std::string>{"PC01", "pc02", "PC03"}));
}

TEST_F(RemoteDialogTest, BrowseAddsANewComputerOnlyAndRemoveNeedsASelection) {
    Open({"PC01"});
    // The first answer is trimmed and added, the duplicate is dropped with no message box
    // expected, and nullopt, a cancelled browse, adds nothing.
    os.browseAnswers = {std::string("  SERVER "), std::string("pc01"), std::nullopt};
    for (int i = 0; i < 3; ++i) remote.cmdBrowse.Click();
    EXPECT_EQ(remote.lstComputers.items, (std::vector<std::string>{"PC01", "SERVER"}));
    // The browse is owned by the dialog window and shows this prompt.
    EXPECT_EQ(
        CallsStartingWith("SHBrowseForFolder").front(),
        "SHBrowseForFolder(" + sim::Hex(remote.window) + ",\"Please Select NT Machine only\")");

    // Remove with nothing selected warns; with PC01 selected it removes that entry and focuses the
    // list.
    os.Expect("Please select the item for remove.", kMbIconWarning, kTitle);
    remote.cmdRemove.Click();
    remote.lstComputers.selected = 0;
    remote.cmdRemove.Click();
    EXPECT_EQ(remote.lstComputers.items, std::vector<std::string>{"SERVER"});
    EXPECT_EQ(remote.focus, "lstComputers");
}

TEST_F(RemoteDialogTest, TheTrayItemOpensTheDialogModally) {
    // The install marker is stored under the uninstall key before the form loads.
    os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
    frmShutDown form(ctx);
    form.Form_Load(0x10052, 0x2001, 0x3001);
    bool busy = false;
    // MenuBusy is true while the modal dialog runs and false again once it returns.
    kit.modalScript = [&](Dialog& dialog) {
        EXPECT_EQ(dialog.Title(), "Remote ShutDown");
        busy = ctx.state.MenuBusy;
    };
    form.OnMenuCommand(kCmdRemote);
    EXPECT_TRUE(busy);
    EXPECT_FALSE(ctx.state.MenuBusy);
}

}  // namespace
}  // namespace nf::test
