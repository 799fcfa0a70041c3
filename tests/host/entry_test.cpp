/*
 * Tests the program's entry: how the command-line text is trimmed, matched to a switch and carried
 * out. ProgramEntry returns Exit for every switch and every message, and RunResident only for a
 * first resident start, which takes the single-instance mutex. The cases check the exact usage
 * text, the single action call each switch makes, the messages for unknown text, the password
 * reset, the show request sent to a running copy, and the refusals on systems without lock or
 * power support. ArgumentsOf is checked separately for splitting the program name from the
 * arguments.
 */
#include "entry/entry.h"
#include "app/texts.h"
#include "fixture.h"
#include "mainwindow/main_window_class.h"
#include "param_names.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;

const std::string kOptions(kOptionsKey);
constexpr std::uint32_t HKLM = kHkeyLocalMachine;

// The usage message as the user sees it, written out in full.
const std::string kUsage =
    "Usage:\r\n"
    "\r\n"
    "nightfall.EXE [/shutdown] [/restart] [/poweroff] [/logoff] [/lockws] [/force] [/hibernate] "
    "[/standby] [/fshutdown] [/frestart] [/fpoweroff] [/flogoff] [/fhibernate] [/fstandby]\r\n"
    "\r\n"
    "/shutdown\t-  ShutDown Windows \r\n"
    "/restart\t\t-  Restart Windows \r\n"
    "/logoff\t\t-  Log Off curent user\r\n"
    "/lockws\t\t-  Lock WorkStation\r\n"
    "/? or /help\t-  this screen \r\n"
    "\r\n"
    "/poweroff\t-  Power Off Windows \r\n"
    "/hibernate\t-  Hibernate Mode\r\n"
    "/standby\t\t-  Standby Mode\r\n"
    "/fshutdown\t-  Force ShutDown Windows \r\n"
    "/frestart\t\t-  Force Restart Windows \r\n"
    "/fpoweroff\t-  Force Power Off Windows \r\n"
    "/flogoff\t\t-  Force Log Off curent user\r\n"
    "/fhibernate\t-  Force Hibernate Mode\r\n"
    "/fstandby\t\t-  Force Standby Mode\r\n"
    "\r\n"
    "\r\n";

// The rejected text appears exactly as typed, then a blank line, then the full usage.
std::string Unrecognized(const std::string& text) {
    return "Unrecognized flag: " + text + "\r\n\r\n" + kUsage;
}

