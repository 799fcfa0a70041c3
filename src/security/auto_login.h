// Automatic logon after a restart: the credential check with the system, the cipher of the
// remembered credentials, and the steps at options OK, before the restart and at the next start.
#pragma once

#include <string>

#include "app/context.h"
#include "settings/resident_settings.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace nf {

// True when the system accepts the user name and password: an NTLM handshake between a client
// and a server role in this process, on NT 5 or later only, and the name the server role
// authenticated must be the typed one (not Guest standing in for a wrong password).
bool CheckLogonCredentials(Context& ctx, const std::string& domain, const std::string& user,
                           const std::string& password);

enum class CipherKey { UserName, Password };

// The key for a choice: the stored one ("LoginKeyUser", "LoginKeyPassword") or, when none is
// stored, the built-in one.
std::string LoginKeyOf(Platform& os, CipherKey key);
// RC4 over the text's single-byte codes; the same call enciphers and deciphers.
std::string LoginCipher(const std::string& text, const std::string& key);
std::string LoginCipher(Platform& os, const std::string& text, CipherKey key);

// Cipher text under the Options key: written as binary, every byte kept; a text value from an
// earlier build is still read (up to its first NUL).
void WriteCipherValue(RegistryApi& registry, const std::string& name, const std::string& bytes);
std::string ReadCipherValue(RegistryApi& registry, const std::string& name);

// The Winlogon values as they are now, kept as the Orig... values to put back after the logon.
void SaveWinlogonValues(Platform& os);
// Before a restart by the executor: the Winlogon values for the automatic logon, and
// "Restarted" = 1. The values as they were are saved first when none are saved.
void ArmAutoLogin(Context& ctx, const ResidentSettings& settings);
// At start, with automatic logon on (NT family): after a restart that armed it, the lock if
// asked, the Winlogon values put back, and the feature switched off unless remembered; the
// remembered credentials are read at every start.
void FinishAutoLogin(Context& ctx, ResidentSettings& settings);

// "Set Login Information": asks the user name and password and keeps them, in memory, when
// the system accepts them.
class frmAutoLogin : public Dialog {
public:
    frmAutoLogin(Context& ctx, ResidentSettings& settings);

    std::string Title() const override { return "Set Login Information"; }
    int Width() const override { return 300; }
    int Height() const override { return 196; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void picClose_Click() override { Unload(); }
    void cmdOK_Click();

    TextBox txtUserName;
    TextBox txtPassword;
    CheckBox chkMask;
    Button cmdOK, cmdCancel;

private:
    Context& ctx_;
    ResidentSettings& settings_;
};

}  // namespace nf
