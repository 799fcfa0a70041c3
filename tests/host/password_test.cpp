/*
 * Tests three connected pieces: the text digest that stands in for passwords, the Set and Change
 * password dialogs opened from the options pages, and the gate that asks for the password before
 * guarded tray commands. Each fixture test writes registry values into the simulated platform `os`
 * first and only then calls `Start`, because the form reads them while loading. Dialogs are driven
 * through `kit.modalScript`, which runs while the dialog is modal. Each `os.Expect` is queued
 * before the action that should raise that message box, in the order the boxes appear. Results are
 * checked in the registry, in `form.settings` and in the page controls.
 */
#include "security/password.h"

#include <functional>

#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;
constexpr std::uint32_t HKLM = kHkeyLocalMachine;
const std::string kOptions(kOptionsKey);
// Handles passed to `Form_Load`; `kWindow` is looked up in `os.shownWindows` later to tell whether
// the options window was opened.
constexpr Handle kWindow = 0x10052, kIcon = 0x2001, kMenu = 0x3001;
// Compared as whole texts, so the `\r\n` breaks and the wording must match the message exactly.
const std::string kNoMatch =
    "The Password you typed do not match.\r\n"
    "Please type the new password in both text boxes.\r\n"
    "Password can not be blank.";
const std::string kOldWrong =
    "The old password is incorrect. Letters in passwords must be typed in correct case.";

// The expected values are worked by hand from the rule below, so they pin the formula itself and
// not just its stability.
TEST(PasswordDigest, KnownValuesAndWhatTellsPasswordsApart) {
    // Length + 7, then (c^2 * i)^2 per character.
    EXPECT_EQ(PasswordDigest(""), "7");
    EXPECT_EQ(PasswordDigest("A"), "17850633");    // 8 + 65^4
    EXPECT_EQ(PasswordDigest("ab"), "457476554");  // 9 + 97^4 + (98^2 * 2)^2
    // Case, spaces and order count.
    const std::string distinct[] = {"secret", "Secret", " secret", "secret ", "terces", "secre"};
    // Every ordered pair of different entries is compared; comparing addresses skips only an entry
    // against itself.
    for (const auto& a : distinct)
        for (const auto& b : distinct)
            if (&a != &b) {
                EXPECT_NE(PasswordDigest(a), PasswordDigest(b)) << a << "|" << b;
            }
}

// `1^2 + ... + 50^2 = 42925` and `255^4 = 4228250625`, so the sum is `181497658078125`, plus `50 +
// 7` gives the expected 15 digits.
TEST(PasswordDigest, LongestAllowedPasswordKeepsEveryDigit) {
    // 50 characters of code 255: 57 + 255^4 * (1^2 + ... + 50^2), exactly, below 1E15.
    std::string top(50, '\xFF');
    EXPECT_EQ(PasswordDigest(top), "181497658078182");
    // One character lower anywhere changes the digest: no digit was dropped on the way.
    std::string lower = top;
    // Position 1 has the smallest weight, so this is the smallest change the formula allows:
    // `255^4 - 254^4`, about 66 million, which shows up only in the low digits.
    lower[0] = '\xFE';
    EXPECT_NE(PasswordDigest(lower), PasswordDigest(top));
}

// With 200 characters the exact value is about `255^4 * 2686700`, roughly `1.1E16`, so the digest
// has 17 digits. Only the first 15 may carry the value, and the test demands zeros after them.
TEST(PasswordDigest, ValuesPastFifteenDigitsAreStillPlainDigits) {
    // Longer than any box allows: the running value passes 1E15 and keeps 15 digits.
    std::string digest = PasswordDigest(std::string(200, '\xFF'));
    EXPECT_EQ(digest.find_first_not_of("0123456789"), std::string::npos) << digest;
    EXPECT_GE(digest.size(), 17u);
    EXPECT_EQ(digest.substr(15), std::string(digest.size() - 15, '0'));
}

