/*
 * Exercises the main form's options pages against a simulated Windows platform. Most tests write
 * stored numbers to the simulated registry, start the form with Form_Load and open the options
 * through the menu command. They then edit controls and press OK or Cancel, and check the
 * registry, the in-memory settings, the hot keys, tray icons and recorded calls. Snapshots of the
 * options and Run keys let refusal and denied-write tests prove that nothing was written. Order
 * matters: StartWith must run before Open, and values a test writes after start are only read by
 * the next Open or Form_Load.
 */
#include "mainwindow/options.h"

#include <cctype>
#include <functional>

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "mainwindow/hotkey.h"
#include "platform/registry.h"
#include "security/password.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;
// Short aliases for the keys and values the tests read and write, so each expectation names only
// the value it checks.
constexpr std::uint32_t HKLM = kHkeyLocalMachine;
const std::string kOptions(kOptionsKey);
const std::string kRun(kRunKey);
const std::string kTitle = "Nightfall for Windows";
// Window, icon and menu handles passed to every Form_Load; later checks look for the window handle
// inside recorded calls and as the stored "hWnd" number.
constexpr Handle kWindow = 0x10052, kIcon = 0x2001, kMenu = 0x3001;
const std::string kExe = "C:\\Program Files\\Nightfall\\nightfall.exe";
// Its path holds a blank: the Run entry quotes it.
const std::string kRunEntry = "\"" + kExe + "\"";

// Fixture shared by most tests: it starts the form, opens its options and reads back what OK
// stored, through the simulated platform `os` and the context `ctx` that SimTest provides.
class OptionsTest : public SimTest {
protected:
    // An installed program with these stored numbers, started and its options opened.
    void StartWith(std::vector<std::pair<std::string, std::uint32_t>> numbers = {}) {
        // Writes the install marker before any stored numbers and before Form_Load, so the start
        // always sees an installed program.
        os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
        for (const auto& [name, value] : numbers) os.SetDword(HKLM, kOptions, name, value);
        form.Form_Load(kWindow, kIcon, kMenu);
    }
    // Opening goes through the same menu command a user picks. A test that calls it again after OK
    // or Cancel reopens the pages and refills them from memory.
    void Open() { form.OnMenuCommand(kCmdOptions); }
    // Returns the number the options key holds under `name`, as the registry stores it. It never
    // reads the form's in-memory settings.
    std::int32_t Number(const std::string& name) { return ReadRegNumber(os, HKLM, kOptions, name); }
    std::string Text(const std::string& name) { return ReadRegString(os, HKLM, kOptions, name); }
    std::string RunEntry() { return ReadRegString(os, HKLM, kRun, "Nightfall"); }
    // Everything the options could store.
    std::vector<RegPair> Stored() {
        auto values = EnumRegValues(os, HKLM, kOptions);
        auto run = EnumRegValues(os, HKLM, kRun);
        values.insert(values.end(), run.begin(), run.end());
        return values;
    }
    // The window counts as open while the simulated platform lists its handle among the shown
    // windows.
    bool Shown() const { return os.shownWindows.count(kWindow) != 0; }
    // Returns the 1-based number of the single visible page, 0 when none is visible and -1 when
    // more than one is visible.
    int VisiblePage() const {
        int shown = 0;
        for (int i = 0; i < kTabCount; ++i)
            if (form.pages.picContainer[i].visible) shown = shown ? -1 : i + 1;
        return shown;
    }

    // Each test gets a fresh form built on the fixture's context. `p` is only a shorter name for
    // its option pages.
    frmShutDown form{ctx};
    OptionPages& p = form.pages;
};

// Opening must refill every control from memory and the registry, drop edits left from an earlier
// visit, and reset to the first page.
TEST_F(OptionsTest, OpeningFillsFromMemoryAndShowsGeneral) {
    StartWith({{"UseHotKey", 1},
               {"Key", 'Q'},
               {"HotKey", 1},
               {"Modifier_1", 1},
               {"HotAction", kRestart},
               {"ExitOption", kRestart},
               {"UseActivity", 1},
               {"ActionActivity", kLogOff},
               {"ActivityTime", 600},
               {"StartUp", 1}});
    // Edits left behind by an earlier visit, and a value another instance stored meanwhile.
    p.chkConfirm.SetValue(true);
    SelectByItemData(p.cmbAction, kLogOff);
    os.SetDword(HKLM, kOptions, "RunHide", 1);
    // Moves to page 4 first, so the checks on "1" below prove that opening switches back to the
    // first page.
    form.DrawTabStrip(4);
    Open();

    EXPECT_EQ(p.cmbAction.SelectedData(), kRestart);
    // The hot key's stored action equals the default action (both are kRestart), so its list shows
    // the default item and not the action itself.
    EXPECT_EQ(p.cmbHotAction.SelectedData(), kDefaultActionItem) << "its action is the default";
    EXPECT_EQ(p.cmbActionActivity.SelectedData(), kLogOff);
    EXPECT_EQ(p.cmbActivityTime.SelectedData(), 600);
    EXPECT_TRUE(p.chkActivity.value && p.cmbActivityTime.enabled);
    EXPECT_FALSE(p.chkConfirm.value) << "from memory";
    EXPECT_EQ(form.focus, "chkStartUp") << "the keyboard starts on the first control";
    EXPECT_TRUE(p.chkUseHotKey.value && p.cmbKey.enabled);
    // RunHide was written after start, so this shows that opening rereads the registry rather than
    // only memory.
    EXPECT_TRUE(p.chkRunHide.value && p.chkRunHide.enabled);
    EXPECT_EQ(p.picTab.Tag, "1");
    EXPECT_EQ(VisiblePage(), 1);
    EXPECT_TRUE(Shown());
    // MenuBusy stays set while the options are open; the tray right-click below then opens no
    // menu.
    EXPECT_TRUE(ctx.state.MenuBusy);
    // While the options are open the tray menu stays shut.
    int menus = kit.menusShown;
    form.WindowProc(kTrayCallbackMessage, 0, kWmRButtonUp);
    EXPECT_EQ(kit.menusShown, menus);
}

