#include "mainwindow/options_layout.h"

namespace nf {

namespace {
Rect At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
}  // namespace

std::vector<LayoutItem> OptionsLayout(OptionPages& p) {
    std::vector<LayoutItem> l;
    auto add = [&](LayoutControl c, Rect r, int page) { l.push_back({std::move(c), r, page}); };

    // General
    add(&p.chkStartUp, At(20, 60, 330, 17), 1);
    add(&p.chkRunHide, At(38, 80, 330, 17), 1);
    add(&p.chkConfirm, At(20, 100, 330, 17), 1);
    add(Label{"Default Action (double click on tray icon)"}, At(20, 124, 300, 14), 1);
    add(&p.cmbAction, At(20, 140, 200, 220), 1);
    add(GroupFrame{"", nullptr}, At(14, 168, 402, 72), 1);
    add(&p.chkAutoLogin, At(24, 182, 200, 17), 1);
    add(&p.cmdSetLogin, At(262, 179, 146, 23), 1);
    add(&p.chkLockAfterLogin, At(40, 202, 220, 17), 1);
    add(&p.chkRememberAutoLogin, At(40, 220, 220, 17), 1);
    // Activity
    add(&p.chkActivity, At(20, 60, 330, 17), 2);
    add(Label{"Select the action you want to run when your PC have no mouse and keyboard activity",
              false, true},
        At(20, 86, 390, 28), 2);
    add(Label{"Action"}, At(20, 125, 64, 14), 2);
    add(&p.cmbActionActivity, At(90, 122, 200, 220), 2);
    add(Label{"idle time"}, At(20, 157, 64, 14), 2);
    add(&p.cmbActivityTime, At(90, 154, 200, 220), 2);
    // Batch
    add(&p.chkRunCmd, At(20, 60, 330, 17), 3);
    add(Label{"This command will be executed before ShutDown action"}, At(20, 82, 390, 14), 3);
    add(Label{"File name"}, At(20, 107, 72, 14), 3);
    add(&p.txtCommand, At(96, 104, 278, 21), 3);
    add(&p.cmdBrowse, At(380, 103, 25, 23), 3);
    add(Label{"Parameters"}, At(20, 135, 72, 14), 3);
    add(&p.txtParams, At(96, 132, 278, 21), 3);
    add(&p.chkWaitForCmd, At(20, 162, 330, 17), 3);
    add(Label{"maximum waiting time"}, At(38, 190, 128, 14), 3);
    add(&p.txtCmdTimeOut, At(168, 187, 34, 21), 3);
    add(Label{"seconds. ( blank = no limit )"}, At(208, 190, 200, 14), 3);
    // Hot Key
    add(&p.chkUseHotKey, At(20, 60, 330, 17), 4);
    add(Label{"This HotKey will run the desired shut down action"}, At(20, 84, 390, 14), 4);
    add(Label{"Shut down Action"}, At(20, 113, 110, 14), 4);
    add(&p.cmbHotAction, At(134, 110, 200, 240), 4);
    add(&p.cmbModifires, At(20, 150, 130, 200), 4);
    add(Label{"+"}, At(156, 153, 12, 14), 4);
    add(&p.cmbKey, At(172, 150, 100, 240), 4);
    add(&p.cmdTestHotKey, At(294, 149, 112, 23), 4);
    // Password
    add(&p.chkUsePassword, At(20, 60, 330, 17), 5);
    add(Label{"User will be asked to type this password when he will attempt to change "
              "Nightfall options.",
              false, true},
        At(20, 84, 390, 28), 5);
    add(&p.cmdSetPassword, At(20, 118, 130, 23), 5);
    add(&p.cmdChangePassword, At(160, 118, 130, 23), 5);
    add(GroupFrame{"Lock Password", &p.fraLock9x}, At(14, 154, 402, 68), 5);
    add(&p.cmdSetPassword9x, At(28, 180, 140, 23), 5);
    add(&p.cmdChangePassword9x, At(178, 180, 150, 23), 5);
    // Show Actions
    add(Label{"Select actions that will be shown in a tray menu"}, At(20, 58, 300, 14), 6);
    add(&p.chkSelectAll, At(340, 56, 70, 17), 6);
    for (int i = 0; i < kActionCount; ++i) {
        int column = i < 7 ? 0 : 1, row = i < 7 ? i : i - 7;
        add(&p.chkMnuShow[i], At(20 + column * 196, 80 + row * 22, 190, 17), 6);
    }
    // Privacy
    add(Label{"Select which operation you wish to complete before shut down action"},
        At(20, 58, 390, 14), 7);
    add(&p.lstBeforeShutDown, At(20, 78, 390, 160), 7);
    // Below the pages
    add(&p.cmdOK, At(262, 254, 75, 23), 0);
    add(&p.cmdCancel, At(345, 254, 75, 23), 0);
    return l;
}

}  // namespace nf
