// Page 3, Batch: the command run before an action, with its wait and time limit.
#pragma once

#include <string>
#include <string_view>

#include "mainwindow/pages/option_page.h"

namespace nf {

// A character typed into the command's time limit: only digits and Backspace are kept.
bool KeepTimeOutKey(int keyAscii);
// Text pasted there keeps its digits only, so the box never holds anything but a number.
std::string TimeOutPaste(std::string_view text);
// The stored limit for the box's text: -1 (no limit) for a blank box or "0".
int TimeOutFromText(std::string_view text);

struct BatchPage : OptionPage {
    CheckBox chkRunCmd = MakeCheck("chkRunCmd", "Run command before taking action");
    TextBox txtCommand = MakeText("txtCommand", false);
    Button cmdBrowse = MakeButton("cmdBrowse", "", false);
    TextBox txtParams = MakeText("txtParams", false);
    CheckBox chkWaitForCmd =
        MakeCheck("chkWaitForCmd", "Wait while command is running", false, false);
    TextBox txtCmdTimeOut = MakeText("txtCmdTimeOut", false, 3);

    BatchPage();
    void Load(frmShutDown& form) override;
    std::optional<Refusal> Validate(frmShutDown& form) override;
    // "RunComand", "WaitForComand", the texts (empty while the box is clear) and the limit.
    void Store(frmShutDown& form) override;
    void Cancel(frmShutDown& form) override;
    void ApplyGroup(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

}  // namespace nf
