/*
 * Runs the 9x lock form on simulated Windows 98, with a backend that creates a real simulated
 * window and records what is asked of it. SetUp puts the lock in the context, so PerformAction and
 * DispatchSwitch reach it. The tests type passwords through the form's own fields and OK button,
 * then check what is shown, the beeps, and the screen-saver and window-position calls made on the
 * way in and out.
 */
#include "security/frm_lock9x.h"

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "entry/entry.h"
#include "fixture.h"
#include "platform/registry.h"
#include "security/password.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using sim::WinVersion;

// The lock's window in the simulation: a live window, and what was asked of it.
class SimLockBackend : public LockBackend {
public:
    SimLockBackend(sim::SimPlatform& os, int& broughtToFront) : os_(os), front_(broughtToFront) {}
    // The lock must be modeless and exactly the size of the simulated screen. The window is
    // recorded under a class name so that Destroy can remove it.
    Handle Create(Dialog& dialog, bool modal) override {
        EXPECT_FALSE(modal);
        EXPECT_EQ(dialog.Width(), os_.screenWidth);
        EXPECT_EQ(dialog.Height(), os_.screenHeight);
        Handle window = os_.NewHandle();
        os_.windows[window] = "NightfallLock";
        return window;
    }
    void Show(Dialog&, const std::vector<LayoutItem>&) override {}
    // Returns at once, so the test itself must call Finish when the form asks to close.
    void RunUntilClosed(Dialog&) override {}
    void Destroy(Dialog& dialog) override { os_.windows.erase(dialog.window); }
    void BringToFront() override { ++front_; }

private:
    sim::SimPlatform& os_;
    int& front_;
};

class LockTest : public SimTest {
protected:
    void SetUp() override {
        os.SetVersion(WinVersion::Win98);
        ctx.state.Is9x = true;
        // The lock replaces the fixture's recording lock screen, so actions and switches that show
        // the lock reach this form.
        ctx.lockScreen = &lock;
        lock.Attach(ctx, [this](frmLock9x&) {
            return std::make_unique<SimLockBackend>(os, broughtToFront);
        });
        lock.onUnlocked = [this] { ++unlocked; };
    }
    void Type(const std::string& text) {
        ASSERT_NE(lock.form(), nullptr);
        lock.form()->txtPassword.text = text;
        lock.form()->cmdOK.Click();
        // The form is checked first because a right password may already have removed it. Finish
        // runs only when the OK handler asked to close.
        if (lock.form() && lock.form()->closeRequested) lock.Finish();
    }
    std::vector<std::string> ScreenCalls() const {
        std::vector<std::string> out;
        for (const auto& c : os.calls)
            if (c.rfind("SystemParametersInfo", 0) == 0 || c.rfind("SetWindowPos", 0) == 0)
                out.push_back(c);
        return out;
    }

    frmLock9x lock;
    int broughtToFront = 0;
    int unlocked = 0;
};

// Wrong passwords include a change of case, a trailing space, an empty field and a prefix. Each
// one beeps, selects the text again and returns the focus to the field.
TEST_F(LockTest, OnlyTheRightPasswordRemovesItAndTheScreenSaverStateFollows) {
    ctx.state.lockDigest = PasswordDigest("Open Up");
    PerformAction(ctx, kLockWorkstation);
    ASSERT_TRUE(lock.IsShown());
    EXPECT_TRUE(os.screenSaverRunning);
    EXPECT_TRUE(lock.form()->txtPassword.password && lock.form()->txtPassword.centred);
    EXPECT_EQ(lock.form()->txtPassword.maxLength, 50);
    for (const char* wrong : {"open up", "Open Up ", "", "Open"}) {
        Type(wrong);
        ASSERT_TRUE(lock.IsShown()) << wrong;
        EXPECT_TRUE(lock.form()->txtPassword.selectAll);
        EXPECT_EQ(lock.form()->focus, "txtPassword");
        lock.form()->txtPassword.selectAll = false;
    }
    EXPECT_EQ(os.beeps, 4);
    EXPECT_EQ(unlocked, 0);
    Type("Open Up");
    EXPECT_FALSE(lock.IsShown());
    EXPECT_FALSE(os.screenSaverRunning);
    EXPECT_EQ(unlocked, 1);
    // Only the screen-saver and window-position calls are kept, in order: state set, window
    // placed, state cleared, window placed again. The SetWindowPos calls are compared only from
    // their first comma, which leaves out the window handle.
    auto calls = ScreenCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SystemParametersInfo(0x61,1,&value,0)");
    EXPECT_EQ(calls[1].substr(calls[1].find(',')), ",-1,0,0,0,0,0x3)");
    EXPECT_EQ(calls[2], "SystemParametersInfo(0x61,0,&value,0)");
    EXPECT_EQ(calls[3].substr(calls[3].find(',')), ",-2,0,0,0,0,0x3)");
}

// The close picture does not ask to close, so Finish leaves the lock up. Showing it again brings
// the same form forward and makes no second screen-saver call.
TEST_F(LockTest, RefusesToCloseAndShowingItAgainOnlyBringsItForward) {
    ctx.state.lockDigest = PasswordDigest("pw");
    lock.Show();
    LockForm* form = lock.form();
    form->picClose_Click();
    EXPECT_FALSE(form->closeRequested);
    lock.Finish();
    EXPECT_TRUE(lock.IsShown());
    lock.Show();
    EXPECT_EQ(lock.form(), form) << "the same lock";
    EXPECT_EQ(broughtToFront, 1);
    EXPECT_EQ(CallsStartingWith("SystemParametersInfo").size(), 1u);
    // The session ends while locked: the screen-saver state goes back.
    form->EndSession();
    EXPECT_FALSE(os.screenSaverRunning);
}

// With no stored digest, nothing is shown and the screen-saver state is not touched.
TEST_F(LockTest, NeverShownWithoutALockPassword) {
    ctx.state.lockDigest.clear();
    lock.Show();
    EXPECT_FALSE(lock.IsShown());
    EXPECT_TRUE(CallsStartingWith("SystemParametersInfo").empty());
}

// The switch reads the digest from the Password9x value under the options key and compares the
// typed text with it.
TEST_F(LockTest, TheLockSwitchComparesWithTheStoredDigestAndStaysUp) {
    os.SetString(kHkeyLocalMachine, std::string(kOptionsKey), "Password9x",
                 PasswordDigest("from the page"));
    DispatchSwitch(ctx, "/LOCKWS");
    ASSERT_TRUE(lock.IsShown());
    Type("wrong");
    EXPECT_TRUE(lock.IsShown());
    Type("from the page");
    EXPECT_FALSE(lock.IsShown());
}

}  // namespace
}  // namespace nf::test