TEST_F(OptionsTest, OpeningTakesTheHotKeysOwnActionWhenItIsNotTheDefault) {
    StartWith({{"UseHotKey", 1}, {"Key", 'Q'}, {"Modifier_1", 1}, {"HotAction", kLogOff}});
    Open();
    EXPECT_EQ(p.cmbHotAction.SelectedData(), kLogOff);
}

// ---- OK: validation ----

struct Refusal {
    // Label for SCOPED_TRACE, so a failing case can be told apart from the others.
    const char* what;
    WinVersion version;
    // Numbers stored before start, handed to StartWith.
    std::vector<std::pair<std::string, std::uint32_t>> stored;
    // Edit applied after the options are open, with access to the platform for cases that need
    // another program to hold a key.
    std::function<void(frmShutDown&, sim::SimPlatform&)> edit;
    // The message OK must show: its text, style and title.
    std::string text;
    std::uint32_t style;
    std::string title;
    // The page number OK must switch to, as text, because it is compared with picTab.Tag. An empty
    // focus means focus must stay on cmdOK.
    std::string tab;
    std::string focus;
};

class RefusalTest : public OptionsTest, public ::testing::WithParamInterface<Refusal> {};

// A refused OK must show its message, switch to the failing page and focus the control at fault.
// It must also leave the window open with no stored value and no registered hot key changed.
TEST_P(RefusalTest, NamesThePageAndStoresNothing) {
    const Refusal& c = GetParam();
    SCOPED_TRACE(c.what);
    os.SetVersion(c.version);
    StartWith(c.stored);
    Open();
    // Focus is put on cmdOK first, so cases with an empty focus prove that the refusal leaves
    // focus where it was.
    form.focus = "cmdOK";
    c.edit(form, os);
    // Both snapshots are taken after the edit and before the click, so only changes made by OK
    // itself can differ.
    auto before = Stored();
    auto hotKeys = os.hotKeys;
    // Registers the message the click must show; the simulated platform compares what the code
    // actually shows against it.
    os.Expect(c.text, c.style, c.title);
    p.cmdOK.Click();
    EXPECT_EQ(p.picTab.Tag, c.tab);
    // std::stoi turns the expected tab text, such as "2", into the number VisiblePage returns.
    EXPECT_EQ(VisiblePage(), std::stoi(c.tab));
    EXPECT_EQ(form.focus, c.focus.empty() ? "cmdOK" : c.focus);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(os.hotKeys.size(), hotKeys.size()) << "the registered hot key is kept";
    EXPECT_TRUE(Shown() && ctx.state.MenuBusy) << "the window stays open";
}

// Ticks the idle monitor and selects its action and time by item data. A negative argument leaves
// that list unselected, which is how cases build an unfinished idle setup.
void TickIdle(frmShutDown& f, int action, int seconds) {
    f.pages.chkActivity.SetValue(true);
    if (action >= 0) SelectByItemData(f.pages.cmbActionActivity, action);
    if (seconds >= 0) SelectByItemData(f.pages.cmbActivityTime, seconds);
}

// Ticks the hot key box and selects the modifier row by index and the key by its code. The hot
// key's action is left as it is.
void ChooseHotKey(frmShutDown& f, int modifierIndex, int key) {
    f.pages.chkUseHotKey.SetValue(true);
    SelectByItemData(f.pages.cmbModifires, modifierIndex);
    SelectByItemData(f.pages.cmbKey, key);
}

// Both texts are compared exactly, spelling included, because os.Expect matches the message text
// verbatim.
const std::string kHotKeyTakenText =
    "Please select another hotkey, this one is already used by another application.";
const std::string kLockText =
    "Befor you can use ''Lock Workstation'' action, you must to define lock password";

// Each case is one way OK can be refused. Together they cover pages 1 to 5 and show that the first
// failing page is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Ok, RefusalTest,
    ::testing::Values(
        Refusal{"no idle action; the empty command is a later page and waits",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform&) {
                    TickIdle(f, -1, -1);
                    f.pages.chkRunCmd.SetValue(true);
                },
                "Please select the action for running after idle time.",
                0x10,
                kTitle,
                "2",
                "cmbActionActivity"},
        Refusal{"no idle time",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform&) { TickIdle(f, kShutDown, -1); },
                "Please select the idle time.",
                0x10,
                kTitle,
                "2",
                "cmbActivityTime"},
        Refusal{"lock as default action on 98 without a lock password",
                WinVersion::Win98,
                {},
                [](frmShutDown& f, sim::SimPlatform&) {
                    // Only the default action changes here. The refusal comes from the Windows 98
                    // version without a lock digest, and these lock messages use the shorter title
                    // "Nightfall".
                    SelectByItemData(f.pages.cmbAction, kLockWorkstation);
                },
                kLockText,
                0x30,
                "Nightfall",
                "5",
                ""},
        Refusal{"lock as idle action on 98 without a lock password",
                WinVersion::Win98,
                {},
                [](frmShutDown& f, sim::SimPlatform&) { TickIdle(f, kLockWorkstation, 60); },
                kLockText,
                0x30,
                "Nightfall",
                "5",
                ""},
        Refusal{"a command of blanks",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform&) {
                    f.pages.chkRunCmd.SetValue(true);
                    // Three blanks count as no command, so OK refuses them just as it refuses
                    // empty text.
                    f.pages.txtCommand.text = "   ";
                },
                "Please type the command text for running.",
                0x10,
                kTitle,
                "3",
                "txtCommand"},
        Refusal{"a key without modifiers",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform&) {
                    ChooseHotKey(f, 2, 'K');
                    // The key stays chosen while the modifier selection is removed, so only the
                    // missing modifier causes the refusal.
                    f.pages.cmbModifires.selected = -1;
                },
                "Please select the key combination to use HotKey",
                0x10,
                kTitle,
                "4",
                "cmbModifires"},
        Refusal{"a new hot key another program holds",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform& os) {
                    ChooseHotKey(f, 2, 'K');
                    os.HoldHotKeyElsewhere(kModControl, 'K');
                },
                kHotKeyTakenText,
                0x30,
                kTitle,
                "4",
                "cmbModifires"},
        Refusal{"a changed hot key another program holds",
                WinVersion::WinXP,
                {{"UseHotKey", 1}, {"Key", 'Q'}, {"HotKey", 1}, {"Modifier_1", 1}},
                [](frmShutDown& f, sim::SimPlatform& os) {
                    // Starts from a stored Alt+Q and changes only the key. Another program holding
                    // Alt+K shows that a changed key is checked like a new one.
                    SelectByItemData(f.pages.cmbKey, 'K');
                    os.HoldHotKeyElsewhere(kModAlt, 'K');
                },
                kHotKeyTakenText,
                0x30,
                kTitle,
                "4",
                "cmbModifires"},
        Refusal{"protection ticked but no password set since start",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform& os) {
                    os.SetString(HKLM, kOptions, "Password", "12345");  // an earlier run's
                    f.pages.chkUsePassword.SetValue(true);
                },
                "Please set the password",
                0x30,
                kTitle,
                "5",
                ""},
        Refusal{"auto-login without login information",
                WinVersion::WinXP,
                {},
                [](frmShutDown& f, sim::SimPlatform&) { f.pages.chkAutoLogin.SetValue(true); },
                "Please set the login information",
                0x30,
                kTitle,
                "1",
                ""}),
    [](const ::testing::TestParamInfo<Refusal>& param) {
        // Test names use the case's position ("Case0", "Case1", ...), because the labels contain
        // characters that parameter names cannot hold.
        return "Case" + std::to_string(param.index);
    });

