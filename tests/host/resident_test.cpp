/*
 * Drives the resident tray window, `frmShutDown`, through the simulated platform: first-run
 * defaults, loading stored options into memory and the settings pages, keeping the startup Run
 * entry current, the tray icon and its menu, hot keys, and closing. Most tests seed values under
 * the options key, call `Form_Load` through `Start`, then compare recorded calls, tray icons, hot
 * keys and registry values with what is expected. The action executor, the question texts, the
 * hot-key lists and the Run-entry helpers are also checked on their own. `ctx.state` (`MenuBusy`,
 * `HiddenMode`, `Is9x`) is shared between the form and the executor, and several tests set it
 * directly.
 */
#include <functional>
#include "actions/catalogue.h"
#include "actions/executor.h"
#include "actions/perform.h"
#include "app/texts.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "mainwindow/hotkey.h"
#include "platform/registry.h"
#include "settings/layout.h"
#include "settings/run_entry.h"

namespace nf::test {
namespace {

using sim::WinVersion;
constexpr std::uint32_t HKLM = kHkeyLocalMachine;
const std::string kOptions(kOptionsKey);
const std::string kRun(kRunKey);
// Handles handed to `Form_Load`; the window shows up in recorded calls as 0x10052, and the icon
// handle is compared with the one the tray icon was added with.
constexpr Handle kWindow = 0x10052, kIcon = 0x2001, kMenu = 0x3001;
const std::string kExe = "C:\\Program Files\\Nightfall\\nightfall.exe";
// Its path holds a blank: the Run entry quotes it.
const std::string kRunEntry = "\"" + kExe + "\"";

class ResidentTest : public SimTest {
protected:
    // Writes the install marker, so `Form_Load` treats the program as already set up and writes no
    // defaults. Later reads then see only the values a test seeds.
    void Install() {
        os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
    }
    void Start() { form.Form_Load(kWindow, kIcon, kMenu); }
    // Reads an options value as a signed number, so a value that was never written and one stored
    // as 0 both read back the same way the form sees them.
    std::int32_t Number(const std::string& name) { return ReadRegNumber(os, HKLM, kOptions, name); }
    // Returns the calls recorded from index `first` onward; tests take `first` from
    // `os.calls.size()` just before the step they check.
    std::vector<std::string> Since(std::size_t first) const {
        return {os.calls.begin() + std::ptrdiff_t(first), os.calls.end()};
    }
    // Delivers the tray callback message with the mouse message in the last argument, the way the
    // shell reports clicks on the icon.
    void Tray(std::intptr_t mouse) { form.WindowProc(kTrayCallbackMessage, 0, mouse); }

    // Built on the fixture's `ctx`, so it shares the simulated platform, the UI kit and the state
    // flags with the test body.
    frmShutDown form{ctx};
};

// No marker is installed, so this start is a first run: it writes the Run entry, the marker and
// the defaults, then loads them at once.
TEST_F(ResidentTest, FirstStartWritesTheDefaultsOnceAndInOrder) {
    Start();
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"), kRunEntry);
    EXPECT_EQ(ReadRegString(os, HKLM, std::string(kUninstallKey), "Contact"), kInstallMarker);
    const std::pair<const char*, std::int32_t> expected[] = {
        {"StartUp", 1},          {"Confirmation", 1},
        {"ExitOption", 0},       {"TimedActionEnabled", 0},
        {"TimedAction", -1},     {"TimeFormat", 1},
        {"ShowNotification", 1}, {"HotAction", 13}};
    for (const auto& [name, value] : expected) EXPECT_EQ(Number(name), value) << name;
    // Every per-action menu flag starts at 1, so every action appears in the tray menu.
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(Number(MenuShowName(i)), 1);
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "UseHotKey"), nullptr) << "only the first-run values";
    // Loaded at once: the tip names action 0 and every action is in the menu.
    EXPECT_EQ(form.trayIcon.tip, "ShutDown Computer");
    EXPECT_TRUE(form.settings.StartUp && form.settings.Confirmation);
    for (int i = 0; i < kActionCount; ++i) EXPECT_TRUE(form.mnuShutDown(i).visible);

    // With the marker present nothing is written again.
    WriteRegNumber(os, HKLM, kOptions, "Confirmation", 0);
    frmShutDown second(ctx);
    // The first form's icon is dropped so the second form adds its own on a fresh simulated shell
    // with the same window and icon id.
    os.trayIcons.clear();
    second.Form_Load(kWindow, kIcon, kMenu);
    EXPECT_EQ(Number("Confirmation"), 0);
}

// `ValueNames` lists the options in the order they were written: the eight fixed names, then one
// `MenuShow` name per action. A second call changes neither the list nor `TimedAction`'s -1.
TEST_F(ResidentTest, FirstRunDefaultsAreWrittenInOrderAndTwiceChangesNothing) {
    WriteFirstRunDefaults(os, kExe);
    std::vector<std::string> expected = {
        "StartUp",     "Confirmation", "ExitOption",       "TimedActionEnabled",
        "TimedAction", "TimeFormat",   "ShowNotification", "HotAction"};
    for (int i = 0; i < kActionCount; ++i) expected.push_back(MenuShowName(i));
    EXPECT_EQ(os.ValueNames(HKLM, kOptions), expected);
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"), kRunEntry);
    EXPECT_TRUE(FirstRunDone(os));
    WriteFirstRunDefaults(os, kExe);
    EXPECT_EQ(os.ValueNames(HKLM, kOptions), expected);
    EXPECT_EQ(Number("TimedAction"), -1);
}

// One stored-options scenario: the version to simulate, DWORD values and optional string values
// written before `Start`, and a check run on the loaded form and the platform.
struct LoadCase {
    const char* what;
    WinVersion version;
    std::vector<std::pair<std::string, std::uint32_t>> numbers;  // stored as DWORDs
    std::function<void(const frmShutDown&, sim::SimPlatform&)> check;
    std::vector<std::pair<std::string, std::string>> texts = {};
};

