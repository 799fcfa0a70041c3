// The options password and the 9x lock password: their digest, the set/change dialog, the
// prompt and the gate before the guarded tray commands. Only digests are stored.
#pragma once

#include <string>

#include "app/context.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace nf {

constexpr int kPasswordMaxLength = 50;

// The digest text of a password: a decimal number, no sign, exponent or separator.
std::string PasswordDigest(const std::string& password);

// A password box as every window of the program shows one.
TextBox MakePasswordBox(std::string name);

// The passwords' state in memory, owned by the main window.
struct PasswordState {
    std::string& optionsDigest;
    std::string& lockDigest;
    bool& optionsStored;  // an options password was stored since start or since OK used it
    bool& lockStored;
};

// Writes a text value under the Options key; the registry's error, 0 when it was written.
long WriteOptionsText(RegistryApi& registry, std::string_view name, const std::string& text);

// Sets or changes one of the two passwords; the caller names the button it was opened from.
class frmPassword : public Dialog {
public:
    frmPassword(Context& ctx, PasswordState state);

    std::string Title() const override;
    int Width() const override { return 300; }
    int Height() const override { return 206; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void picClose_Click() override { Unload(); }
    void cmdOK_Click();

    std::string CmdCtrlName;
    TextBox txtOldPassword = MakePasswordBox("txtOldPassword");
    TextBox txtPassword = MakePasswordBox("txtPassword");
    TextBox txtPassword2 = MakePasswordBox("txtPassword2");
    Button cmdOK, cmdCancel;

    bool changeMode() const { return changeMode_; }
    bool lockMode() const { return lockMode_; }

private:
    void ReadMode();

    Context& ctx_;
    PasswordState state_;
    bool changeMode_ = false;
    bool lockMode_ = false;
    std::string storedDigest_;
};

// "Password access": the prompt of the gate.
class frmLogin : public Dialog {
public:
    frmLogin(const std::string& optionsDigest, bool& result);

    std::string Title() const override { return "Password access"; }
    int Width() const override { return 260; }
    int Height() const override { return 140; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override { focus = txtPassword.name; }
    void picClose_Click() override { Unload(); }

    TextBox txtPassword = MakePasswordBox("txtPassword");
    Button cmdOK, cmdCancel;

private:
    const std::string& optionsDigest_;
    bool& result_;
};

// The gate of "Options...", "Scheduled ShutDown...", "Remote ShutDown..." and "E&xit": true
// when the command may go on. Reads the stored protection afresh (a reset by another process
// switches it off here, and the box follows), and asks for the password while it is on.
bool RequireOptionsPassword(Context& ctx, bool& protection, const std::string& optionsDigest,
                            CheckBox& chkUsePassword);

}  // namespace nf