// On Windows 98, OK refuses lock without a lock digest, but an idle shutdown passes and hides the
// window. Once a digest exists, lock is taken as the default action and stored.
TEST_F(OptionsTest, LockOn98IsAcceptedWithALockPasswordOrAnotherIdleAction) {
    os.SetVersion(WinVersion::Win98);
    StartWith();
    Open();
    TickIdle(form, kShutDown, 60);
    p.cmdOK.Click();
    EXPECT_FALSE(Shown());

    Open();
    // Writes the lock digest directly into the shared state, standing in for a lock password the
    // user has already set.
    ctx.state.lockDigest = "5150";
    SelectByItemData(p.cmbAction, kLockWorkstation);
    p.cmdOK.Click();
    EXPECT_EQ(Number("ExitOption"), kLockWorkstation);
}

// A new hot key that passes its own page replaces the old registration during the same OK, even
// when a later page refuses. The stored "Key" only changes on an OK where every page passes.
TEST_F(OptionsTest, AcceptedNewHotKeyReleasesTheOldOneAtOnceEvenWhenALaterPageRefuses) {
    StartWith({{"UseHotKey", 1}, {"Key", 'Q'}, {"HotKey", 1}, {"Modifier_1", 1}});
    Open();
    SelectByItemData(p.cmbKey, 'K');
    p.chkAutoLogin.SetValue(true);
    os.Expect("Please set the login information", 0x30, kTitle);
    p.cmdOK.Click();
    // The test's own registration comes and goes first, then the old hot key goes.
    EXPECT_EQ(CallsStartingWith("UnregisterHotKey"),
              (std::vector<std::string>{"UnregisterHotKey(0x10052,0xC0003)",
                                        "UnregisterHotKey(0x10052,0xBFFFE)"}));
    // The old Alt+Q combination is already released after the refused OK.
    EXPECT_EQ(os.hotKeys.count({kModAlt, 'Q'}), 0u);
    EXPECT_EQ(Number("Key"), 'Q');

    // With the later page fixed, the second OK registers Alt+K and finally stores 'K'.
    p.chkAutoLogin.SetValue(false);
    p.cmdOK.Click();
    EXPECT_EQ(os.hotKeys.count({kModAlt, 'K'}), 1u);
    EXPECT_EQ(os.hotKeys.count({kModAlt, 'Q'}), 0u);
    EXPECT_EQ(Number("Key"), 'K');
}

// Switching protection off only takes effect when every page passes. A refusal on another page
// leaves the stored and in-memory UsePassword unchanged.
TEST_F(OptionsTest, ProtectionChangesOnlyWhenEveryPagePasses) {
    StartWith({{"UsePassword", 1}});
    os.SetString(HKLM, kOptions, "Password", PasswordDigest("pw"));
    form.settings.Password = PasswordDigest("pw");
    // "Options..." asks for the password first.
    kit.modalScript = [](Dialog& d) {
        auto& prompt = static_cast<frmLogin&>(d);
        prompt.txtPassword.text = "pw";
        prompt.cmdOK.Click();
    };
    Open();
    kit.modalScript = nullptr;
    p.chkUsePassword.SetValue(false);
    p.chkAutoLogin.SetValue(true);
    os.Expect("Please set the login information", 0x30, kTitle);
    p.cmdOK.Click();
    EXPECT_TRUE(form.settings.UsePassword) << "still on, as stored";

    p.chkAutoLogin.SetValue(false);
    p.cmdOK.Click();
    EXPECT_FALSE(form.settings.UsePassword);
    EXPECT_EQ(Number("UsePassword"), 0);
}

// A password set since start switches protection on at the next accepted OK, takes the stored
// password into memory, and then resets the flag that recorded it.
TEST_F(OptionsTest, PasswordSetSinceStartSwitchesProtectionOnOnce) {
    StartWith();
    os.SetString(HKLM, kOptions, "Password", "4711");
    Open();
    p.chkUsePassword.SetValue(true);
    // With protection off in memory, only "Set Password" can be pressed while the box is ticked.
    EXPECT_TRUE(p.cmdSetPassword.enabled && !p.cmdChangePassword.enabled);
    form.pages.optionsPasswordStored = true;  // as "Set Password" leaves it
    p.cmdOK.Click();
    EXPECT_TRUE(form.settings.UsePassword);
    EXPECT_EQ(form.settings.Password, "4711");
    EXPECT_EQ(Number("UsePassword"), 1);
    EXPECT_FALSE(form.pages.optionsPasswordStored) << "used up";
}

// ---- OK: storing ----