class LoadSettingsTest : public ResidentTest, public ::testing::WithParamInterface<LoadCase> {};

// `Install` comes first, so no defaults overwrite the seeded values. The version is set before
// `Start` because loading depends on it.
TEST_P(LoadSettingsTest, ReadsAndApplies) {
    Install();
    os.SetVersion(GetParam().version);
    for (const auto& [name, value] : GetParam().numbers) os.SetDword(HKLM, kOptions, name, value);
    for (const auto& [name, text] : GetParam().texts) os.SetString(HKLM, kOptions, name, text);
    Start();
    GetParam().check(form, os);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LoadSettingsTest,
    ::testing::Values(
        LoadCase{"flags count only as exactly 1, but the hot key's",
                 WinVersion::WinXP,
                 {{"StartUp", 2},
                  {"Confirmation", 2},
                  {"UseActivity", 2},
                  {"RunComand", 2},
                  {"UsePassword", 2},
                  {"UseHotKey", 2},
                  {"Key", 'K'},
                  {"HotKey", 4},
                  {"Modifier_1", 1},
                  {"Modifier_2", 2}},
                 [](const frmShutDown& f, sim::SimPlatform& os) {
                     // Each of these flags is stored as 2 and reads false, since only exactly 1
                     // counts; `UseHotKey` at 2 still reads true.
                     EXPECT_FALSE(f.settings.StartUp || f.settings.Confirmation ||
                                  f.settings.UseActivity || f.settings.RunComand ||
                                  f.settings.UsePassword);
                     EXPECT_FALSE(f.pages.chkStartUp.value);
                     EXPECT_TRUE(f.settings.UseHotKey);
                     EXPECT_TRUE(f.pages.chkUseHotKey.value);
                     // Key 'K' and the stored list choice 4 are selected. `Modifier_1` 1 with
                     // `Modifier_2` 2 combine to 3, the value the hot key is registered with.
                     EXPECT_EQ(f.pages.cmbKey.SelectedData(), 'K');
                     EXPECT_EQ(f.pages.cmbModifires.SelectedData(), 4);
                     EXPECT_EQ(os.hotKeys.count({3u, 'K'}), 1u) << "registered as Alt+Ctrl";
                 }},
        LoadCase{"no power off outside NT: stored back as 0, the tip keeps its text",
                 WinVersion::Win98,
                 {{"ExitOption", 9}},
                 [](const frmShutDown& f, sim::SimPlatform& os) {
                     // ExitOption 9 is refused outside NT and stored back as 0. The tip stays at
                     // the program's default title rather than taking action 0's caption.
                     EXPECT_EQ(f.settings.ExitOption, 0);
                     EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "ExitOption"), 0);
                     EXPECT_EQ(f.trayIcon.tip, "Nightfall");
                 }},
        LoadCase{"power off is kept on NT",
                 WinVersion::Win2000,
                 {{"ExitOption", 9}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     // On NT the same 9 is kept, and the tip takes that action's caption.
                     EXPECT_EQ(f.settings.ExitOption, 9);
                     EXPECT_EQ(f.trayIcon.tip, "Force Power OFF");
                 }},
        LoadCase{"out-of-range actions read as 0, an idle time of 0 shows the first time",
                 WinVersion::WinXP,
                 {{"ExitOption", 57},
                  {"UseActivity", 1},
                  {"ActionActivity", 0xFFFFFFFF},
                  {"ActivityTime", 0},
                  {"HotAction", 14}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     // 57 and 0xFFFFFFFF fall outside the action indexes and load as 0. HotAction
                     // 14 is above 13, the value meaning "the default action", and also becomes 0.
                     EXPECT_EQ(f.settings.ExitOption, 0);
                     EXPECT_EQ(f.trayIcon.tip, "ShutDown Computer");
                     EXPECT_EQ(f.settings.ActionActivity, 0);
                     EXPECT_EQ(f.settings.HotAction, 0);
                     EXPECT_TRUE(f.pages.chkActivity.value);
                     // No list item carries the data 0, so the first idle time is selected and the
                     // monitor stays ticked.
                     EXPECT_EQ(f.pages.cmbActivityTime.selected, 0);
                     EXPECT_EQ(f.pages.cmbActivityTime.items[0].text, "1    Minute");
                 }},
        LoadCase{"the idle monitor's stored choices are selected by item data",
                 WinVersion::WinXP,
                 {{"UseActivity", 1}, {"ActionActivity", 7}, {"ActivityTime", 2700}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     EXPECT_EQ(f.pages.cmbActionActivity.SelectedData(), 7);
                     // Items are matched by their data, not their position: 2700 seconds is 2700 /
                     // 60 = 45 minutes, the item whose text the check reads.
                     EXPECT_EQ(f.pages.cmbActivityTime.SelectedData(), 2700);
                     EXPECT_EQ(f.pages.cmbActivityTime.items[f.pages.cmbActivityTime.selected].text,
                               "45  Minutes");
                 }},
        LoadCase{"a command with a time limit",
                 WinVersion::WinXP,
                 {{"RunComand", 1}, {"WaitForComand", 1}, {"CmdTimeOut", 120}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     // With a command stored, the wait box is ticked and enabled, the command and
                     // browse controls are enabled, and the timeout 120 shows as text. Both string
                     // values are loaded.
                     EXPECT_TRUE(f.pages.chkRunCmd.value);
                     EXPECT_TRUE(f.pages.chkWaitForCmd.value && f.pages.chkWaitForCmd.enabled);
                     EXPECT_TRUE(f.pages.txtCommand.enabled && f.pages.cmdBrowse.enabled);
                     EXPECT_TRUE(f.pages.txtCmdTimeOut.enabled);
                     EXPECT_EQ(f.pages.txtCmdTimeOut.text, "120");
                     EXPECT_EQ(f.settings.CmdText, "backup.cmd");
                     EXPECT_EQ(f.pages.txtParams.text, "/all");
                 },
                 {{"CmdText", "backup.cmd"}, {"CmdParams", "/all"}}},
        LoadCase{"no command: its texts stay out of memory and the boxes",
                 WinVersion::WinXP,
                 {{"RunComand", 0}, {"WaitForComand", 1}, {"CmdTimeOut", 0xFFFFFFFF}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     // With `RunComand` 0 the stored wait flag of 1 is neither shown nor enabled.
                     // The command text stays out of memory and the box, and the unsigned timeout
                     // shows as empty text.
                     EXPECT_FALSE(f.pages.chkWaitForCmd.value || f.pages.chkWaitForCmd.enabled);
                     EXPECT_EQ(f.settings.CmdText, "");
                     EXPECT_EQ(f.pages.txtCommand.text, "");
                     EXPECT_EQ(f.pages.txtCmdTimeOut.text, "");
                 },
                 {{"CmdText", "backup.cmd"}}},
        LoadCase{"privacy flags tick their list items",
                 WinVersion::WinXP,
                 {{"ClearRun", 1}, {"DelCookies", 2}, {"ClearTypedURLs", 1}},
                 [](const frmShutDown& f, sim::SimPlatform&) {
                     // The two values of 1 tick two list items; `DelCookies` at 2 ticks nothing,
                     // by the same exactly-1 rule as the flags.
                     EXPECT_EQ(
                         f.pages.lstBeforeShutDown.checked,
                         (CheckList::Ticks{false, false, false, true, false, false, false, true}));
                     EXPECT_TRUE(f.settings.privacy[kClearRun]);
                 }}),
    [](const ::testing::TestParamInfo<LoadCase>& param) {
        // Cases are named by index because the `what` texts hold blanks, which GoogleTest does not
        // accept in parameter names.
        return "Case" + std::to_string(param.index);
    });

