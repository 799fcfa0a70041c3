/*
 * Tests automatic logon in three parts: the credential check through the security package, the
 * reversible cipher for stored login text, and the whole cycle across program runs. AutoLoginTest
 * simulates each run with StartProgram and turns the option on through the options pages and the
 * login dialog with SwitchOn. It triggers a restart through RequestAction. The simulated registry
 * carries state from run to run: the saved original Winlogon values, a Restarted marker and, when
 * remembered, the ciphered credentials. The tests check that a restart writes the chosen logon
 * before the system call, and that the next start puts the saved values back and clears whatever
 * was not remembered.
 */
#include "security/auto_login.h"

#include "actions/catalogue.h"
#include "actions/executor.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;
constexpr std::uint32_t HKLM = kHkeyLocalMachine;
const std::string kOptions(kOptionsKey);
const std::string kWinlogon(kWinlogonKey);
// Handles passed to Form_Load as the window, icon and menu of every simulated run.
constexpr Handle kWindow = 0x10052, kIcon = 0x2001, kMenu = 0x3001;
// Matched whole by os.Expect, so the text must stay the same character for character.
const std::string kAuthFailed =
    "The authenticating User/Password is filed.\r\n"
    "Its possible that you typed an incorrect User name or Password \r\n"
    "and Auto-Login process will fail. Please retype User name and Password again.";

// ---- the credential check ----

class LogonCheckTest : public SimTest {
protected:
    // One account that every case is checked against.
    void SetUp() override { os.accounts = {{"jsmith", "right"}}; }
};

TEST_F(LogonCheckTest, TheSystemJudgesTheUserAndPassword) {
    struct Case {
        const char* user;
        const char* password;
        bool guest;
        bool accepted;
    } const cases[] = {
        {"jsmith", "right", false, true},
        {"JSMITH", "right", false, true},   // names compare without case
        {"jsmith", "Right", false, false},  // passwords do not
        {"jsmith", "wrong", false, false},
        {"", "right", false, false},
        {"jsmith", "wrong", true, false},  // Guest standing in is no logon of jsmith
        {"nobody", "x", true, false},
        {"Guest", "", true, true},  // unless Guest is who was typed
    };
    for (const Case& c : cases) {
        os.guestEnabled = c.guest;
        EXPECT_EQ(CheckLogonCredentials(ctx, "", c.user, c.password), c.accepted)
            << c.user << "/" << c.password << (c.guest ? " with Guest" : "");
        // Checked after each case, refusals included, so no path through the check may leave a
        // security handle open.
        EXPECT_EQ(os.liveSecurityHandles, 0) << "every handle released";
    }
}

TEST_F(LogonCheckTest, EveryFailingCallEndsItWithEverythingReleased) {
    // A "#1" or "#2" suffix picks the first or second call of the same function, since the check
    // makes each of those calls twice.
    for (const char* failing :
         {"QuerySecurityPackageInfo", "AcquireCredentialsHandle#1", "AcquireCredentialsHandle#2",
          "InitializeSecurityContext#1", "AcceptSecurityContext#1", "InitializeSecurityContext#2",
          "CompleteAuthToken", "AcceptSecurityContext#2", "QueryContextAttributes"}) {
        // A fresh platform per entry makes exactly one call fail and starts the handle count at
        // zero.
        os = sim::SimPlatform();
        os.accounts = {{"jsmith", "right"}};
        os.failingSspiCall = failing;
        EXPECT_FALSE(CheckLogonCredentials(ctx, "", "jsmith", "right")) << failing;
        EXPECT_EQ(os.liveSecurityHandles, 0) << failing;
    }
}

TEST_F(LogonCheckTest, RefusedBeforeWindows2000WithoutAskingTheSystem) {
    for (WinVersion v :
         {WinVersion::Win95, WinVersion::Win98, WinVersion::WinMe, WinVersion::NT4}) {
        os.SetVersion(v);
        // Cleared per version so the absence check covers that version alone.
        os.calls.clear();
        EXPECT_FALSE(CheckLogonCredentials(ctx, "", "jsmith", "right"));
        EXPECT_TRUE(CallsStartingWith("QuerySecurityPackageInfo").empty());
    }
}

// ---- the cipher ----