TEST_F(OptionsTest, OkStoresThePagesAndHidesTheWindow) {
    // Every one of these boxes starts on, so the stored 0s below can only come from this OK.
    StartWith({{"StartUp", 1}, {"Confirmation", 1}, {"RunComand", 1}, {"DeleteTmpFiles", 1}});
    Open();
    p.chkConfirm.SetValue(false);
    TickIdle(form, kHibernate, 1800);
    p.chkRunCmd.SetValue(false);
    p.txtCommand.text = "backup.cmd";
    p.txtParams.text = "/all";
    p.txtCmdTimeOut.text = "45";
    SelectByItemData(p.cmbAction, kRestart);
    ChooseHotKey(form, 3, 112);  // Shift+Ctrl F1, its action left as it is
    // Only the fourth privacy item is ticked; the table below expects ClearRun alone to be stored
    // as 1.
    p.lstBeforeShutDown.checked = {false, false, false, true, false, false, false, false};
    p.chkSelectAll.SetValue(true);
    // Select-all ticks every menu action first, so only kHibernate's box is cleared. That is why
    // MenuShow6 is expected as 1 and MenuShow5 as 0.
    p.chkMnuShow[kHibernate].SetValue(false);
    p.cmdOK.Click();

    // Every number OK writes, with the value these edits must produce. Its "hWnd" is reset to 0.
    const std::pair<const char*, std::int32_t> numbers[] = {
        {"AutoLogin", 0},       {"LockAfterLogin", 0}, {"RememberLogin", 0}, {"StartUp", 1},
        {"RunHide", 0},         {"Confirmation", 0},   {"UseActivity", 1},   {"ActionActivity", 5},
        {"ActivityTime", 1800}, {"RunComand", 0},      {"WaitForComand", 0}, {"CmdTimeOut", 45},
        {"ExitOption", 1},      {"UseHotKey", 1},      {"HotKey", 3},        {"Key", 112},
        {"HotAction", 13},      {"Modifier_1", 4},     {"Modifier_2", 2},    {"Modifier_3", 0},
        {"UsePassword", 0},     {"DeleteTmpFiles", 0}, {"EmptyRecycle", 0},  {"ClearResent", 0},
        {"ClearRun", 1},        {"DelIEFiles", 0},     {"DelCookies", 0},    {"ClearHistory", 0},
        {"ClearTypedURLs", 0},  {"MenuShow5", 0},      {"MenuShow6", 1},     {"hWnd", 0}};
    // The name is streamed into each failure, so a wrong value names its registry entry.
    for (const auto& [name, value] : numbers) EXPECT_EQ(Number(name), value) << name;
    EXPECT_EQ(RunEntry(), kRunEntry);
    // The command's texts are stored only with the box ticked; memory keeps them anyway.
    EXPECT_EQ(Text("CmdText"), "");
    EXPECT_EQ(Text("CmdParams"), "");
    EXPECT_EQ(form.settings.CmdText, "backup.cmd");
    EXPECT_EQ(form.settings.CmdParams, "/all");

    EXPECT_FALSE(form.settings.Confirmation);
    EXPECT_EQ(form.settings.ActivityTime, 1800);
    EXPECT_TRUE(form.settings.privacy[kClearRun] && !form.settings.privacy[kDeleteTmpFiles]);
    EXPECT_FALSE(form.mnuShutDown(kHibernate).visible);
    EXPECT_EQ(os.trayIcons.at({kWindow, 125}).tip, "Restart Computer");
    EXPECT_EQ(os.hotKeys.count({6u, 112u}), 1u);
    EXPECT_EQ(form.HotKeyId, 0xBFFFE);
    auto calls = CallsStartingWith("SetWindowPos");
    // Exactly one SetWindowPos call is made, for the form's own window.
    EXPECT_EQ(calls, std::vector<std::string>{"SetWindowPos(0x10052,-2,0,0,0,0,0x3)"});
    EXPECT_EQ(os.calls.back(), "ShowWindow(0x10052,0)");
    EXPECT_FALSE(ctx.state.MenuBusy);

    // The next start shows the same single privacy item ticked.
    frmShutDown next(ctx);
    os.trayIcons.clear();
    os.hotKeys.clear();
    next.Form_Load(kWindow, kIcon, kMenu);
    EXPECT_EQ(next.pages.lstBeforeShutDown.checked,
              (CheckList::Ticks{false, false, false, true, false, false, false, false}));
}

// Zero, empty or blank-only text means no time limit and is stored as -1. Other digits are stored
// as their number, so "007" becomes 7. Memory gets the same value.
TEST_F(OptionsTest, TimeLimitTextToStoredSeconds) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", -1}, {"", -1}, {"  ", -1}, {" 0 ", -1}, {"120", 120}, {"007", 7}, {"999", 999}};
    StartWith();
    for (const auto& [text, stored] : cases) {
        // Each case reopens the options, because an accepted OK hides the window.
        Open();
        p.txtCmdTimeOut.text = text;
        p.cmdOK.Click();
        EXPECT_EQ(Number("CmdTimeOut"), stored) << '"' << text << '"';
        EXPECT_EQ(form.settings.CmdTimeOut, stored);
    }
}

TEST_F(OptionsTest, RunEntryFollowsStartUp) {
    // A stale stored "hWnd" of 777 becomes 0 after an ordinary OK.
    StartWith({{"StartUp", 1}, {"hWnd", 777}});
    Open();
    p.cmdOK.Click();
    EXPECT_EQ(RunEntry(), kRunEntry);
    EXPECT_EQ(Number("hWnd"), 0);

    Open();
    p.chkRunHide.SetValue(true);
    p.chkStartUp.SetValue(false);
    // Clearing the start-up box clears the silent-mode box with it, because silent mode needs the
    // start-up entry.
    EXPECT_FALSE(p.chkRunHide.value) << "no silent mode without the start-up entry";
    p.cmdOK.Click();
    EXPECT_EQ(os.FindValue(HKLM, kRun, "Nightfall"), nullptr);
    EXPECT_EQ(Number("StartUp"), 0);
    EXPECT_EQ(Number("RunHide"), 0);
}