// With `StartUp` and `RunHide` on, an entry pointing at an old location is rewritten to the
// current quoted path plus " /hide".
TEST_F(ResidentTest, RunEntryFollowsAMovedProgramButIsNeverDeletedHere) {
    Install();
    os.SetDword(HKLM, kOptions, "StartUp", 1);
    os.SetDword(HKLM, kOptions, "RunHide", 1);
    os.SetString(HKLM, kRun, "Nightfall", "D:\\Old\\nightfall.exe /hide");
    Start();
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"), kRunEntry + " /hide");

    // The same path in other letters is left as it is.
    os.SetString(HKLM, kRun, "Nightfall", "\"c:\\program files\\nightfall\\NIGHTFALL.EXE\" /HIDE");
    frmShutDown again(ctx);
    os.trayIcons.clear();
    again.Form_Load(kWindow, kIcon, kMenu);
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"),
              "\"c:\\program files\\nightfall\\NIGHTFALL.EXE\" /HIDE");
}

// `StartUp` is not seeded here, so it reads as off; the load neither rewrites nor deletes a stale
// entry.
TEST_F(ResidentTest, StaleRunEntryStaysWhileStartUpIsOff) {
    Install();
    os.SetString(HKLM, kRun, "Nightfall", "D:\\Old\\nightfall.exe");
    Start();
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"), "D:\\Old\\nightfall.exe");
}

// `MenuShow12` is stored as 2, which does not count as shown, so only actions 1, 4 and 10 are
// visible. `ExitOption` 1 makes restart the default, and its caption becomes the tip.
TEST_F(ResidentTest, MenuAfterStart) {
    Install();
    os.userName = "jsmith";
    os.SetDword(HKLM, kOptions, "ExitOption", 1);
    os.SetDword(HKLM, kOptions, "MenuShow1", 1);
    os.SetDword(HKLM, kOptions, "MenuShow4", 1);
    os.SetDword(HKLM, kOptions, "MenuShow10", 1);
    os.SetDword(HKLM, kOptions, "MenuShow12", 2);
    os.SetDword(HKLM, kOptions, "Confirmation", 1);
    Start();
    // The log-off captions append the simulated user name and an ellipsis. The matching settings
    // check box takes the same caption, while the batch-file and shortcut sub-menus below do not.
    EXPECT_EQ(form.mnuShutDown(kLogOff).caption, "Log Off jsmith...");
    EXPECT_EQ(form.mnuShutDown(kForceLogOff).caption, "Force Log Off jsmith...");
    EXPECT_EQ(form.pages.chkMnuShow[kForceLogOff].caption, "Force Log Off jsmith...");
    // The batch-file and shortcut sub-menus keep their fixed captions.
    EXPECT_EQ(form.mnuFile.Find(kCmdCreateBatch + kLogOff)->caption, "Log Off");
    EXPECT_EQ(form.mnuFile.Find(kCmdShell + kForceLogOff)->caption, "Force Log Off");
    for (int i = 0; i < kActionCount; ++i) {
        bool shown = i == 1 || i == 4 || i == 10;
        EXPECT_EQ(form.mnuShutDown(i).visible, shown) << i;
        EXPECT_EQ(form.pages.chkMnuShow[i].value, shown) << i;
    }
    EXPECT_TRUE(form.mnuFile.Find(kCmdRemote)->enabled);
    EXPECT_EQ(form.trayIcon.tip, "Restart Computer");
    // The simulated shell holds the icon under the window and id 125, with the form's current tip,
    // the icon handle and the callback message the form listens on.
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).tip, "Restart Computer");
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).callbackMessage, 1025u);
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).flags, 7u);
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).icon, kIcon);

    // Right button: foreground first, then the menu with the default in bold.
    std::size_t mark = os.calls.size();
    // The window is brought to the foreground before the menu is tracked. The default item, the
    // command for the stored exit option, is passed as the bold one.
    Tray(kWmRButtonUp);
    EXPECT_EQ(Since(mark), (std::vector<std::string>{"SetForegroundWindow(0x10052)",
                                                     "TrackPopupMenu(default=301)"}));
    // The menu built for this click has 27 top-level entries, ending with Exit.
    EXPECT_EQ(kit.lastMenu.children.size(), 27u);
    EXPECT_EQ(kit.lastMenu.children.back().caption, "E&xit");

    // The default hidden: no bold item, and the double click still runs it.
    form.mnuShutDown(1).visible = false;
    mark = os.calls.size();
    Tray(kWmRButtonUp);
    EXPECT_EQ(kit.lastMenuDefault, 0);
    os.Expect(ActionQuestion(kRestart, "jsmith"), 0x1024, "Nightfall for Windows", kIdYes);
    Tray(kWmLButtonDblClk);
    EXPECT_EQ(CallsStartingWith("ExitWindowsEx"),
              std::vector<std::string>{"ExitWindowsEx(0x2,0xFFFFFFFF)"});
    // Other mouse messages do nothing.
    mark = os.calls.size();
    // Two mouse messages other than right-button release and double click record no calls at all.
    Tray(0x201);
    Tray(0x202);
    EXPECT_TRUE(Since(mark).empty());
}