TEST(LoginCipher, RoundTripAndDistinctKeys) {
    const std::string key8 = "Kv:pQ-h~", key9 = "Z1f#kR9@t";
    // Empty text, bytes above 0x7F and text longer than either key.
    const std::string texts[] = {"", "jsmith", "pa ss\xE9w\xF6rd", std::string(50, 'x')};
    for (const std::string& text : texts) {
        // Applying the cipher twice with the same key gives back the text, and the length never
        // changes, so cipher text can hold any byte, NUL included.
        EXPECT_EQ(LoginCipher(LoginCipher(text, key8), key8), text);
        EXPECT_EQ(LoginCipher(text, key8).size(), text.size());
    }
    EXPECT_NE(LoginCipher("same", key8), LoginCipher("same", key9));
    // The published cipher's own test vector.
    EXPECT_EQ(LoginCipher("Plaintext", "Key"), "\xBB\xF3\x16\xE8\xD9\x40\xAF\x0A\xD3");
}

class CipherStoreTest : public SimTest {};

TEST_F(CipherStoreTest, BuiltInKeysUnlessSettingsNameOthers) {
    // With no override in the options key, the built-in keys are used: 8 bytes for the user name
    // and 9 for the password.
    std::string user = LoginKeyOf(os, CipherKey::UserName);
    std::string password = LoginKeyOf(os, CipherKey::Password);
    EXPECT_EQ(user.size(), 8u);
    EXPECT_EQ(password.size(), 9u);
    EXPECT_NE(LoginCipher(os, "jsmith", CipherKey::UserName),
              LoginCipher(os, "jsmith", CipherKey::Password));
    // Overriding the user-name key leaves the password key as it was.
    os.SetString(HKLM, kOptions, "LoginKeyUser", "another");
    EXPECT_EQ(LoginKeyOf(os, CipherKey::UserName), "another");
    EXPECT_EQ(LoginKeyOf(os, CipherKey::Password), password);
}

TEST_F(CipherStoreTest, CipherTextWithANulSurvivesAndOldTextValuesStillRead) {
    // Six bytes with embedded NULs: stored as a binary value, so all six bytes are read back,
    // where a string value would stop at the first NUL.
    const std::string bytes("ab\0cd\0", 6);
    WriteCipherValue(os, "DefaultPassword", bytes);
    const sim::RegValue* stored = os.FindValue(HKLM, kOptions, "DefaultPassword");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->type, kRegBinary);
    EXPECT_EQ(ReadCipherValue(os, "DefaultPassword"), bytes);
    // An earlier build's string value: read as text, up to its NUL.
    os.SetString(HKLM, kOptions, "DefaultUserName", "old text");
    EXPECT_EQ(ReadCipherValue(os, "DefaultUserName"), "old text");
    // A missing value reads as empty text.
    EXPECT_EQ(ReadCipherValue(os, "Missing"), "");
    // Every key opened during the writes and reads has been closed again.
    EXPECT_EQ(os.openKeyCount(), 0u);
}

// ---- the options, the restart and the next start ----

class AutoLoginTest : public SimTest {
protected:
    // Winlogon starts with another account's automatic logon, switched off; the cycle tests check
    // these three values come back unchanged.
    void SetUp() override {
        os.accounts = {{"jsmith", "right"}};
        os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
        // The administrator's own automatic logon, to be kept.
        os.SetString(HKLM, kWinlogon, "DefaultUserName", "admin");
        os.SetString(HKLM, kWinlogon, "DefaultPassword", "adminpw");
        os.SetString(HKLM, kWinlogon, "AutoAdminLogon", "0");
    }
    std::string Winlogon(const std::string& name) {
        return ReadRegString(os, HKLM, kWinlogon, name);
    }
    std::int32_t Number(const std::string& name) { return ReadRegNumber(os, HKLM, kOptions, name); }
    // One run of the program: started, options possibly changed, a restart possibly asked.
    struct Run {
        // A Run holds one main form; destroying it ends that run, while os keeps the registry for
        // the next one.
        explicit Run(Context& ctx) : form(ctx) {}
        frmShutDown form;
    };
    // Each start calls Form_Load, and the restart tests show that this is where an earlier
    // restart's logon is undone.
    std::unique_ptr<Run> StartProgram() {
        auto run = std::make_unique<Run>(ctx);
        run->form.Form_Load(kWindow, kIcon, kMenu);
        return run;
    }
    // Through the options: tick automatic logon, give the login, choose the two boxes, OK.
    void SwitchOn(frmShutDown& form, bool lock, bool remember) {
        OptionPages& p = form.pages;
        form.OnMenuCommand(kCmdOptions);
        p.chkAutoLogin.SetValue(true);
        kit.modalScript = [](Dialog& d) {
            auto& dialog = static_cast<frmAutoLogin&>(d);
            EXPECT_EQ(dialog.txtUserName.text, "jsmith") << "starts with the user logged on";
            dialog.txtPassword.text = "right";
            dialog.cmdOK.Click();
        };
        p.cmdSetLogin.Click();
        kit.modalScript = nullptr;
        p.chkLockAfterLogin.SetValue(lock);
        p.chkRememberAutoLogin.SetValue(remember);
        p.cmdOK.Click();
    }
    void Restart(frmShutDown& form) {
        // With confirmation off, RequestAction goes straight to the action without asking.
        form.settings.Confirmation = false;
        RequestAction(ctx, form.settings, kRestart);
    }
    bool Locked() const { return !CallsStartingWith("LockWorkStation").empty(); }
};