// Ticking silent mode asks whether to hide now. Either answer adds " /hide" to the Run entry and
// stores RunHide. Only Yes hides at once: it sets HiddenMode, stores the window handle and removes
// the tray icon.
TEST_F(OptionsTest, SilentModeAskedNowOrAtTheNextStart) {
    const std::string question =
        "The 'Hidden Mode' option can be activated now or after the next restart of your PC.\r\n"
        "Do you wish to activate it now ?";
    for (int answer : {kIdNo, kIdYes}) {
        SCOPED_TRACE(answer == kIdYes ? "Yes" : "No");
        os.trayIcons.clear();
        os.SetDword(HKLM, kOptions, "hWnd", 777);
        frmShutDown f(ctx);
        os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
        os.SetDword(HKLM, kOptions, "StartUp", 1);
        f.Form_Load(kWindow, kIcon, kMenu);
        f.OnMenuCommand(kCmdOptions);
        f.pages.chkRunHide.SetValue(true);
        // The fourth argument is the button the simulated message box returns, so the same flow
        // runs once with No and once with Yes.
        os.Expect(question, 0x24, kTitle, answer);
        if (answer == kIdYes)
            os.Expect(
                "To show the tray icon while the 'Hidden Mode' is enabled - run the "
                "nightfall.exe file with /show switch.",
                0x30, kTitle);
        f.pages.cmdOK.Click();
        EXPECT_EQ(RunEntry(), kRunEntry + " /hide");
        EXPECT_EQ(Number("RunHide"), 1);
        EXPECT_EQ(ctx.state.HiddenMode, answer == kIdYes);
        // With No, the stored handle is left at the 777 written before this start.
        EXPECT_EQ(Number("hWnd"), answer == kIdYes ? 0x10052 : 777);
        EXPECT_EQ(os.trayIcons.count({kWindow, 125}), answer == kIdYes ? 0u : 1u);
    }
}

// Changing only the hot key's action stores it without releasing or re-registering the key. The
// same id then triggers the new action, and choosing the default item again stores 13.
TEST_F(OptionsTest, ChangingOnlyTheHotKeysActionKeepsTheKeyAndRunsTheNewAction) {
    StartWith(
        {{"UseHotKey", 1}, {"Key", 'Q'}, {"HotKey", 1}, {"Modifier_1", 1}, {"HotAction", 13}});
    Open();
    SelectByItemData(p.cmbHotAction, kLogOff);
    p.cmdOK.Click();
    EXPECT_EQ(Number("HotAction"), kLogOff);
    EXPECT_EQ(CallsStartingWith("UnregisterHotKey").size(), 0u);
    ASSERT_EQ(os.hotKeys.count({kModAlt, 'Q'}), 1u);
    EXPECT_EQ(os.hotKeys.at({kModAlt, 'Q'}).id, form.HotKeyId);
    // Sends the hot-key message with the id the form registered. The new action shows up as a
    // single ExitWindowsEx call.
    form.WindowProc(kWmHotKey, std::uintptr_t(form.HotKeyId), 0);
    EXPECT_EQ(CallsStartingWith("ExitWindowsEx"),
              std::vector<std::string>{"ExitWindowsEx(0x0,0xFFFFFFFF)"});

    // Back to the default action, stored as 13.
    Open();
    SelectByItemData(p.cmbHotAction, kDefaultActionItem);
    p.cmdOK.Click();
    EXPECT_EQ(Number("HotAction"), 13);
}

// Clearing the hot key box releases the registration, stores UseHotKey as 0 and resets the key and
// row in memory to -1.
TEST_F(OptionsTest, ClearingTheHotKeyReleasesIt) {
    StartWith({{"UseHotKey", 1}, {"Key", 'Q'}, {"HotKey", 1}, {"Modifier_1", 1}});
    Open();
    p.chkUseHotKey.SetValue(false);
    p.cmdOK.Click();
    EXPECT_TRUE(os.hotKeys.empty());
    EXPECT_EQ(Number("UseHotKey"), 0);
    EXPECT_EQ(form.settings.Key, -1);
    EXPECT_EQ(form.settings.HotKey, -1);
}

// On Windows Me, a power-off action forced into the default list is stored and kept in memory as
// 0, and the tray tip shows the plain shutdown text.
TEST_F(OptionsTest, NoPowerOffAsDefaultOutsideNT) {
    os.SetVersion(WinVersion::WinMe);
    StartWith({{"ExitOption", kRestart}});
    Open();
    // The 9x lists never offer it; an item that slipped in is still not taken.
    for (int action : {kPowerOff, kForcePowerOff}) {
        // Adds the item and selects it as the last entry. The loop then reopens the options, so
        // the next action is tried against a fresh fill.
        p.cmbAction.Add("power off", action);
        p.cmbAction.selected = int(p.cmbAction.items.size()) - 1;
        p.cmdOK.Click();
        EXPECT_EQ(Number("ExitOption"), 0);
        EXPECT_EQ(form.settings.ExitOption, 0);
        EXPECT_EQ(os.trayIcons.at({kWindow, 125}).tip, "ShutDown Computer");
        Open();
    }
}

// Switching the idle monitor off stores UseActivity 0 but keeps the stored action. Memory drops
// both the action and the time to 0.
TEST_F(OptionsTest, IdleMonitorOffForgetsItsChoices) {
    StartWith({{"UseActivity", 1}, {"ActionActivity", 4}, {"ActivityTime", 60}});
    Open();
    p.chkActivity.SetValue(false);
    p.cmdOK.Click();
    EXPECT_EQ(Number("UseActivity"), 0);
    EXPECT_EQ(Number("ActionActivity"), 4) << "only memory forgets";
    EXPECT_EQ(form.settings.ActionActivity, 0);
    EXPECT_EQ(form.settings.ActivityTime, 0);
}

// ---- Cancel ----