class PasswordTest : public SimTest {
protected:
    // The version and the uninstall value must be in place before `Form_Load`, which reads them;
    // WinXP is the default, and Win98 is used to reach the lock-password frame.
    void Start(WinVersion version = WinVersion::WinXP) {
        os.SetVersion(version);
        os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
        form.Form_Load(kWindow, kIcon, kMenu);
    }
    std::string Text(const std::string& name) { return ReadRegString(os, HKLM, kOptions, name); }
    // Clicks a Password page button; the dialog gets the three texts and OK (or its own script).
    void SetThrough(Button& button, std::string oldText, std::string newText, std::string confirm,
                    std::function<void(frmPassword&)> more = {}) {
        // The texts are copied into the script, which runs later inside `button.Click()` while the
        // dialog is modal.
        kit.modalScript = [=](Dialog& d) {
            auto& dialog = static_cast<frmPassword&>(d);
            dialog.txtOldPassword.text = oldText;
            dialog.txtPassword.text = newText;
            dialog.txtPassword2.text = confirm;
            dialog.cmdOK.Click();
            // Runs after the first OK with the dialog still open, so a test can inspect a refusal
            // and type again.
            if (more) more(dialog);
        };
        button.Click();
        // Cleared so that a later modal dialog is not driven by this script.
        kit.modalScript = nullptr;
    }
    frmShutDown form{ctx};
    OptionPages& p = form.pages;
};

// The leading blanks in the password are kept and accepted; only the digest reaches the registry
// and the settings.
TEST_F(PasswordTest, SetThenChangeStoresOnlyDigestsWithTheirMessages) {
    Start();
    p.chkUsePassword.SetValue(true);
    ASSERT_TRUE(p.cmdSetPassword.enabled);
    os.Expect("Password was set successfully. ", kMbIconInformation, "Set Password");
    SetThrough(p.cmdSetPassword, "", "  open sesame", "  open sesame");
    EXPECT_EQ(Text("Password"), PasswordDigest("  open sesame"));
    EXPECT_EQ(form.settings.Password, PasswordDigest("  open sesame"));
    EXPECT_TRUE(p.optionsPasswordStored);
    EXPECT_FALSE(p.cmdSetPassword.enabled);
    EXPECT_TRUE(p.cmdChangePassword.enabled);

    // Change: the old one must match, letter case included; the box is emptied for retyping.
    os.Expect(kOldWrong, kMbIconWarning, "Change Password");
    os.Expect("Password changed successfully. ", kMbIconInformation, "Change Password");
    // The old text differs from the stored one only by the capital O.
    SetThrough(p.cmdChangePassword, "  Open sesame", "new one", "new one", [](frmPassword& d) {
        EXPECT_TRUE(d.txtOldPassword.text.empty());
        EXPECT_EQ(d.focus, "txtOldPassword");
        EXPECT_FALSE(d.closeRequested);
        d.txtOldPassword.text = "  open sesame";
        d.cmdOK.Click();
    });
    EXPECT_EQ(Text("Password"), PasswordDigest("new one"));
    EXPECT_EQ(form.settings.Password, PasswordDigest("new one"));
}

TEST_F(PasswordTest, BlankOrDifferentNewPasswordsAreRefusedAndBothBoxesEmptied) {
    Start();
    p.chkUsePassword.SetValue(true);
    // Blanks only, empty, one side empty, a case difference and a trailing space are all refused.
    // Whitespace-only counts as blank here, though leading blanks inside a real password are
    // accepted elsewhere.
    const std::pair<std::string, std::string> refused[] = {
        {"   ", "   "}, {"", ""}, {"abc", ""}, {"", "abc"}, {"abc", "ABC"}, {"abc", "abc "}};
    for (const auto& [typed, confirm] : refused) {
        os.Expect(kNoMatch, kMbIconWarning, "Error");
        SetThrough(p.cmdSetPassword, "", typed, confirm, [](frmPassword& d) {
            EXPECT_TRUE(d.txtPassword.text.empty() && d.txtPassword2.text.empty());
            EXPECT_EQ(d.focus, "txtPassword");
            EXPECT_FALSE(d.closeRequested);
        });
        // Checked after each case, so no refused pair may have written a value.
        EXPECT_EQ(os.FindValue(HKLM, kOptions, "Password"), nullptr) << typed << "|" << confirm;
        EXPECT_FALSE(p.optionsPasswordStored);
    }
}