// On the 9x family the remote command is disabled, and the very first recorded call registers the
// process with 1; the close test below shows it undone with 0.
TEST_F(ResidentTest, RemoteIsDisabledOnThe9xFamily) {
    Install();
    os.SetVersion(WinVersion::WinMe);
    Start();
    EXPECT_FALSE(form.mnuFile.Find(kCmdRemote)->enabled);
    EXPECT_EQ(os.calls.front(), "RegisterServiceProcess(1234,1)");
}

TEST_F(ResidentTest, MenuChoicesRunTheirCommands) {
    Install();
    os.SetDword(HKLM, kOptions, "Confirmation", 1);
    Start();
    // The kit hands out one queued choice per menu shown, so three right clicks run feedback, the
    // web link and cancel in turn. Cancel records no shell call.
    kit.menuChoices = {kCmdFeedback, kCmdJumpToURL, kCmdCancelMenu};
    Tray(kWmRButtonUp);
    Tray(kWmRButtonUp);
    Tray(kWmRButtonUp);
    EXPECT_EQ(CallsStartingWith("ShellExecute"),
              (std::vector<std::string>{
                  "ShellExecute(0x0,null,\"mailto:support@korvane.example\",\"\",\"\",1)",
                  "ShellExecute(0x10052,\"Open\",\"https://www.korvane.example/nightfall/"
                  "\",\"\",\"\",1)"}));

    // An action item asks its question.
    kit.menuChoices = {kCmdAction + kLockWorkstation};
    os.Expect("Are you sure you wish to Lock Workstation ?", 0x1024, "Nightfall for Windows",
              kIdNo);
    Tray(kWmRButtonUp);
    EXPECT_TRUE(CallsStartingWith("LockWorkStation").empty());
}

// Actions 7 to 10 use the long warning prefix followed by "Force "; the others use the plain
// question. For 11 and 12 "Force" sits inside the plain wording.
TEST(Questions, EveryActionWordsItsQuestion) {
    const std::string W =
        "Warning...!\r\n\r\nClicking Yes will end the windows session and close\r\n"
        "all programs without any prompt to save changes...!\r\n\r\nDo you want to continue Force ";
    const std::string B = "Are you sure you wish to ";
    const std::string expected[kActionCount] = {
        B + "ShutDown Windows ?",
        B + "Restart your computer ?",
        B + "ShutDown Windows and Power OFF your computer ?",
        B + "Lock Workstation ?",
        B + "close all programs and Log Off jsmith ?",
        B + "switch Windows to Hibernate mode ?",
        B + "switch Windows to Standby mode ?",
        W + "ShutDown Windows ?",
        W + "Restart your computer ?",
        W + "ShutDown Windows and Power OFF your computer ?",
        W + "close all programs and Log Off jsmith ?",
        B + "Force switch Windows to Hibernate mode ?",
        B + "Force switch Windows to Standby mode ?",
    };
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(ActionQuestion(i, "jsmith"), expected[i]) << i;
    // An empty user name still leaves the blank before it, so two blanks precede the question
    // mark.
    EXPECT_EQ(ActionQuestion(kLogOff, ""), B + "close all programs and Log Off  ?");
}

// `Run` passes the fixed question "Q?" so `os.Expect` can match it. `Effects` keeps calls starting
// with one of the listed names, since `rfind` at position 0 is a prefix test.
class ExecutorTest : public SimTest {
protected:
    void Run(int index) { ExecuteAction(ctx, settings, index, "Q?"); }
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& c : os.calls)
            if (c.rfind("ExitWindowsEx", 0) == 0 || c.rfind("SetSystemPowerState", 0) == 0 ||
                c.rfind("LockWorkStation", 0) == 0 || c.rfind("CreateProcess", 0) == 0 ||
                c.rfind("Wait", 0) == 0 || c.rfind("ShellExecute", 0) == 0)
                out.push_back(c);
        return out;
    }
    ResidentSettings settings;
};

// A No answer stops everything, including the configured command, and `MenuBusy` is left cleared
// afterwards.
TEST_F(ExecutorTest, NoRunsNothing) {
    settings.Confirmation = true;
    settings.RunComand = true;
    settings.CmdText = "backup.cmd";
    os.Expect("Q?", 0x1024, "Nightfall for Windows", kIdNo);
    Run(kRestart);
    EXPECT_TRUE(Effects().empty());
    EXPECT_FALSE(ctx.state.MenuBusy);
}