class EntryTest : public SimTest {
protected:
    EntryResult Start(const std::string& arguments) { return ProgramEntry(ctx, arguments); }
    // Keeps only the three kinds of call that carry out an action, in log order.
    std::vector<std::string> ActionCalls() const {
        std::vector<std::string> out;
        for (const auto& c : os.calls)
            if (c.rfind("ExitWindowsEx", 0) == 0 || c.rfind("SetSystemPowerState", 0) == 0 ||
                c.rfind("LockWorkStation", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST(Usage, TextByteForByte) {
    // The first argument is the program name shown in the usage; empty flag text gives the plain
    // usage.
    EXPECT_EQ(UsageText("nightfall", ""), kUsage);
    EXPECT_EQ(UsageText("nightfall", "/bogus"), Unrecognized("/bogus"));
}

struct SwitchCase {
    std::string arguments;
    std::string call;
};

class SwitchTest : public EntryTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, PerformsTheActionAndEnds) {
    EXPECT_EQ(Start(GetParam().arguments), EntryResult::Exit);
    // Each switch makes exactly one action call.
    EXPECT_EQ(ActionCalls(), std::vector<std::string>{GetParam().call});
    EXPECT_TRUE(os.mutexes.empty()) << "the command line never takes the mutex";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchTest,
    ::testing::Values(SwitchCase{"/shutdown", "ExitWindowsEx(0x1,0xFFFFFFFF)"},
                      SwitchCase{"/ShutDown", "ExitWindowsEx(0x1,0xFFFFFFFF)"},
                      SwitchCase{"  /SHUTDOWN  ", "ExitWindowsEx(0x1,0xFFFFFFFF)"},
                      SwitchCase{"/restart", "ExitWindowsEx(0x2,0xFFFFFFFF)"},
                      SwitchCase{"/poweroff", "ExitWindowsEx(0x8,0xFFFFFFFF)"},
                      SwitchCase{"/lockws", "LockWorkStation()"},
                      SwitchCase{"/logoff", "ExitWindowsEx(0x0,0xFFFFFFFF)"},
                      SwitchCase{"/hibernate", "SetSystemPowerState(0,0)"},
                      SwitchCase{"/standby", "SetSystemPowerState(1,0)"},
                      SwitchCase{"/fshutdown", "ExitWindowsEx(0x5,0xFFFFFFFF)"},
                      SwitchCase{"/FRESTART", "ExitWindowsEx(0x7,0xFFFFFFFF)"},
                      SwitchCase{"/fpoweroff", "ExitWindowsEx(0xC,0xFFFFFFFF)"},
                      SwitchCase{"/flogoff", "ExitWindowsEx(0x4,0xFFFFFFFF)"},
                      SwitchCase{"/fhibernate", "SetSystemPowerState(0,1)"},
                      SwitchCase{"/fstandby", "SetSystemPowerState(1,1)"}),
    [](const ::testing::TestParamInfo<SwitchCase>& testCase) {
        return NameOf(testCase.param.arguments);
    });

TEST_F(EntryTest, AnythingElseShowsTheUsageWithTheTextAsTyped) {
    // Each pair is the typed text and the text shown back. Only spaces are trimmed, so tabs,
    // quotes and other bytes stay in the message.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/shutdown /force", "/shutdown /force"},
        {"/force", "/force"},
        {"/hide ", "/hide"},  // not exactly "/hide": the dispatcher does not know it
        {" /Bogus ", "/Bogus"},
        {"/shutdown\t", "/shutdown\t"},  // only blanks are trimmed
        {"\"/shutdown\"", "\"/shutdown\""},
        {"/sh\xFCtdown", "/sh\xFCtdown"},
    };
    for (const auto& [typed, shown] : cases) {
        os.Expect(Unrecognized(shown), kMbIconInformation, "Nightfall");
        EXPECT_EQ(Start(typed), EntryResult::Exit) << typed;
    }
    // 32000 characters are shown in full, and no action runs.
    std::string huge(32000, 'x');
    os.Expect(Unrecognized(huge), kMbIconInformation, "Nightfall");
    Start(huge);
    EXPECT_TRUE(ActionCalls().empty());
}

TEST_F(EntryTest, HelpAndBlanksShowThePlainUsage) {
    for (const char* typed : {"/?", "/HELP", "/help", "   "}) {
        os.Expect(kUsage, kMbIconInformation, "Nightfall");
        EXPECT_EQ(Start(typed), EntryResult::Exit) << typed;
    }
    // The box shows without asking the power library (its load slows the box down).
    for (const auto& c : os.calls) EXPECT_EQ(c.rfind("IsPwr", 0), std::string::npos) << c;
}

TEST_F(EntryTest, ResetPasswordClearsTheFlag) {
    // Starts at 1; the reset writes 0 rather than deleting the value, as the check on the next
    // lines shows.
    os.SetDword(HKLM, kOptions, "UsePassword", 1);
    os.Expect("Password has been reset.", kMbOk, "Nightfall for Windows");
    Start("/resetpassword");
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "UsePassword"), 0);
    EXPECT_NE(os.FindValue(HKLM, kOptions, "UsePassword"), nullptr);
}

TEST_F(EntryTest, ResidentStartTakesTheMutexOnce) {
    EXPECT_EQ(Start(""), EntryResult::RunResident);
    EXPECT_FALSE(ctx.state.HiddenMode);
    // Creating the mutex is the last call of a resident start.
    EXPECT_EQ(os.calls.back(), "CreateMutex(1,Nightfall for Windows..._APPLICATION_MUTEX)");
    // A second copy ends silently, with or without "/hide".
    EXPECT_EQ(Start(""), EntryResult::Exit);
    EXPECT_EQ(Start("/HIDE"), EntryResult::Exit);
    EXPECT_FALSE(ctx.state.HiddenMode);
}

TEST_F(EntryTest, HideInAnyCaseStartsHidden) {
    EXPECT_EQ(Start("/Hide"), EntryResult::RunResident);
    EXPECT_TRUE(ctx.state.HiddenMode);
}