TEST_F(PasswordTest, AFailedWriteIsReportedAndChangesNothing) {
    Start();
    os.SetString(HKLM, kOptions, "Password", PasswordDigest("old"));
    form.settings.Password = PasswordDigest("old");
    p.chkUsePassword.SetValue(true);
    // Writes under the options key now fail; the expected message is the fixed text followed by
    // the access-denied text.
    os.DenyWrites(HKLM, kOptions);
    os.Expect("The password could not be stored.\r\nAccess is denied.", kMbIconWarning,
              "Set Password");
    SetThrough(p.cmdSetPassword, "", "new", "new",
               [](frmPassword& d) { EXPECT_FALSE(d.closeRequested) << "stays open"; });
    // The old digest survives in the registry and in the settings, and the page still offers Set,
    // so a failed write leaves the state as if nothing had been tried.
    EXPECT_EQ(Text("Password"), PasswordDigest("old"));
    EXPECT_EQ(form.settings.Password, PasswordDigest("old"));
    EXPECT_FALSE(p.optionsPasswordStored);
    EXPECT_TRUE(p.cmdSetPassword.enabled) << "still to be set";
}

// The lock password lives in its own value `Password9x` and in `ctx.state.lockDigest`, apart from
// the options password.
TEST_F(PasswordTest, LockPasswordOn98SetThenChangedAsItsOwnDigest) {
    Start(WinVersion::Win98);
    EXPECT_TRUE(p.fraLock9x.visible);
    EXPECT_TRUE(p.cmdSetPassword9x.enabled);
    EXPECT_FALSE(p.cmdChangePassword9x.enabled);
    os.Expect("Password was set successfully. ", kMbIconInformation, "Set Password");
    SetThrough(p.cmdSetPassword9x, "", "lock me", "lock me");
    EXPECT_EQ(Text("Password9x"), PasswordDigest("lock me"));
    EXPECT_EQ(ctx.state.lockDigest, PasswordDigest("lock me"));
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "Password"), nullptr) << "the options one untouched";
    EXPECT_FALSE(p.cmdSetPassword9x.enabled);
    EXPECT_TRUE(p.cmdChangePassword9x.enabled);

    os.Expect("Password changed successfully. ", kMbIconInformation, "Change Password");
    // Changing it needs the current lock password, "lock me", as the old text.
    SetThrough(p.cmdChangePassword9x, "lock me", "other", "other");
    EXPECT_EQ(Text("Password9x"), PasswordDigest("other"));
    EXPECT_EQ(ctx.state.lockDigest, PasswordDigest("other"));
}

TEST_F(PasswordTest, TheLockFrameStaysHiddenOnTheNTFamily) {
    // A stored lock digest is ignored on XP: it is not loaded into `lockDigest` and its frame
    // stays hidden.
    os.SetString(HKLM, kOptions, "Password9x", PasswordDigest("x"));
    Start(WinVersion::WinXP);
    EXPECT_FALSE(p.fraLock9x.visible || p.cmdSetPassword9x.visible);
    EXPECT_TRUE(ctx.state.lockDigest.empty());
}

TEST_F(PasswordTest, CancelAndUnknownNamesChangeNothing) {
    Start();
    kit.modalScript = [](Dialog& d) {
        auto& dialog = static_cast<frmPassword&>(d);
        dialog.txtPassword.text = dialog.txtPassword2.text = "abc";
        dialog.cmdCancel.Click();
    };
    p.cmdSetPassword.Click();
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "Password"), nullptr);

    // Any other name: neither mode, so the old box stays disabled and the options value is set.
    frmPassword dialog(ctx, PasswordState{form.settings.Password, ctx.state.lockDigest,
                                          p.optionsPasswordStored, p.lockPasswordStored});
    dialog.CmdCtrlName = "cmdSomethingElse";
    // Captures the dialog by reference and only inspects it; nothing is clicked.
    kit.modalScript = [&](Dialog&) {
        EXPECT_FALSE(dialog.changeMode() || dialog.lockMode() || dialog.txtOldPassword.enabled);
    };
    kit.ShowModal(dialog);
}