TEST_F(AutoLoginTest, OneRestartWithoutRememberingThenEverythingAsBefore) {
    auto run = StartProgram();
    SwitchOn(run->form, true, false);
    // After OK the option is on and the original user name is saved, but the password is not kept
    // because remembering was off.
    EXPECT_EQ(Number("AutoLogin"), 1);
    EXPECT_EQ(ReadRegString(os, HKLM, kOptions, "OrigDefaultUserName"), "admin");
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "DefaultPassword"), nullptr) << "not remembered";
    Restart(run->form);
    // Written before the restart itself.
    EXPECT_EQ(Winlogon("DefaultUserName"), "jsmith");
    EXPECT_EQ(Winlogon("DefaultPassword"), "right");
    EXPECT_EQ(Winlogon("AutoAdminLogon"), "1");
    // Restarted = 1 is the marker that tells the next start it follows this restart.
    EXPECT_EQ(Number("Restarted"), 1);
    ASSERT_FALSE(CallsStartingWith("ExitWindowsEx").empty());
    run.reset();

    // Cleared so that Locked sees only the calls of the second start.
    os.calls.clear();
    run = StartProgram();
    // The next start locks because lock-after-login was ticked, restores all three Winlogon values
    // and removes the saved originals. It also zeroes the flags and, with nothing remembered,
    // clears the login from memory.
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Winlogon("DefaultUserName"), "admin");
    EXPECT_EQ(Winlogon("DefaultPassword"), "adminpw");
    EXPECT_EQ(Winlogon("AutoAdminLogon"), "0");
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "OrigDefaultUserName"), nullptr);
    EXPECT_EQ(Number("Restarted"), 0);
    EXPECT_EQ(Number("AutoLogin"), 0);
    EXPECT_EQ(Number("LockAfterLogin"), 0);
    EXPECT_FALSE(run->form.pages.chkAutoLogin.value || run->form.pages.chkLockAfterLogin.value);
    EXPECT_TRUE(run->form.settings.loginUser.empty() && run->form.settings.loginPassword.empty());
}

TEST_F(AutoLoginTest, AStartBeforeTheRestartChangesNothing) {
    auto run = StartProgram();
    // Lock and remember both on, but the program restarts before any system restart.
    SwitchOn(run->form, true, true);
    run.reset();
    // The program starts again (a log-off, a crash) before any restart.
    os.calls.clear();
    run = StartProgram();
    // No lock, because Restarted was never set.
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Winlogon("DefaultUserName"), "admin") << "the system's values untouched";
    EXPECT_EQ(ReadRegString(os, HKLM, kOptions, "OrigDefaultUserName"), "admin");
    EXPECT_EQ(Number("AutoLogin"), 1);
    EXPECT_TRUE(run->form.pages.chkAutoLogin.value);
    // The remembered credentials came back from their cipher text.
    EXPECT_EQ(run->form.settings.loginUser, "jsmith");
    EXPECT_EQ(run->form.settings.loginPassword, "right");
    Restart(run->form);
    EXPECT_EQ(Winlogon("DefaultUserName"), "jsmith");
}

TEST_F(AutoLoginTest, RememberedLogonServesEveryRestartAndKeepsTheAdministratorsValues) {
    auto run = StartProgram();
    SwitchOn(run->form, false, true);
    // The remembered user name is stored as a binary value, that is, as cipher text.
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "DefaultUserName")->type, kRegBinary);
    // Three full cycles. Each restart writes the remembered password; each following start
    // restores the original values while the option stays on and the password is loaded again.
    for (int restart = 0; restart < 3; ++restart) {
        Restart(run->form);
        EXPECT_EQ(Winlogon("DefaultPassword"), "right") << restart;
        run.reset();
        os.calls.clear();
        run = StartProgram();
        EXPECT_FALSE(Locked());
        EXPECT_EQ(Winlogon("DefaultUserName"), "admin") << restart;
        EXPECT_EQ(Winlogon("AutoAdminLogon"), "0") << restart;
        EXPECT_EQ(Number("AutoLogin"), 1);
        EXPECT_EQ(run->form.settings.loginPassword, "right");
    }
}

