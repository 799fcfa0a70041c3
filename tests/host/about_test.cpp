/*
 * Tests the about box on the simulated platform. Each test drives the modal dialog through
 * kit.modalScript while it is shown, then checks the recorded call log. Effects keeps only the
 * window-placement, shell-open and modal-show calls, in their original order, so assertions can
 * index them by position. The tests check three things: the box is topmost only while it is open,
 * a link closes the box before its address opens, and opening the box from the tray menu keeps the
 * menu busy flag set until the dialog ends.
 */
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "ui/frm_about.h"

namespace nf::test {
namespace {

class AboutTest : public SimTest {
protected:
    // rfind(prefix, 0) == 0 is a starts-with test; copying in log order is what lets the tests
    // compare effects by index.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& c : os.calls)
            if (c.rfind("SetWindowPos", 0) == 0 || c.rfind("ShellExecute", 0) == 0 ||
                c.rfind("ShowModal", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(AboutTest, TopmostWhileOpenWithTheVersionOnTheProductLine) {
    frmAbout about(ctx);
    std::string shownProduct;
    kit.modalScript = [&](Dialog& d) {
        shownProduct = about.lblProduct;
        EXPECT_TRUE(ctx.os.IsWindow(d.window));
        about.cmdOK.Click();
    };
    kit.ShowModal(about);
    EXPECT_EQ(shownProduct, "Nightfall for Windows (all)  v2.03");
    auto effects = Effects();
    // Entry 0 is left unchecked. Entries 1 and 2 place the same window topmost (-1) and then not
    // topmost (-2); flag 0x3 keeps its size and position.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[1], "SetWindowPos(0x1004,-1,0,0,0,0,0x3)");
    EXPECT_EQ(effects[2], "SetWindowPos(0x1004,-2,0,0,0,0,0x3)");
}

TEST_F(AboutTest, LinksCloseTheBoxFirstThenOpenTheirAddress) {
    struct Case {
        std::function<void(frmAbout&)> click;
        std::string opened;
    };
    // The web page is opened for the box's window, as it was; mail has no owner.
    const Case cases[] = {
        {[](frmAbout& a) { a.lblEMail_Click(); },
         "ShellExecute(0x0,null,\"mailto:support@korvane.example\",\"\",\"\",1)"},
        {[](frmAbout& a) { a.lblWeb_Click(); },
         "ShellExecute(0x1004,\"Open\",\"https://www.korvane.example/nightfall/\",\"\",\"\",1)"},
    };
    for (const Case& c : cases) {
        // A fresh platform per case empties the call log; otherwise the first case's effects would
        // shift every index in the second.
        os = sim::SimPlatform();
        frmAbout about(ctx);
        bool openWhileShown = false;
        kit.modalScript = [&](Dialog&) {
            c.click(about);
            // Sampled inside the script, while the box is still modal, so any open made before the
            // box closed would show up here.
            openWhileShown = !CallsStartingWith("ShellExecute").empty();
        };
        kit.ShowModal(about);
        EXPECT_FALSE(openWhileShown);
        auto effects = Effects();
        // Four effects: the not-topmost placement at index 2 is the box being unloaded, and it
        // must come before the open at index 3.
        ASSERT_EQ(effects.size(), 4u);
        EXPECT_EQ(effects[2], "SetWindowPos(0x1004,-2,0,0,0,0,0x3)") << "unloaded first";
        EXPECT_EQ(effects[3], c.opened);
    }
}

TEST_F(AboutTest, OpenedFromTheTrayMenuWhileTheMenuIsBusy) {
    frmShutDown form(ctx);
    form.Form_Load(0x10052, 0, 0);
    bool busyWhileOpen = false;
    kit.modalScript = [&](Dialog& d) {
        // Read inside the dialog because the flag must be set during the dialog and cleared once
        // OnMenuCommand returns.
        busyWhileOpen = ctx.state.MenuBusy;
        d.picClose_Click();
    };
    form.OnMenuCommand(kCmdAbout);
    EXPECT_TRUE(busyWhileOpen);
    EXPECT_FALSE(ctx.state.MenuBusy);
    EXPECT_EQ(CallsStartingWith("ShowModal"),
              std::vector<std::string>{"ShowModal(About Nightfall)"});
}

}  // namespace
}  // namespace nf::test