// A timeout of -1 or 0 waits with 4294967295, the largest 32-bit value; positive seconds are
// multiplied by 1000, so 1 gives 1000 and 999 gives 999000. `ASSERT_EQ` ends the whole test if a
// run produces other than three effects.
TEST_F(ExecutorTest, CommandWaitedForWithItsLimitThenTheAction) {
    settings.RunComand = settings.WaitForComand = true;
    settings.CmdText = "\"C:\\tools\\backup.cmd\"";
    const std::pair<std::int32_t, std::string> limits[] = {
        {-1, "4294967295"}, {0, "4294967295"}, {1, "1000"}, {999, "999000"}};
    for (const auto& [timeOut, wait] : limits) {
        os.calls.clear();
        settings.CmdTimeOut = timeOut;
        Run(kRestart);
        auto effects = Effects();
        ASSERT_EQ(effects.size(), 3u);
        // Empty parameters still leave the blank; the program adds no quotes of its own.
        EXPECT_EQ(effects[0], "CreateProcess(\"\"C:\\tools\\backup.cmd\" \",1,0x20)");
        EXPECT_TRUE(effects[1].ends_with("," + wait + ")")) << effects[1];
        EXPECT_EQ(effects[2], "ExitWindowsEx(0x2,0xFFFFFFFF)");
        EXPECT_EQ(CallsStartingWith("CloseHandle").size(), 3u) << "token, process and thread";
    }
}

// Without waiting, the command is opened through the shell with the "Open" verb, and the action
// follows.
TEST_F(ExecutorTest, CommandNotWaitedForGoesToTheShell) {
    settings.RunComand = true;
    settings.CmdText = "notes.txt";
    settings.CmdParams = "";
    Run(kLockWorkstation);
    EXPECT_EQ(Effects(),
              (std::vector<std::string>{"ShellExecute(0x0,\"Open\",\"notes.txt\",\"\",\"\",1)",
                                        "LockWorkStation()"}));
}

// When the process cannot start, no wait call is made, and the shutdown still runs after the
// failed `CreateProcess`.
TEST_F(ExecutorTest, ACommandThatCannotStartIsNotWaitedFor) {
    settings.RunComand = settings.WaitForComand = true;
    settings.CmdText = "missing.exe";
    os.processesStart = false;
    Run(kShutDown);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"CreateProcess(\"missing.exe \",1,0x20)",
                                                   "ExitWindowsEx(0x1,0xFFFFFFFF)"}));
}

// `Confirmation` is on, yet each refusal shows its warning and returns before any question is
// asked. Neither the lock screen nor any effect appears, and `MenuBusy` ends cleared.
TEST_F(ExecutorTest, RefusalsComeBeforeTheQuestion) {
    settings.Confirmation = true;
    os.suspendAllowed = os.hibernateAllowed = false;
    os.Expect(std::string(kHibernateDisabled), 0x30, "Nightfall");
    Run(kForceHibernate);
    os.Expect(std::string(kStandbyUnsupported), 0x30, "Nightfall");
    Run(kStandby);
    os.SetVersion(WinVersion::Win98);
    // The version and the state flag are both switched so the executor takes the 9x lock path,
    // which refuses here.
    ctx.state.Is9x = true;
    os.Expect(std::string(kLockPasswordMissing), 0x30, "Nightfall");
    Run(kLockWorkstation);
    EXPECT_TRUE(Effects().empty());
    EXPECT_EQ(lockScreen.shown, 0);
    EXPECT_FALSE(ctx.state.MenuBusy);

    // Switched on meanwhile: the same request goes through.
    os.SetVersion(WinVersion::WinXP);
    os.hibernateAllowed = true;
    settings.Confirmation = false;
    Run(kHibernate);
    EXPECT_EQ(Effects(), std::vector<std::string>{"SetSystemPowerState(0,0)"});
}

// The tray is blocked by `MenuBusy` but the hot key is not. The hot key registers under the first
// identifier tried, 0xBFFFE.
TEST_F(ResidentTest, MenuBusyBlocksTheTrayButNotTheHotKey) {
    Install();
    os.SetDword(HKLM, kOptions, "UseHotKey", 1);
    os.SetDword(HKLM, kOptions, "Key", 'S');
    os.SetDword(HKLM, kOptions, "Modifier_1", 2);
    os.SetDword(HKLM, kOptions, "HotAction", 13);
    os.SetDword(HKLM, kOptions, "Confirmation", 0);
    Start();
    ASSERT_EQ(form.HotKeyId, 0xBFFFE);
    // While `MenuBusy` is set, a right release only brings the window forward and shows no menu,
    // and the double click does nothing.
    ctx.state.MenuBusy = true;
    std::size_t mark = os.calls.size();
    Tray(kWmRButtonUp);
    Tray(kWmLButtonDblClk);
    EXPECT_EQ(Since(mark), std::vector<std::string>{"SetForegroundWindow(0x10052)"});
    EXPECT_EQ(kit.menusShown, 0);

    form.WindowProc(kWmHotKey, 0xBFFFF, 0);  // another identifier: ignored
    EXPECT_TRUE(CallsStartingWith("ExitWindowsEx").empty());
    // HotAction 13 runs whatever `ExitOption` holds at the press. The first press uses 0, recorded
    // as flags 0x1; after `ExitOption` becomes force restart, the next gives 0x7.
    form.WindowProc(kWmHotKey, 0xBFFFE, 0);
    // 13 is the default action at the moment of the press.
    form.settings.ExitOption = kForceRestart;
    form.WindowProc(kWmHotKey, 0xBFFFE, 0);
    // A hot action equal to the default gives the same call. Log off then runs by its own index
    // regardless of `ExitOption`, giving 0x0.
    form.settings.HotAction = kForceRestart;  // equal to the default
    form.settings.ExitOption = kForceRestart;
    form.WindowProc(kWmHotKey, 0xBFFFE, 0);
    form.settings.HotAction = kLogOff;
    form.WindowProc(kWmHotKey, 0xBFFFE, 0);
    EXPECT_EQ(CallsStartingWith("ExitWindowsEx"),
              (std::vector<std::string>{
                  "ExitWindowsEx(0x1,0xFFFFFFFF)", "ExitWindowsEx(0x7,0xFFFFFFFF)",
                  "ExitWindowsEx(0x7,0xFFFFFFFF)", "ExitWindowsEx(0x0,0xFFFFFFFF)"}));
}

