/*
 * Places every control and static text of the options window, page by page, and returns them as
 * one list. Page(n) chooses the page that the following items join: 1 to 7 are the tabs, and 0
 * holds the buttons below them. Each Add names a control of OptionPages, while Text and Frame add
 * static items.
 */
#include "mainwindow/options_layout.h"

namespace nf {

std::vector<LayoutItem> OptionsLayout(OptionPages& p) {
    LayoutBuilder l;
    l.Page(1);  // General
    l.Add(&p.chkStartUp, 20, 60, 330, 17);
    // The box further right belongs with the one above it. The same pattern recurs under automatic
    // logon and the command's waiting time.
    l.Add(&p.chkRunHide, 38, 80, 330, 17);
    l.Add(&p.chkConfirm, 20, 100, 330, 17);
    l.Text("Default Action (double click on tray icon)", 20, 124, 300, 14);
    l.Add(&p.cmbAction, 20, 140, 200, 220);
    // This frame has no caption and passes no control, so nothing can govern it as a whole.
    l.Frame("", 14, 168, 402, 72);
    l.Add(&p.chkAutoLogin, 24, 182, 200, 17);
    l.Add(&p.cmdSetLogin, 262, 179, 146, 23);
    l.Add(&p.chkLockAfterLogin, 40, 202, 220, 17);
    l.Add(&p.chkRememberAutoLogin, 40, 220, 220, 17);
    l.Page(2);  // Activity
    l.Add(&p.chkActivity, 20, 60, 330, 17);
    l.Text("Select the action you want to run when your PC have no mouse and keyboard activity", 20,
           86, 390, 28, TextStyle::kWrap);
    l.Text("Action", 20, 125, 64, 14);
    l.Add(&p.cmbActionActivity, 90, 122, 200, 220);
    l.Text("idle time", 20, 157, 64, 14);
    l.Add(&p.cmbActivityTime, 90, 154, 200, 220);
    l.Page(3);  // Batch
    l.Add(&p.chkRunCmd, 20, 60, 330, 17);
    l.Text("This command will be executed before ShutDown action", 20, 82, 390, 14);
    l.Text("File name", 20, 107, 72, 14);
    l.Add(&p.txtCommand, 96, 104, 278, 21);
    l.Add(&p.cmdBrowse, 380, 103, 25, 23);
    l.Text("Parameters", 20, 135, 72, 14);
    l.Add(&p.txtParams, 96, 132, 278, 21);
    l.Add(&p.chkWaitForCmd, 20, 162, 330, 17);
    l.Text("maximum waiting time", 38, 190, 128, 14);
    l.Add(&p.txtCmdTimeOut, 168, 187, 34, 21);
    l.Text("seconds. ( blank = no limit )", 208, 190, 200, 14);
    l.Page(4);  // Hot Key
    l.Add(&p.chkUseHotKey, 20, 60, 330, 17);
    l.Text("This HotKey will run the desired shut down action", 20, 84, 390, 14);
    l.Text("Shut down Action", 20, 113, 110, 14);
    l.Add(&p.cmbHotAction, 134, 110, 200, 240);
    l.Add(&p.cmbModifires, 20, 150, 130, 200);
    l.Text("+", 156, 153, 12, 14);
    l.Add(&p.cmbKey, 172, 150, 100, 240);
    l.Add(&p.cmdTestHotKey, 294, 149, 112, 23);
    l.Page(5);  // Password
    l.Add(&p.chkUsePassword, 20, 60, 330, 17);
    l.Text(
        "User will be asked to type this password when he will attempt to change "
        "Nightfall options.",
        20, 84, 390, 28, TextStyle::kWrap);
    l.Add(&p.cmdSetPassword, 20, 118, 130, 23);
    l.Add(&p.cmdChangePassword, 160, 118, 130, 23);
    // Unlike page 1's frame, this one is bound to fraLock9x, so the page can reach it as a
    // control.
    l.Frame("Lock Password", 14, 154, 402, 68, &p.fraLock9x);
    l.Add(&p.cmdSetPassword9x, 28, 180, 140, 23);
    l.Add(&p.cmdChangePassword9x, 178, 180, 150, 23);
    l.Page(6);  // Show Actions
    l.Text("Select actions that will be shown in a tray menu", 20, 58, 300, 14);
    l.Add(&p.chkSelectAll, 340, 56, 70, 17);
    for (int i = 0; i < kActionCount; ++i) {
        // The boxes form two columns of seven. For example, i = 9 gives column 1 and row 2, which
        // places the box at x 216, y 124.
        int column = i < 7 ? 0 : 1, row = i < 7 ? i : i - 7;
        l.Add(&p.chkMnuShow[i], 20 + column * 196, 80 + row * 22, 190, 17);
    }
    l.Page(7);  // Privacy
    l.Text("Select which operation you wish to complete before shut down action", 20, 58, 390, 14);
    l.Add(&p.lstBeforeShutDown, 20, 78, 390, 160);
    // These two belong to no tab, so switching pages leaves them in place.
    l.Page(0);  // Below the pages
    l.Add(&p.cmdOK, 262, 254, 75, 23);
    l.Add(&p.cmdCancel, 345, 254, 75, 23);
    return l.Take();
}

}  // namespace nf