// ---- the gate ----

class GateTest : public PasswordTest {
protected:
    // Writes protection straight into the registry, so it must be called before `Start` for the
    // load to see it.
    void Protect(const std::string& password) {
        os.SetDword(HKLM, kOptions, "UsePassword", 1);
        os.SetString(HKLM, kOptions, "Password", PasswordDigest(password));
    }
    // The prompt's answer: the text typed and OK, or Cancel.
    void Answer(std::optional<std::string> typed) {
        // Besides answering, every prompt is checked: it is masked, empty, limited to 50
        // characters, and the tray is marked busy while it is up.
        kit.modalScript = [this, typed](Dialog& d) {
            EXPECT_EQ(d.Title(), "Password access");
            EXPECT_TRUE(ctx.state.MenuBusy) << "the tray waits while the prompt is up";
            auto& prompt = static_cast<frmLogin&>(d);
            EXPECT_TRUE(prompt.txtPassword.text.empty()) << "opens empty";
            EXPECT_TRUE(prompt.txtPassword.password);
            EXPECT_EQ(prompt.txtPassword.maxLength, 50);
            if (typed) {
                prompt.txtPassword.text = *typed;
                prompt.cmdOK.Click();
            } else {
                prompt.cmdCancel.Click();
            }
        };
    }
    // Counts the prompts shown so far from the log of platform calls.
    int Prompts() const {
        int n = 0;
        for (const auto& c : os.calls) n += c == "ShowModal(Password access)";
        return n;
    }
};

TEST_F(GateTest, EachGuardedCommandAsksAndAWrongOrCancelledAnswerOpensNothing) {
    Protect("pw");
    Start();
    struct Case {
        int command;
        std::function<bool()> opened;
    };
    // The schedule and remote commands have no outcome to look for; for them the call check below
    // is the whole test.
    const Case cases[] = {
        {kCmdOptions, [&] { return os.shownWindows.count(kWindow) != 0; }},
        {kCmdExit, [&] { return !CallsStartingWith("CloseWindow").empty(); }},
        // The schedule and remote dialogs: nothing else may happen after a refusal.
        {kCmdTimed, [&] { return false; }},
        {kCmdRemote, [&] { return false; }},
    };
    // With confirmation off, the exit command at the end is expected to reach `CloseWindow` after
    // the password alone.
    form.settings.Confirmation = false;
    for (const Case& c : cases) {
        // "PW" differs from "pw" only in case; the empty optional stands for Cancel, and both must
        // end in "Wrong password".
        for (std::optional<std::string> wrong :
             {std::optional<std::string>("PW"), std::optional<std::string>()}) {
            int before = Prompts();
            // Only calls made from this point are checked, so earlier rounds do not count.
            std::size_t calls = os.calls.size();
            Answer(wrong);
            os.Expect("Wrong password", kMbIconError, "Nightfall for Windows");
            form.OnMenuCommand(c.command);
            EXPECT_EQ(Prompts(), before + 1) << c.command;
            EXPECT_FALSE(c.opened()) << c.command;
            // After the prompt, nothing but its message box.
            std::vector<std::string> after(os.calls.begin() + std::ptrdiff_t(calls),
                                           os.calls.end());
            for (const auto& call : after)
                EXPECT_TRUE(call.rfind("ShowModal", 0) == 0 || call.rfind("MessageBox", 0) == 0)
                    << c.command << ": " << call;
            // Busy must be cleared after a refusal as well, or the tray would stay blocked.
            EXPECT_FALSE(ctx.state.MenuBusy);
        }
    }
    // The right one opens, and the next command asks again.
    Answer("pw");
    form.OnMenuCommand(kCmdOptions);
    EXPECT_TRUE(os.shownWindows.count(kWindow));
    // Closing the options window first shows that the exit command below needs its own answer.
    form.pages.cmdCancel.Click();
    Answer("pw");
    form.OnMenuCommand(kCmdExit);
    EXPECT_EQ(CallsStartingWith("CloseWindow").size(), 1u);
}