// Modifiers 4, 2 and 1 combine to 7. With that combination taken elsewhere, all six identifiers
// from 0xBFFFE to 0xC0003 fail; the hot key is then switched off in memory, in the pages and in
// the registry, after one error message.
TEST_F(ResidentTest, HotKeyTakenAtStartIsSwitchedOffOnce) {
    Install();
    os.SetDword(HKLM, kOptions, "UseHotKey", 1);
    os.SetDword(HKLM, kOptions, "Key", 112);  // F1
    os.SetDword(HKLM, kOptions, "Modifier_1", 4);
    os.SetDword(HKLM, kOptions, "Modifier_2", 2);
    os.SetDword(HKLM, kOptions, "Modifier_3", 1);
    os.HoldHotKeyElsewhere(7, 112);
    os.Expect("There is a problem with a HotKey you defined, please define it again.", 0x10,
              "Nightfall for Windows");
    Start();
    EXPECT_EQ(CallsStartingWith("RegisterHotKey").size(), 6u) << "all six identifiers tried";
    EXPECT_EQ(CallsStartingWith("RegisterHotKey").front(), "RegisterHotKey(0x10052,0xBFFFE,7,112)");
    EXPECT_EQ(CallsStartingWith("RegisterHotKey").back(), "RegisterHotKey(0x10052,0xC0003,7,112)");
    EXPECT_FALSE(form.settings.UseHotKey);
    EXPECT_EQ(form.settings.Key, -1);
    EXPECT_EQ(form.settings.HotKey, -1);
    EXPECT_FALSE(form.pages.chkUseHotKey.value);
    EXPECT_EQ(Number("UseHotKey"), 0);

    // `UseHotKey` is now stored as 0, and the second form is loaded with no message expected.
    frmShutDown next(ctx);  // the next start says nothing
    os.trayIcons.clear();
    next.Form_Load(kWindow, kIcon, kMenu);
}

TEST_F(ResidentTest, TestHotKeyButtonAnswers) {
    Install();
    os.SetDword(HKLM, kOptions, "UseHotKey", 1);
    os.SetDword(HKLM, kOptions, "Key", 32);  // "Spase"
    os.SetDword(HKLM, kOptions, "HotKey", 2);
    os.SetDword(HKLM, kOptions, "Modifier_1", 2);
    Start();
    ASSERT_EQ(os.hotKeys.count({2u, 32u}), 1u) << "Ctrl + Spase is MOD_CONTROL with code 32";
    EXPECT_EQ(form.pages.cmbKey.items[form.pages.cmbKey.selected].text, "Spase");
    auto& p = form.pages;
    p.cmdTestHotKey.enabled = true;
    const std::string title = "Nightfall for Windows";

    // The selection matches the registered hot key, so the button reports it active without trying
    // to register anything.
    os.Expect("This HotKey is currently activated.", 0x40, title);
    std::size_t registrations = CallsStartingWith("RegisterHotKey").size();
    p.cmdTestHotKey.Click();
    EXPECT_EQ(CallsStartingWith("RegisterHotKey").size(), registrations) << "no attempt";

    // The new combination 7 with key 127 is tried under 0xC0003 and released again. The form's own
    // identifier and registration are untouched, but the in-memory modifiers follow the list
    // selection.
    SelectByItemData(p.cmbModifires, 6);  // Shift+Ctrl+Alt
    SelectByItemData(p.cmbKey, 127);      // F16
    os.Expect("This HotKey is OK !", 0x40, title);
    p.cmdTestHotKey.Click();
    EXPECT_EQ(CallsStartingWith("RegisterHotKey").back(), "RegisterHotKey(0x10052,0xC0003,7,127)");
    EXPECT_EQ(CallsStartingWith("UnregisterHotKey").back(), "UnregisterHotKey(0x10052,0xC0003)");
    EXPECT_EQ(form.HotKeyId, 0xBFFFE) << "a test leaves the registered identifier alone";
    EXPECT_EQ(os.hotKeys.count({7u, 127u}), 0u) << "the tested combination is free again";
    EXPECT_EQ(form.settings.Modifier_1, 4);  // the modifiers in memory follow the list
    EXPECT_EQ(form.settings.Modifier_3, 1);

    // The same combination, now held elsewhere, gives the "already used" warning and leaves the
    // existing registration in place.
    os.HoldHotKeyElsewhere(7, 127);
    os.Expect("Please select another hotkey, this one is already used by another application.",
              0x30, title);
    p.cmdTestHotKey.Click();
    EXPECT_EQ(os.hotKeys.count({2u, 32u}), 1u) << "the registered hot key is unaffected";

    // With no modifier selected, the button asks for a hot key and moves the focus to the modifier
    // list.
    p.cmbModifires.selected = -1;
    os.Expect("Please select the HotKey", 0x10, title);
    p.cmdTestHotKey.Click();
    EXPECT_EQ(form.focus, "cmbModifires");
}

