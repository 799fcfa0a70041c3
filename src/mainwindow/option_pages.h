// The seven option pages of the main window, as control models with their captions and the
// state they start in. The options window shows them; the resident program reads and sets
// them while loading its settings.
#pragma once

#include <array>
#include <string>

#include "actions/catalogue.h"
#include "mainwindow/tab_strip.h"
#include "settings/resident_settings.h"
#include "ui/folder_picture.h"
#include "ui/controls.h"

namespace nf {

inline CheckBox MakeCheck(std::string name, std::string caption, bool value = false,
                          bool enabled = true) {
    CheckBox box;
    box.name = std::move(name);
    box.caption = std::move(caption);
    box.value = value;
    box.enabled = enabled;
    return box;
}

inline Button MakeButton(std::string name, std::string caption, bool enabled = true) {
    Button button;
    button.name = std::move(name);
    button.caption = std::move(caption);
    button.enabled = enabled;
    return button;
}

inline TextBox MakeText(std::string name, bool enabled = true, int maxLength = 0) {
    TextBox box;
    box.name = std::move(name);
    box.enabled = enabled;
    box.maxLength = maxLength;
    return box;
}

inline ComboBox MakeCombo(std::string name, bool enabled = true) {
    ComboBox box(std::move(name));
    box.enabled = enabled;
    return box;
}

struct OptionPages {
    // The tab strip and the seven pages it switches between, "General" first.
    PictureBox picTab = [] {
        PictureBox box;
        box.name = "picTab";
        box.Tag = "1";
        return box;
    }();
    std::array<PageContainer, kTabCount> picContainer;

    // General
    CheckBox chkStartUp = MakeCheck("chkStartUp", "Load on Windows Start Up", true);
    CheckBox chkRunHide =
        MakeCheck("chkRunHide", "Run in Silent Mode ( without tray icon )", false, false);
    CheckBox chkConfirm = MakeCheck("chkConfirm", "Confirm operation");
    ComboBox cmbAction = MakeCombo("cmbAction");
    CheckBox chkAutoLogin = MakeCheck("chkAutoLogin", "Auto-login After Restart");
    Button cmdSetLogin = MakeButton("cmdSetLogin", "Set Login Information...", false);
    CheckBox chkLockAfterLogin =
        MakeCheck("chkLockAfterLogin", "Lock Computer after auto-login", false, false);
    CheckBox chkRememberAutoLogin =
        MakeCheck("chkRememberAutoLogin", "Always use Auto-Login", false, false);
    // Activity
    CheckBox chkActivity = MakeCheck("chkActivity", "Enable activity timer");
    ComboBox cmbActionActivity = MakeCombo("cmbActionActivity", false);
    ComboBox cmbActivityTime = MakeCombo("cmbActivityTime", false);
    // Batch
    CheckBox chkRunCmd = MakeCheck("chkRunCmd", "Run command before taking action");
    TextBox txtCommand = MakeText("txtCommand", false);
    Button cmdBrowse = MakeButton("cmdBrowse", "", false);
    TextBox txtParams = MakeText("txtParams", false);
    CheckBox chkWaitForCmd = MakeCheck("chkWaitForCmd", "Wait while command is running", false, false);
    TextBox txtCmdTimeOut = MakeText("txtCmdTimeOut", false, 3);
    // Hot Key
    CheckBox chkUseHotKey = MakeCheck("chkUseHotKey", "Use Hot Key");
    ComboBox cmbHotAction = MakeCombo("cmbHotAction", false);
    ComboBox cmbModifires = MakeCombo("cmbModifires", false);
    ComboBox cmbKey = MakeCombo("cmbKey", false);
    Button cmdTestHotKey = MakeButton("cmdTestHotKey", "Test Hot Key", false);
    // Password
    CheckBox chkUsePassword = MakeCheck("chkUsePassword", "Use Password protection");
    Button cmdSetPassword = MakeButton("cmdSetPassword", "Set Password", false);
    Button cmdChangePassword = MakeButton("cmdChangePassword", "Change Password", false);
    Control fraLock9x{"fraLock9x", true, false};
    Button cmdSetPassword9x = MakeButton("cmdSetPassword9x", "Set Lock Password", false);
    Button cmdChangePassword9x = MakeButton("cmdChangePassword9x", "Change Lock Password", false);
    // Show Actions
    CheckBox chkSelectAll = MakeCheck("chkSelectAll", "All");
    std::array<CheckBox, kActionCount> chkMnuShow;
    // Privacy
    CheckList lstBeforeShutDown{{"lstBeforeShutDown", true, true},
                                {"Delete temporary files", "Empty Recycle Bin",
                                 "Clear records of recently accessed documents",
                                 "Clear history of Run", "Delete internet temporary files",
                                 "Delete Internet Explorer cookies",
                                 "Clear Internet Explorer History",
                                 "Clear Internet Explorer typed URLs"},
                                std::vector<bool>(kPrivacyItemCount, false)};
    Button cmdOK = MakeButton("cmdOK", "OK");
    Button cmdCancel = MakeButton("cmdCancel", "Cancel");

    OptionPages() {
        for (int i = 0; i < kActionCount; ++i)
            chkMnuShow[i] = MakeCheck("chkMnuShow(" + std::to_string(i) + ")", "");
        for (int i = 0; i < kTabCount; ++i)
            picContainer[i].name = "picContainer" + std::to_string(i + 1);
        cmdBrowse.picture = FolderPicture();
        // The lock password's buttons live in its frame, shown only on the 9x family.
        cmdSetPassword9x.visible = cmdChangePassword9x.visible = false;
        cmdOK.isDefault = true;
    }
};

}  // namespace nf
