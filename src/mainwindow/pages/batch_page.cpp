/*
 * Runs the Batch page: the command run before an action, its parameters, whether to wait for it
 * and the wait's time limit. Three free functions handle the limit box's text: KeepTimeOutKey
 * filters typed characters, TimeOutPaste strips pasted text to its digits, and TimeOutFromText
 * turns the box into the stored seconds. Load fills the controls from storage, Validate needs a
 * command while the box is ticked, and Store writes everything back. ApplyGroup and Wire keep the
 * limit usable only while both boxes are ticked.
 */
#include "mainwindow/pages/batch_page.h"

#include <charconv>

#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/probes.h"
#include "settings/layout.h"
#include "shell/shell_link.h"
#include "ui/folder_picture.h"

namespace nf {

namespace {

// The ASCII code of Backspace, let through so the key still deletes in the digits-only box.
constexpr int kBackspace = 8;
constexpr std::string_view kNoCommand = "Please type the command text for running.";

}  // namespace

bool KeepTimeOutKey(int keyAscii) {
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace;
}

std::string TimeOutPaste(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

int TimeOutFromText(std::string_view typed) {
    std::string text = TrimBlanks(std::string(typed));
    // Blank and "0" both mean no limit: e.g. "  " trims to empty and gives -1.
    if (text.empty() || text == "0") return -1;
    int seconds = -1;
    // The box takes digits only; anything else is taken as no limit.
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds;
}

// The browse button gets its folder picture at construction, before any load or wiring.
BatchPage::BatchPage() { cmdBrowse.picture = FolderPicture(); }

void BatchPage::Load(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    s.RunComand = ReadFlag(os, sv::RunComand);
    s.WaitForComand = ReadFlag(os, sv::WaitForComand);
    s.CmdTimeOut = ReadNumber(os, sv::CmdTimeOut);
    if (s.RunComand) {
        chkRunCmd.SetValue(true);
        chkWaitForCmd.enabled = true;
        chkWaitForCmd.SetValue(s.WaitForComand);
        s.CmdText = ReadText(os, sv::CmdText);
        txtCommand.text = s.CmdText;
        s.CmdParams = ReadText(os, sv::CmdParams);
        txtParams.text = s.CmdParams;
        txtCommand.enabled = txtParams.enabled = cmdBrowse.enabled = true;
        txtCmdTimeOut.enabled = chkWaitForCmd.value;
        // Only a positive limit is shown, so a stored -1 leaves the box's text as it was.
        if (s.CmdTimeOut > 0) txtCmdTimeOut.text = DecimalText(s.CmdTimeOut);
    } else {
        chkRunCmd.SetValue(false);
        chkWaitForCmd.SetValue(false);
        chkWaitForCmd.enabled = false;
        txtCommand.text.clear();
        txtParams.text.clear();
    }
}

std::optional<Refusal> BatchPage::Validate(frmShutDown&) {
    if (chkRunCmd.value && TrimBlanks(txtCommand.text).empty())
        return Refusal{kNoCommand, kMbIconError, kAppTitle, kTabBatch, txtCommand.name};
    return std::nullopt;
}

void BatchPage::Store(frmShutDown& form) {
    Platform& os = form.context().os;
    ResidentSettings& s = form.settings;
    StoreBox(os, sv::RunComand, chkRunCmd, s.RunComand);
    StoreBox(os, sv::WaitForComand, chkWaitForCmd, s.WaitForComand);
    // Storage gets blank texts while the command is off, but memory keeps whatever the boxes hold.
    WriteText(os, sv::CmdText, s.RunComand ? txtCommand.text : std::string());
    WriteText(os, sv::CmdParams, s.RunComand ? txtParams.text : std::string());
    s.CmdText = txtCommand.text;
    s.CmdParams = txtParams.text;

    // The limit is written whatever the boxes say: an empty box writes -1, "30" writes 30.
    s.CmdTimeOut = TimeOutFromText(txtCmdTimeOut.text);
    WriteNumber(os, sv::CmdTimeOut, s.CmdTimeOut);
}

void BatchPage::Cancel(frmShutDown& form) {
    ClearIfTickedAgainst(chkRunCmd, form.settings.RunComand);
}

void BatchPage::ApplyGroup(frmShutDown&) {
    bool on = chkRunCmd.value;
    txtCommand.enabled = txtParams.enabled = cmdBrowse.enabled = on;
    chkWaitForCmd.enabled = on;
    // The time limit belongs to the wait, and the wait to the command.
    txtCmdTimeOut.enabled = on && chkWaitForCmd.value;
}

void BatchPage::Wire(frmShutDown& form) {
    GroupBox(chkRunCmd, form);
    cmdBrowse.onClick = [this, &form] {
        Context& ctx = form.context();
        // Browsing starts at C:\, and an empty answer keeps the old command; the focus returns to
        // the command box either way.
        std::string path = AskFileName(ctx, ctx.state.mainWindow, "C:\\", true);
        if (!path.empty()) txtCommand.text = path;
        form.focus = txtCommand.name;
    };
    chkWaitForCmd.onClick = [this, &form] {
        // Clicks made while the settings load are ignored, as for the group boxes.
        if (form.loading) return;
        txtCmdTimeOut.enabled = chkWaitForCmd.value;
        if (chkRunCmd.value) form.focus = txtCommand.name;
    };
}

}  // namespace nf