// The key list has 61 entries, each carrying its key code as item data; spot checks cover letters,
// digits, a function key, the blank key and Delete. Modifier items carry 0 to 6.
TEST(HotKeyLists, KeysAndModifiersExactly) {
    ComboBox keys("cmbKey"), modifiers("cmbModifires");
    FillHotKeyLists(keys, modifiers);
    ASSERT_EQ(keys.items.size(), 61u);
    EXPECT_EQ(keys.items[0].text + "=" + std::to_string(keys.items[0].itemData), "A=65");
    EXPECT_EQ(keys.items[26].text + "=" + std::to_string(keys.items[26].itemData), "0=48");
    EXPECT_EQ(keys.items[51].text + "=" + std::to_string(keys.items[51].itemData), "F16=127");
    EXPECT_EQ(keys.items[54].text + "=" + std::to_string(keys.items[54].itemData), "Spase=32");
    EXPECT_EQ(keys.items[60].text + "=" + std::to_string(keys.items[60].itemData), "Delete=46");
    std::vector<std::string> names;
    for (const auto& item : modifiers.items)
        names.push_back(item.text + "=" + std::to_string(item.itemData));
    EXPECT_EQ(names, (std::vector<std::string>{"Shift=0", "Alt=1", "Ctrl=2", "Shift+Ctrl=3",
                                               "Alt+Ctrl=4", "Alt+Shift=5", "Shift+Ctrl+Alt=6"}));
    // With nothing selected, `ModifiersFromList` sets all three modifiers to 0 and overwrites the
    // stale 9.
    ResidentSettings s;
    s.Modifier_1 = 9;
    modifiers.selected = -1;
    ModifiersFromList(modifiers, s);
    EXPECT_EQ(s.Modifier_1 + s.Modifier_2 + s.Modifier_3, 0);
    EXPECT_EQ(CombineModifiers(4, 0, 1), 4u) << "modifier 3 counts only with modifier 2";
}

// On Exit with confirmation on, No keeps the window and clears `MenuBusy`, and Yes closes it. With
// confirmation off it closes without asking, giving the second close.
TEST_F(ResidentTest, ExitAsksWhenConfirmationIsOn) {
    Install();
    Start();  // confirmation off: nothing stored
    form.settings.Confirmation = true;
    os.Expect("Do you realy want quit Nightfall ?", 0x24, "Nightfall for Windows", kIdNo);
    form.OnMenuCommand(kCmdExit);
    EXPECT_TRUE(CallsStartingWith("CloseWindow").empty());
    EXPECT_FALSE(ctx.state.MenuBusy);
    os.Expect("Do you realy want quit Nightfall ?", 0x24, "Nightfall for Windows", kIdYes);
    form.OnMenuCommand(kCmdExit);
    EXPECT_EQ(CallsStartingWith("CloseWindow"), std::vector<std::string>{"CloseWindow(0x10052)"});

    form.settings.Confirmation = false;
    form.OnMenuCommand(kCmdExit);
    EXPECT_EQ(CallsStartingWith("CloseWindow").size(), 2u);
}

// In hidden mode no tray icon is added, and the window handle is stored under "hWnd". A taskbar
// restart adds no icon while the form stays hidden.
TEST_F(ResidentTest, HiddenStartShowAndClose) {
    Install();
    os.SetDword(HKLM, kOptions, "UseHotKey", 1);
    os.SetDword(HKLM, kOptions, "Key", 'Q');
    os.SetDword(HKLM, kOptions, "Modifier_1", 1);
    ctx.state.HiddenMode = true;
    Start();
    EXPECT_TRUE(os.trayIcons.empty());
    EXPECT_EQ(Number("hWnd"), 0x10052);
    form.OnTaskbarCreated();  // the shell restarted: still no icon while hidden
    EXPECT_TRUE(os.trayIcons.empty());

    // A hide notification returns 0 and keeps hidden mode. A show notification leaves hidden mode,
    // stores 0 in "hWnd" and adds the icon with the default tip.
    EXPECT_EQ(form.WindowProc(kWmShowWindow, 0, 0), std::intptr_t{0});
    EXPECT_TRUE(ctx.state.HiddenMode);
    form.WindowProc(kWmShowWindow, 1, 0);
    EXPECT_FALSE(ctx.state.HiddenMode);
    EXPECT_EQ(Number("hWnd"), 0);
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).tip, "Nightfall");

    // The shell restarted: the icon comes back with the tip it had.
    form.trayIcon.tip = "Restart Computer";
    os.trayIcons.clear();
    form.OnTaskbarCreated();
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).tip, "Restart Computer");

    os.SetDword(HKLM, kOptions, "hWnd", 0x10052);
    // Unload removes the icon, zeroes "hWnd" and unregisters the hot key under its identifier. The
    // window procedure answers nothing afterwards.
    form.Form_Unload();
    EXPECT_TRUE(os.trayIcons.empty());
    EXPECT_EQ(Number("hWnd"), 0);
    EXPECT_TRUE(os.hotKeys.empty()) << "the hot key is free for other programs";
    EXPECT_EQ(CallsStartingWith("UnregisterHotKey"),
              std::vector<std::string>{"UnregisterHotKey(0x10052,0xBFFFE)"});
    EXPECT_FALSE(form.WindowProc(kWmShowWindow, 1, 0)) << "the procedure is removed";
}

// On Windows 95 the registration made at start with 1 is reversed with 0 at unload.
TEST_F(ResidentTest, CloseOnThe9xFamilyPutsTheTaskListBack) {
    Install();
    os.SetVersion(WinVersion::Win95);
    Start();
    form.Form_Unload();
    EXPECT_EQ(CallsStartingWith("RegisterServiceProcess"),
              (std::vector<std::string>{"RegisterServiceProcess(1234,1)",
                                        "RegisterServiceProcess(1234,0)"}));
}