TEST_F(GateTest, AResetByAnotherProcessIsNoticedAtTheNextCommand) {
    Protect("pw");
    Start();
    ASSERT_TRUE(p.chkUsePassword.value);
    // The registry changes after load; the next command reads it again, skips the prompt and
    // updates the settings and the page to match.
    os.SetDword(HKLM, kOptions, "UsePassword", 0);  // "/resetpassword" meanwhile
    form.OnMenuCommand(kCmdOptions);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_TRUE(os.shownWindows.count(kWindow));
    EXPECT_FALSE(form.settings.UsePassword);
    EXPECT_FALSE(p.chkUsePassword.value);
    EXPECT_FALSE(p.cmdChangePassword.enabled);
}

TEST_F(GateTest, ProtectionWithoutAStoredDigestAcceptsNoPassword) {
    os.SetDword(HKLM, kOptions, "UsePassword", 1);
    Start();
    // "7" is the digest of the empty password, yet a missing digest still matches nothing typed.
    for (std::string typed : {"", "7", "anything"}) {
        Answer(typed);
        os.Expect("Wrong password", kMbIconError, "Nightfall for Windows");
        form.OnMenuCommand(kCmdOptions);
    }
    EXPECT_FALSE(os.shownWindows.count(kWindow));
}

TEST_F(GateTest, WhileThePromptIsUpTheTrayIsBusyButTheHotKeyIsNot) {
    Protect("pw");
    os.SetDword(HKLM, kOptions, "UseHotKey", 1);
    os.SetDword(HKLM, kOptions, "Key", 'Q');
    os.SetDword(HKLM, kOptions, "HotKey", 1);
    os.SetDword(HKLM, kOptions, "Modifier_1", 1);
    os.SetDword(HKLM, kOptions, "HotAction", kLockWorkstation);
    Start();
    form.settings.Confirmation = false;
    // While the prompt is up, tray clicks must not open a second menu or prompt, but the hot-key
    // message still runs its lock action.
    kit.modalScript = [this](Dialog& d) {
        int menus = kit.menusShown;
        form.WindowProc(kTrayCallbackMessage, 0, kWmRButtonUp);
        form.WindowProc(kTrayCallbackMessage, 0, kWmLButtonDblClk);
        EXPECT_EQ(kit.menusShown, menus) << "no second menu over the prompt";
        EXPECT_EQ(Prompts(), 1) << "no second prompt";
        // The hot-key message carries the form's hot-key id in its first parameter.
        form.WindowProc(kWmHotKey, std::uintptr_t(form.HotKeyId), 0);
        EXPECT_EQ(CallsStartingWith("LockWorkStation").size(), 1u) << "the hot key still acts";
        static_cast<frmLogin&>(d).cmdCancel.Click();
    };
    os.Expect("Wrong password", kMbIconError, "Nightfall for Windows");
    form.OnMenuCommand(kCmdExit);
    EXPECT_FALSE(ctx.state.MenuBusy);
}

TEST_F(GateTest, SwitchingProtectionOnNeedsAPasswordStoredSinceStart) {
    os.SetString(HKLM, kOptions, "Password", PasswordDigest("from before"));
    Start();
    form.OnMenuCommand(kCmdOptions);
    p.chkUsePassword.SetValue(true);
    // A digest left from before `Start` does not count: OK is refused and `UsePassword` stays 0.
    os.Expect("Please set the password", kMbIconWarning, "Nightfall for Windows");
    p.cmdOK.Click();
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "UsePassword"), 0);

    os.Expect("Password was set successfully. ", kMbIconInformation, "Set Password");
    // Once a password is set in this session, OK stores `UsePassword` as 1 and the gate asks for
    // the new password.
    SetThrough(p.cmdSetPassword, "", "now", "now");
    p.cmdOK.Click();
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "UsePassword"), 1);
    EXPECT_TRUE(form.settings.UsePassword);
    Answer("now");
    form.OnMenuCommand(kCmdOptions);
    EXPECT_EQ(Prompts(), 1);
    EXPECT_TRUE(os.shownWindows.count(kWindow));
}

}  // namespace
}  // namespace nf::test