TEST_F(OptionsTest, CancelPutsBackOnlyWhatItNames) {
    // MenuShow2 and ClearRun are stored so that Cancel has a known set of menu and privacy ticks
    // to put back.
    StartWith({{"Confirmation", 1}, {"RunComand", 1}, {"MenuShow2", 1}, {"ClearRun", 1}});
    os.SetString(HKLM, kOptions, "CmdText", "backup.cmd");
    Open();
    p.chkConfirm.SetValue(false);  // its setting is on
    p.chkActivity.SetValue(true);  // its setting is off
    p.chkStartUp.SetValue(true);
    p.chkSelectAll.SetValue(true);
    p.lstBeforeShutDown.checked[kClearRun] = false;
    p.txtCommand.text = "kept.cmd";
    // Cancel hides the window and clears MenuBusy without calling SetWindowPos. It puts back the
    // menu boxes, the privacy list, start-up, select-all and the idle box. The confirm box, the
    // command box and the command text are left as edited.
    p.cmdCancel.Click();

    EXPECT_FALSE(p.chkConfirm.value) << "cleared against its setting: left cleared";
    EXPECT_TRUE(p.chkRunCmd.value) << "ticked as its setting: left ticked";
    EXPECT_FALSE(p.chkActivity.value);
    // The idle box is cleared through its click behaviour, so its lists are disabled again as
    // well.
    EXPECT_FALSE(p.cmbActionActivity.enabled) << "cleared through its click";
    EXPECT_FALSE(p.chkStartUp.value);
    EXPECT_FALSE(p.chkSelectAll.value);
    // Only index 2 matches the stored MenuShow2; select-all's ticks on every other action are
    // undone.
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(p.chkMnuShow[i].value, i == 2) << i;
    EXPECT_TRUE(p.lstBeforeShutDown.checked[kClearRun]);
    EXPECT_EQ(p.txtCommand.text, "kept.cmd");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(ctx.state.MenuBusy);
    EXPECT_TRUE(CallsStartingWith("SetWindowPos").empty());

    Open();
    // The confirm box left cleared by Cancel is ticked again when the options next open, because
    // opening refills it from memory.
    EXPECT_TRUE(p.chkConfirm.value) << "opening ticks it from memory";
}

// The close glyph behaves like Cancel: the hot key box and its group are reset and the window is
// hidden.
TEST_F(OptionsTest, CloseGlyphCancels) {
    StartWith();
    Open();
    p.chkUseHotKey.SetValue(true);
    form.picClose_Click();
    EXPECT_FALSE(p.chkUseHotKey.value || p.cmbKey.enabled);
    EXPECT_FALSE(Shown() || ctx.state.MenuBusy);
}

// ---- the boxes ----

struct Group {
    // The box's control name, used for the trace.
    const char* box;
    // Pointer to the box's member in OptionPages, so a single loop can drive every box.
    CheckBox OptionPages::*check;
    // Returns the enabled state of each control the box governs, in a fixed order.
    std::function<std::vector<bool>(const OptionPages&)> enabled;
};

// Ticking each box enables its whole group and clearing it disables the group again. While
// `loading` is set, ticking changes only the box and leaves the group disabled.
TEST_F(OptionsTest, EachBoxMakesItsGroupUsableExactlyWhileTicked) {
    const Group groups[] = {
        {"chkStartUp", &OptionPages::chkStartUp,
         [](const OptionPages& o) { return std::vector<bool>{o.chkRunHide.enabled}; }},
        {"chkRunCmd", &OptionPages::chkRunCmd,
         [](const OptionPages& o) {
             return std::vector<bool>{o.txtCommand.enabled, o.txtParams.enabled,
                                      o.cmdBrowse.enabled, o.chkWaitForCmd.enabled};
         }},
        {"chkActivity", &OptionPages::chkActivity,
         [](const OptionPages& o) {
             return std::vector<bool>{o.cmbActionActivity.enabled, o.cmbActivityTime.enabled};
         }},
        {"chkUseHotKey", &OptionPages::chkUseHotKey,
         [](const OptionPages& o) {
             return std::vector<bool>{o.cmbHotAction.enabled, o.cmbModifires.enabled,
                                      o.cmbKey.enabled, o.cmdTestHotKey.enabled};
         }},
        {"chkAutoLogin", &OptionPages::chkAutoLogin,
         [](const OptionPages& o) {
             return std::vector<bool>{o.cmdSetLogin.enabled, o.chkLockAfterLogin.enabled,
                                      o.chkRememberAutoLogin.enabled};
         }},
    };
    StartWith();
    Open();
    for (const Group& g : groups) {
        SCOPED_TRACE(g.box);
        // Dereferences the member pointer on this form's pages.
        CheckBox& box = p.*g.check;
        // Builds the expected result: as many entries as the group has controls, all set to `on`.
        auto all = [&](bool on) { return std::vector<bool>(g.enabled(p).size(), on); };
        box.SetValue(true);
        EXPECT_EQ(g.enabled(p), all(true));
        box.SetValue(false);
        EXPECT_EQ(g.enabled(p), all(false));
        form.loading = true;  // the loader sets boxes without their behaviour
        box.SetValue(true);
        EXPECT_EQ(g.enabled(p), all(false));
        // Clears the box without its behaviour, so the next group starts with this box cleared and
        // its group disabled.
        box.SetQuietly(false);
        form.loading = false;
    }
}

// After start, every group follows the stored boxes, and the password buttons follow the stored
// protection.
TEST_F(OptionsTest, GroupsFollowTheStoredBoxesAfterStart) {
    StartWith({{"StartUp", 1},
               {"RunComand", 1},
               {"UseActivity", 1},
               {"UsePassword", 1},
               {"UseHotKey", 1},
               {"Key", 'Q'},
               {"Modifier_1", 1}});
    EXPECT_TRUE(p.chkRunHide.enabled);
    EXPECT_TRUE(p.cmbActionActivity.enabled && p.cmbActivityTime.enabled);
    EXPECT_TRUE(p.cmbKey.enabled && p.cmdTestHotKey.enabled);
    EXPECT_TRUE(p.cmdChangePassword.enabled && !p.cmdSetPassword.enabled);
    // The command group is usable, but the time-limit box stays disabled because no wait box is
    // stored.
    EXPECT_TRUE(p.chkWaitForCmd.enabled && !p.txtCmdTimeOut.enabled);
    EXPECT_FALSE(p.cmdSetLogin.enabled);

    // A stored hot key lost to another program at start leaves its group unusable.
    os.hotKeys.clear();
    os.HoldHotKeyElsewhere(kModAlt, 'Q');
    os.Expect("There is a problem with a HotKey you defined, please define it again.", 0x10,
              kTitle);
    frmShutDown next(ctx);
    os.trayIcons.clear();
    next.Form_Load(kWindow, kIcon, kMenu);
    EXPECT_FALSE(next.pages.chkUseHotKey.value || next.pages.cmbKey.enabled);
}