// "Force Log Off " is 14 characters, plus 49 for the name plus 3 dots makes 66. Cutting to 63
// keeps exactly the 14 + 49 characters and drops the dots.
TEST_F(ResidentTest, LongUserNameTipIsCutTo63Characters) {
    Install();
    os.userName = std::string(49, 'u');
    os.SetDword(HKLM, kOptions, "ExitOption", kForceLogOff);
    Start();
    std::string caption = "Force Log Off " + std::string(49, 'u') + "...";
    EXPECT_EQ(form.trayIcon.tip, caption.substr(0, 63));
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// The Run entry's text for every form of path, and which stored entries are kept as they are.
TEST(RunEntry, QuotedWhenThePathHoldsABlankAndReadInEveryForm) {
    // `RunEntryText` quotes only a path holding a blank and appends " /hide" for a hidden start.
    const std::string spaced = "C:\\Program Files\\Nightfall\\nightfall.exe";
    const std::string plain = "C:\\Nightfall\\nightfall.exe";
    EXPECT_EQ(RunEntryText(spaced, false), "\"C:\\Program Files\\Nightfall\\nightfall.exe\"");
    EXPECT_EQ(RunEntryText(spaced, true), "\"C:\\Program Files\\Nightfall\\nightfall.exe\" /hide");
    EXPECT_EQ(RunEntryText(plain, false), plain);
    EXPECT_EQ(RunEntryText(plain, true), plain + " /hide");

    // `exe` refers to `spaced` or `plain`, which outlive the array built from these entries.
    struct Form {
        std::string stored;
        const std::string& exe;
        bool hide;
        bool kept;
    };
    const Form forms[] = {
        // As written now: kept, in any letter case.
        {"\"C:\\Program Files\\Nightfall\\nightfall.exe\"", spaced, false, true},
        {"\"C:\\Program Files\\Nightfall\\nightfall.exe\" /hide", spaced, true, true},
        {"\"c:\\PROGRAM FILES\\nightfall\\NightFall.EXE\" /HIDE", spaced, true, true},
        {plain, plain, false, true},
        {plain + " /hide", plain, true, true},
        {"c:\\nightfall\\NIGHTFALL.exe /Hide", plain, true, true},
        // Quoted although no blank needs it: the same path, kept.
        {"\"C:\\Nightfall\\nightfall.exe\"", plain, false, true},
        {"\"C:\\Nightfall\\nightfall.exe\" /hide", plain, true, true},
        // Earlier builds' unquoted path with a blank: this program, but unsafe: written again.
        {spaced, spaced, false, false},
        {spaced + " /hide", spaced, true, false},
        // Silent Mode differs.
        {"\"C:\\Program Files\\Nightfall\\nightfall.exe\"", spaced, true, false},
        {"\"C:\\Program Files\\Nightfall\\nightfall.exe\" /hide", spaced, false, false},
        {plain + " /hide", plain, false, false},
        {plain, plain, true, false},
        // Another program, a moved one, or a broken text.
        {"\"D:\\Old\\nightfall.exe\"", spaced, false, false},
        {"C:\\Nightfall\\nightfall.exe /show", plain, false, false},
        {"\"C:\\Nightfall\\nightfall.exe\"/hide", plain, true, false},
        {"\"C:\\Nightfall\\nightfall.exe", plain, false, false},
        {"C:\\Program.exe", spaced, false, false},
        {"", plain, false, false},
    };
    // `RunEntryCurrent` accepts a text only when it names the same path in any letter case, a
    // blank-holding path is quoted, and " /hide" is present exactly when `hide` is set, separated
    // by a blank. An unclosed quote or an empty text is rejected.
    for (const Form& f : forms)
        EXPECT_EQ(RunEntryCurrent(f.stored, f.exe, f.hide), f.kept)
            << f.stored << (f.hide ? " (hide)" : "");
}

// An unquoted path with a blank is rewritten quoted on the first start. On the next start a quoted
// text differing only in case is current and left alone.
TEST_F(ResidentTest, AnEarlierBuildsUnquotedEntryIsWrittenAgainQuotedOnce) {
    Install();
    os.SetDword(HKLM, kOptions, "StartUp", 1);
    os.SetString(HKLM, kRun, "Nightfall", kExe);
    Start();
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"), kRunEntry);

    // The next start finds it right and leaves it alone, written in other letters or not.
    os.SetString(HKLM, kRun, "Nightfall", "\"c:\\program files\\nightfall\\nightfall.exe\"");
    frmShutDown next(ctx);
    os.trayIcons.clear();
    next.Form_Load(kWindow, kIcon, kMenu);
    EXPECT_EQ(ReadRegString(os, HKLM, kRun, "Nightfall"),
              "\"c:\\program files\\nightfall\\nightfall.exe\"");
}

// The kit runs `whileMenuShown` while the menu is open, so tray messages arrive in the middle of
// tracking.
TEST_F(ResidentTest, TrayCallbacksWhileTheMenuIsShownAreIgnored) {
    Install();
    os.SetDword(HKLM, kOptions, "MenuShow0", 1);
    Start();
    // The menu's modal loop dispatches a right-button release and a double click, as a user
    // clicking the icon again with a sub-menu open does.
    std::vector<std::string> during;
    bool dispatched = false;
    kit.whileMenuShown = [&] {
        if (dispatched) return;  // a menu opened again from here must not dispatch again
        dispatched = true;
        std::size_t mark = os.calls.size();
        Tray(kWmRButtonUp);
        Tray(kWmLButtonDblClk);
        Tray(kWmRButtonUp);
        during = Since(mark);
    };
    // The nested messages record no calls and run no action. The menu is shown once, and
    // `MenuBusy` is cleared when it closes.
    Tray(kWmRButtonUp);
    EXPECT_TRUE(during.empty()) << during.front();
    EXPECT_EQ(kit.menusShown, 1) << "the menu on the screen is neither shown again nor rebuilt";
    EXPECT_TRUE(CallsStartingWith("ExitWindowsEx").empty());
    EXPECT_FALSE(ctx.state.MenuBusy);

    // Once it is gone, the icon answers again.
    kit.whileMenuShown = nullptr;
    Tray(kWmRButtonUp);
    EXPECT_EQ(kit.menusShown, 2);
}

}  // namespace
}  // namespace nf::test