TEST_F(EntryTest, ShowPostsOnlyToALiveMainWindow) {
    const Handle resident = 0x10052;
    // The simulated window table maps a handle to its class name; only the main window class
    // counts as the resident copy.
    os.windows[resident] = std::string(kMainWindowClass);
    os.windows[0x20000] = "Notepad";

    // Five refused cases: no value, 0, a handle with no window, a foreign window, and 0xFFFFFFFF,
    // which read as a signed number is not greater than 0.
    Start("/show");  // no value
    os.SetDword(HKLM, kOptions, "hWnd", 0);
    Start("/show");
    os.SetDword(HKLM, kOptions, "hWnd", 0x30000);  // stale: no such window
    Start("/show");
    os.SetDword(HKLM, kOptions, "hWnd", 0x20000);  // a foreign window
    Start("/show");
    os.SetDword(HKLM, kOptions, "hWnd", 0xFFFFFFFF);  // not greater than 0
    Start("/show");
    EXPECT_TRUE(CallsStartingWith("PostMessage").empty());

    os.SetDword(HKLM, kOptions, "hWnd", resident);
    Start("/SHOW");
    // 0x18 is WM_SHOWWINDOW, with wParam 1 to show.
    EXPECT_EQ(CallsStartingWith("PostMessage"),
              std::vector<std::string>{"PostMessage(0x10052,0x18,1,0)"});
}

TEST_F(EntryTest, LockOnThe9xFamilyNeedsALockPassword) {
    os.SetVersion(WinVersion::Win98);
    // With no Password9x value, a warning is shown and no lock screen appears.
    os.Expect(std::string(kLockPasswordMissing), kMbIconWarning, "Nightfall");
    Start("/lockws");
    EXPECT_EQ(lockScreen.shown, 0);
    EXPECT_TRUE(CallsStartingWith("OpenProcessToken").empty()) << "nothing at all is called";

    // Once the value exists, the lock screen is shown, the stored digest is copied into the state
    // and no system action is called.
    os.SetString(HKLM, kOptions, "Password9x", "digest");
    Start("/lockws");
    EXPECT_EQ(lockScreen.shown, 1);
    EXPECT_EQ(ctx.state.lockDigest, "digest");
    EXPECT_TRUE(ActionCalls().empty());
}

TEST_F(EntryTest, LockOnNT4DoesNothingVisible) {
    os.SetVersion(WinVersion::NT4);
    Start("/lockws");  // the lock service is missing there: no box, no lock screen
    EXPECT_EQ(lockScreen.shown, 0);
}

TEST_F(EntryTest, PowerSwitchesAreRefusedWhenTheSystemCannot) {
    os.suspendAllowed = false;
    os.hibernateAllowed = false;
    // The comma puts the expectation and the start in one loop statement, so each start has its
    // own expected box.
    for (const char* s : {"/hibernate", "/fhibernate"})
        os.Expect(std::string(kHibernateDisabled), kMbIconWarning, "Nightfall"), Start(s);
    for (const char* s : {"/standby", "/fstandby"})
        os.Expect(std::string(kStandbyUnsupported), kMbIconWarning, "Nightfall"), Start(s);
    EXPECT_TRUE(ActionCalls().empty());

    // Win95 refuses standby even though the platform would allow it, because the power service is
    // never asked there.
    os.SetVersion(WinVersion::Win95);  // no power service at all
    os.suspendAllowed = os.hibernateAllowed = true;
    os.Expect(std::string(kStandbyUnsupported), kMbIconWarning, "Nightfall");
    Start("/standby");
    EXPECT_TRUE(ActionCalls().empty());
}

TEST(Arguments, ProgramNameAndOneSeparatorAreDropped) {
    // The program name and one following separator are dropped; "nightfall.exe    " with four
    // spaces leaves three.
    EXPECT_EQ(ArgumentsOf("nightfall.exe"), "");
    EXPECT_EQ(ArgumentsOf("nightfall.exe /restart"), "/restart");
    EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\nightfall.exe\" /hide "), "/hide ");
    EXPECT_EQ(ArgumentsOf("\"C:\\Program Files\\nightfall.exe\"/hide"), "/hide");
    EXPECT_EQ(ArgumentsOf("nightfall.exe    "), "   ");
    // An unterminated quote leaves no arguments.
    EXPECT_EQ(ArgumentsOf("\"unterminated"), "");
    EXPECT_EQ(ArgumentsOf(""), "");
}

}  // namespace
}  // namespace nf::test