// The time-limit box is enabled only while both the command box and the wait box are ticked.
// Ticking the wait box moves focus from it to the command text.
TEST_F(OptionsTest, WaitBoxOwnsTheTimeLimit) {
    StartWith();
    Open();
    p.chkRunCmd.SetValue(true);
    form.focus = "chkWaitForCmd";
    p.chkWaitForCmd.SetValue(true);
    EXPECT_TRUE(p.txtCmdTimeOut.enabled);
    EXPECT_EQ(form.focus, "txtCommand");
    p.chkRunCmd.SetValue(false);
    EXPECT_FALSE(p.txtCmdTimeOut.enabled) << "no limit to set for a command that is off";
    p.chkRunCmd.SetValue(true);
    EXPECT_TRUE(p.txtCmdTimeOut.enabled);
    p.chkWaitForCmd.SetValue(false);
    EXPECT_FALSE(p.txtCmdTimeOut.enabled);
}

// With the box ticked, exactly one password button is usable: "Set" without protection, "Change"
// with it. Clearing the box disables both.
TEST_F(OptionsTest, PasswordButtonsFollowTheBoxAndTheProtection) {
    StartWith();
    Open();
    for (bool protection : {false, true}) {
        form.settings.UsePassword = protection;
        p.chkUsePassword.SetValue(true);
        EXPECT_EQ(p.cmdSetPassword.enabled, !protection);
        EXPECT_EQ(p.cmdChangePassword.enabled, protection);
        p.chkUsePassword.SetValue(false);
        EXPECT_FALSE(p.cmdSetPassword.enabled || p.cmdChangePassword.enabled);
    }
}

// Select-all ticks every menu action box, and clearing it clears all of them, including
// MenuShow3's box, which was stored as ticked.
TEST_F(OptionsTest, AllTicksAndClearsEveryAction) {
    StartWith({{"MenuShow3", 1}});
    Open();
    p.chkSelectAll.SetValue(true);
    for (const CheckBox& box : p.chkMnuShow) EXPECT_TRUE(box.value);
    p.chkSelectAll.SetValue(false);
    for (const CheckBox& box : p.chkMnuShow) EXPECT_FALSE(box.value);
}

// ---- damaged stored hot keys ----

struct Damage {
    // Names the one hot-key value that is overwritten with damage.
    const char* value;  // the stored value that is damaged
    const char* what;
    // Registry type of the damaged value and its raw bytes, which are written as given.
    std::uint32_t type;
    std::vector<std::uint8_t> data;
};

// Splits a number into four bytes with the lowest byte first, so Dword(7) gives {7, 0, 0, 0}.
std::vector<std::uint8_t> Dword(std::uint32_t n) {
    return {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
}

class DamagedHotKeyTest : public OptionsTest, public ::testing::WithParamInterface<Damage> {};

// A combination nobody chose is neither registered nor shown, and OK will not store one until
// the user picks it.
TEST_P(DamagedHotKeyTest, IsNotRegisteredAndOkAsksForACombination) {
    const Damage& d = GetParam();
    SCOPED_TRACE(std::string(d.value) + ": " + d.what);
    // Alt+Ctrl K, as the program stores it, with one value damaged.
    os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
    for (const auto& [name, number] :
         std::vector<std::pair<std::string, std::uint32_t>>{{"UseHotKey", 1},
                                                            {"HotKey", 4},
                                                            {"Key", 'K'},
                                                            {"HotAction", kRestart},
                                                            {"Modifier_1", kModAlt},
                                                            {"Modifier_2", kModControl},
                                                            {"Modifier_3", 0}})
        os.SetDword(HKLM, kOptions, name, number);
    os.SetValue(HKLM, kOptions, d.value, d.type, d.data);
    form.Form_Load(kWindow, kIcon, kMenu);

    // No RegisterHotKey call is recorded at all, so the damaged combination is never even tried.
    EXPECT_TRUE(CallsStartingWith("RegisterHotKey").empty());
    EXPECT_TRUE(os.hotKeys.empty());
    EXPECT_TRUE(p.chkUseHotKey.value && p.cmbKey.enabled) << "still on, waiting for a choice";
    // Both lists are left without a selection, while the action list still shows the stored
    // action.
    EXPECT_FALSE(p.cmbModifires.HasSelection() || p.cmbKey.HasSelection());
    EXPECT_EQ(p.cmbHotAction.SelectedData(), kRestart);

    Open();
    auto before = Stored();
    os.Expect("Please select the key combination to use HotKey", 0x10, kTitle);
    p.cmdOK.Click();
    EXPECT_EQ(p.picTab.Tag, "4");
    EXPECT_EQ(form.focus, "cmbModifires");
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Shown());

    // Chosen again, it is stored and registered.
    SelectByItemData(p.cmbModifires, 2);
    SelectByItemData(p.cmbKey, 'J');
    p.cmdOK.Click();
    EXPECT_EQ(os.hotKeys.count({kModControl, 'J'}), 1u);
    EXPECT_EQ(Number("Key"), 'J');
    EXPECT_EQ(Number("HotKey"), 2);
    EXPECT_EQ(Number("Modifier_1"), int(kModControl));
    // Unloading the form releases the registration it made.
    form.Form_Unload();
    EXPECT_TRUE(os.hotKeys.empty());
}