TEST_F(AutoLoginTest, ARestartThatDidNotHappenIsArmedAgainWithoutLosingTheSavedValues) {
    auto run = StartProgram();
    SwitchOn(run->form, false, false);
    Restart(run->form);  // the system did not restart: the program is still running
    // The second restart finds Winlogon already holding the armed logon and must not save those
    // values as the originals.
    Restart(run->form);
    EXPECT_EQ(ReadRegString(os, HKLM, kOptions, "OrigDefaultUserName"), "admin")
        << "the armed values are not taken for the administrator's";
    // Switching it on again while on saves nothing either.
    SwitchOn(run->form, false, false);
    EXPECT_EQ(ReadRegString(os, HKLM, kOptions, "OrigDefaultPassword"), "adminpw");
    run.reset();
    run = StartProgram();
    // The next start still restores the original values.
    EXPECT_EQ(Winlogon("DefaultUserName"), "admin");
    EXPECT_EQ(Winlogon("DefaultPassword"), "adminpw");
}

TEST_F(AutoLoginTest, OnlyTheExecutorsRestartsArmIt) {
    auto run = StartProgram();
    SwitchOn(run->form, false, true);
    run->form.settings.Confirmation = false;
    // Shutdown, log off and power off leave the marker at 0 and Winlogon untouched; a forced
    // restart arms it just as a plain restart does.
    for (int index : {kShutDown, kLogOff, kPowerOff}) RequestAction(ctx, run->form.settings, index);
    EXPECT_EQ(Number("Restarted"), 0);
    EXPECT_EQ(Winlogon("DefaultUserName"), "admin");
    RequestAction(ctx, run->form.settings, kForceRestart);
    EXPECT_EQ(Number("Restarted"), 1);
}

TEST_F(AutoLoginTest, TheDialogKeepsOnlyWhatTheSystemAccepts) {
    auto run = StartProgram();
    ResidentSettings& s = run->form.settings;
    frmAutoLogin dialog(ctx, s);
    // All the steps below run inside one modal session of the dialog.
    kit.modalScript = [&](Dialog&) {
        // Both blank: nothing happens.
        dialog.txtUserName.text = "  ";
        dialog.cmdOK.Click();
        EXPECT_FALSE(dialog.closeRequested);
        // A refused entry: the message, the password selected for retyping.
        dialog.txtUserName.text = "jsmith";
        dialog.txtPassword.text = "wrong";
        // Registered before the click, because the message box is checked against the expectation
        // as it appears.
        os.Expect(kAuthFailed, kMbIconError, "Error Authenticating User/Password");
        dialog.cmdOK.Click();
        EXPECT_FALSE(dialog.closeRequested);
        EXPECT_EQ(dialog.focus, "txtPassword");
        EXPECT_TRUE(dialog.txtPassword.selectAll);
        // A refused entry leaves the settings empty.
        EXPECT_TRUE(s.loginUser.empty());
        // The mask box shows the text and hides it again.
        dialog.chkMask.SetValue(false);
        EXPECT_FALSE(dialog.txtPassword.masked);
        dialog.chkMask.SetValue(true);
        EXPECT_TRUE(dialog.txtPassword.masked);
        dialog.txtPassword.text = "right";
        dialog.cmdOK.Click();
    };
    kit.ShowModal(dialog);
    // The accepted login is kept in the settings only; nothing reaches the registry.
    EXPECT_EQ(s.loginUser, "jsmith");
    EXPECT_EQ(s.loginPassword, "right");
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "DefaultPassword"), nullptr) << "memory only";
}

TEST_F(AutoLoginTest, OKWithoutLoginInformationIsRefused) {
    // The check refuses everything on Win98, so OK in the dialog fails and Cancel closes it with
    // no login set.
    os.SetVersion(WinVersion::Win98);  // where the check refuses everything
    auto run = StartProgram();
    OptionPages& p = run->form.pages;
    run->form.OnMenuCommand(kCmdOptions);
    p.chkAutoLogin.SetValue(true);
    os.Expect(kAuthFailed, kMbIconError, "Error Authenticating User/Password");
    kit.modalScript = [](Dialog& d) {
        auto& dialog = static_cast<frmAutoLogin&>(d);
        dialog.txtPassword.text = "right";
        dialog.cmdOK.Click();
        dialog.cmdCancel.Click();
    };
    p.cmdSetLogin.Click();
    // OK on the options with the box ticked but no login shows this warning, and nothing is
    // switched on or saved.
    os.Expect("Please set the login information", kMbIconWarning, "Nightfall for Windows");
    p.cmdOK.Click();
    EXPECT_EQ(Number("AutoLogin"), 0);
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "OrigDefaultUserName"), nullptr);
}

}  // namespace
}  // namespace nf::test