// Builds 41 cases. Each of the five hot-key values gets seven kinds of damage (wrong type, wrong
// size or out-of-range numbers), giving 35, and six well-typed numbers that fit no list entry are
// added.
std::vector<Damage> Damages() {
    std::vector<Damage> all;
    for (const char* value : {"HotKey", "Key", "Modifier_1", "Modifier_2", "Modifier_3"}) {
        all.push_back({value, "negative", kRegDword, Dword(0xFFFFFFFF)});
        all.push_back({value, "huge", kRegDword, Dword(0x7FFFFFFF)});
        all.push_back({value, "text", kRegSz, {'4', 0}});
        all.push_back({value, "empty text", kRegSz, {}});
        all.push_back({value, "binary of 2 bytes", kRegBinary, {4, 0}});
        all.push_back({value, "binary of 8 bytes", kRegBinary, {4, 0, 0, 0, 0, 0, 0, 0}});
        all.push_back({value, "number of 2 bytes", kRegDword, {4, 0}});
    }
    // Numbers of the right kind that match no entry of their lists.
    all.push_back({"HotKey", "another row's index", kRegDword, Dword(0)});
    all.push_back({"HotKey", "past the list", kRegDword, Dword(7)});
    all.push_back({"Key", "no key's code", kRegDword, Dword(0)});
    all.push_back({"Key", "a code not in the list", kRegDword, Dword(0x70 - 1)});
    all.push_back({"Modifier_1", "no modifier", kRegDword, Dword(0)});
    all.push_back({"Modifier_3", "a fourth modifier", kRegDword, Dword(kModShift)});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Stored, DamagedHotKeyTest, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                             // Builds names such as "Modifier_1_binary_of_2_bytes". Characters
                             // other than letters and digits become '_', because test parameter
                             // names cannot contain them. The cast to unsigned char keeps
                             // std::isalnum defined for every char.
                             std::string name =
                                 std::string(param.param.value) + "_" + param.param.what;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// With no stored "HotKey" row, the row is found from the stored modifiers: Alt alone selects row
// 1, and Alt+Q is registered.
TEST_F(OptionsTest, AMissingModifierIndexIsTakenFromTheStoredModifiers) {
    // Earlier values without "HotKey": the list shows the combination that is registered.
    StartWith({{"UseHotKey", 1}, {"Key", 'Q'}, {"Modifier_1", kModAlt}});
    EXPECT_EQ(p.cmbModifires.SelectedData(), 1);
    EXPECT_EQ(os.hotKeys.count({kModAlt, 'Q'}), 1u);
}

// ---- settings that cannot be written ----

class NoWriteAccessTest : public OptionsTest, public ::testing::WithParamInterface<const char*> {};

// With writes denied on either key, OK reports access denied and changes nothing. The Run entry
// and Alt+Q stay, memory keeps the confirm box cleared, and the window stays open on the page it
// was on.
TEST_P(NoWriteAccessTest, OkSaysSoAndChangesNothing) {
    StartWith(
        {{"StartUp", 1}, {"UseHotKey", 1}, {"HotKey", 1}, {"Key", 'Q'}, {"Modifier_1", kModAlt}});
    Open();
    // Writes are denied after the options open, so start and opening still work normally.
    os.DenyWrites(HKLM, GetParam());
    // Edits that would write, delete the Run entry and release the hot key.
    p.chkStartUp.SetValue(false);
    p.chkConfirm.SetValue(true);
    SelectByItemData(p.cmbKey, 'K');
    form.DrawTabStrip(6);
    auto before = Stored();
    os.Expect("The settings could not be saved.\r\nAccess is denied.", 0x10, kTitle);
    p.cmdOK.Click();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(RunEntry(), kRunEntry) << "the Run entry is kept";
    EXPECT_EQ(os.hotKeys.count({kModAlt, 'Q'}), 1u) << "the hot key is kept";
    EXPECT_FALSE(form.settings.Confirmation);
    EXPECT_TRUE(Shown() && ctx.state.MenuBusy) << "still open";
    EXPECT_EQ(p.picTab.Tag, "6") << "on the page it was on";
}

// The two parameters are the options key path and the Run key path. Test names are taken from the
// index, since the paths contain backslashes.
INSTANTIATE_TEST_SUITE_P(Key, NoWriteAccessTest,
                         ::testing::Values("Software\\Korvane\\Nightfall\\Options",
                                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Index 0 names the options key case "Options"; any other index is
                             // named "Run".
                             return std::string(param.index == 0 ? "Options" : "Run");
                         });

// When the options key disappears after start, OK creates it again, stores into it and hides the
// window.
TEST_F(OptionsTest, AMissingOptionsKeyIsMadeAndStoredInto) {
    StartWith();
    DeleteRegKey(os, HKLM, kOptions);
    Open();
    p.chkConfirm.SetValue(true);
    p.cmdOK.Click();
    EXPECT_EQ(Number("Confirmation"), 1);
    EXPECT_FALSE(Shown());
}

// A hot-key action fired while the options are open runs once and leaves MenuBusy set, so the tray
// menu stays shut. Cancel then clears it.
TEST_F(OptionsTest, AHotKeyActionWhileTheOptionsAreOpenLeavesThemBusy) {
    StartWith({{"UseHotKey", 1}, {"HotKey", 1}, {"Key", 'Q'}, {"Modifier_1", kModAlt}});
    Open();
    form.WindowProc(kWmHotKey, std::uintptr_t(form.HotKeyId), 0);
    EXPECT_EQ(CallsStartingWith("ExitWindowsEx").size(), 1u);
    EXPECT_TRUE(ctx.state.MenuBusy) << "the options are still open";
    int menus = kit.menusShown;
    form.WindowProc(kTrayCallbackMessage, 0, kWmRButtonUp);
    EXPECT_EQ(kit.menusShown, menus);
    p.cmdCancel.Click();
    EXPECT_FALSE(ctx.state.MenuBusy);
}

// The time-limit box keeps key codes for digits and 8 (backspace), and rejects every other code
// tried.
TEST(TimeOutBox, KeepsDigitsAndBackspaceOnly) {
    for (int c : {int('0'), int('5'), int('9'), 8}) EXPECT_TRUE(KeepTimeOutKey(c)) << c;
    for (int c : {int('a'), int(' '), int('-'), int('+'), int('.'), int('/'), int(':'), 13, 127})
        EXPECT_FALSE(KeepTimeOutKey(c)) << c;
    // Pasting keeps only the digits, in order: " 1a2-3\r\n" gives "123", and text without digits
    // gives an empty string.
    EXPECT_EQ(TimeOutPaste(" 1a2-3\r\n"), "123");
    EXPECT_EQ(TimeOutPaste("none"), "");
}

}  // namespace
}  // namespace nf::test
