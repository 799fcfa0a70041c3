/*
 * Checks a user name and password by running an NTLM handshake between two roles inside this
 * process, enciphers remembered credentials with RC4 under a stored or built-in key, and drives
 * the automatic logon through the Winlogon values. ArmAutoLogin saves the current Winlogon values
 * once under their Orig names, writes the chosen user, password and AutoAdminLogon, and sets
 * Restarted to 1. FinishAutoLogin acts on the restore only when Restarted is 1: it writes the
 * saved values back and deletes the copies, so a later arming saves afresh. The dialog fills
 * loginUser and loginPassword of the shared settings only once the check passes.
 */
#include "security/auto_login.h"

#include <utility>

#include "actions/catalogue.h"
#include "actions/perform.h"
#include "platform/probes.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf {

namespace {

// Shown by cmdOK_Click when CheckLogonCredentials refuses; the dialog then stays open for another
// try.
constexpr std::string_view kAuthFailed =
    "The authenticating User/Password is filed.\r\n"
    "Its possible that you typed an incorrect User name or Password \r\n"
    "and Auto-Login process will fail. Please retype User name and Password again.";
constexpr std::string_view kAuthFailedTitle = "Error Authenticating User/Password";

// The built-in keys are put together at run time, so neither stands in the program as text.
std::string BuiltInKey(CipherKey key) {
    // Each stored byte is XORed with 0x21 and the loops below XOR it again, which gives the key
    // byte back since x ^ k ^ k == x; the user table has 8 bytes and the password table 9.
    static constexpr unsigned char kUser[] = {0x4B ^ 0x21, 0x76 ^ 0x21, 0x3A ^ 0x21, 0x70 ^ 0x21,
                                              0x51 ^ 0x21, 0x2D ^ 0x21, 0x68 ^ 0x21, 0x7E ^ 0x21};
    static constexpr unsigned char kPassword[] = {0x5A ^ 0x21, 0x31 ^ 0x21, 0x66 ^ 0x21,
                                                  0x23 ^ 0x21, 0x6B ^ 0x21, 0x52 ^ 0x21,
                                                  0x39 ^ 0x21, 0x40 ^ 0x21, 0x74 ^ 0x21};
    std::string out;
    // Any key other than UserName takes the password table.
    if (key == CipherKey::UserName)
        for (unsigned char c : kUser) out += static_cast<char>(c ^ 0x21);
    else
        for (unsigned char c : kPassword) out += static_cast<char>(c ^ 0x21);
    return out;
}

// One role of the handshake and what it holds, released whatever the outcome.
struct Side {
    bool initialised = false;
    // hasCredentials and hasContext guard the destructor: only handles that were actually acquired
    // are released, so a handshake that fails at its first step frees nothing it never got.
    bool hasCredentials = false;
    bool hasContext = false;
    SecHandleValue credentials;
    SecHandleValue context;
};

// Runs both ends of an exchange in this process: the client role holds the typed identity, the
// server role takes none, and each role's output token is the other's next input. Copying is
// deleted because the destructor frees the handles and a copy would free them twice.
class Handshake {
public:
    Handshake(SecurityApi& api, const LogonIdentity& identity, std::uint32_t maxToken)
        : api_(api), identity_(identity), maxToken_(maxToken) {}
    // Contexts are deleted before the credentials they were made from, for both roles, on every
    // path out of CheckLogonCredentials.
    ~Handshake() {
        for (Side* side : {&client_, &server_}) {
            if (side->hasContext) api_.DeleteSecurityContext(side->context);
            if (side->hasCredentials) api_.FreeCredentialsHandle(side->credentials);
        }
    }
    Handshake(const Handshake&) = delete;
    Handshake& operator=(const Handshake&) = delete;

    // The four steps; the first one that fails ends it.
    bool Run() {
        // Client, server, client, server: clientToken_ and serverToken_ carry each output to the
        // next step, and && stops at the first false, so no later step runs on a token that was
        // never produced.
        return Step(client_, serverToken_, clientToken_, true) &&
               Step(server_, clientToken_, serverToken_, false) &&
               Step(client_, serverToken_, clientToken_, true) &&
               Step(server_, clientToken_, serverToken_, false);
    }
    // The name the server role authenticated, empty when it cannot say.
    std::string AuthenticatedName() {
        std::string name;
        // With no server context or a failed query the name is empty, which cannot match a
        // non-empty typed user part.
        if (!server_.hasContext || api_.QueryContextUserName(server_.context, name) < 0) return {};
        return name;
    }

private:
    bool Step(Side& side, const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output,
              bool client) {
        // Credentials are acquired on a role's first step only and reused on its second; client
        // steps are outbound with the identity, server steps inbound with none.
        if (!side.hasCredentials) {
            if (api_.AcquireCredentialsHandle("NTLM",
                                              client ? kSecpkgCredOutbound : kSecpkgCredInbound,
                                              client ? &identity_ : nullptr, side.credentials) < 0)
                return false;
            side.hasCredentials = true;
        }
        // The output buffer is refilled to the package's maximum token size before every call.
        output.assign(maxToken_, 0);
        // On a role's first step there is no context yet: null is passed, and the client also gets
        // an empty input, as nothing has come from the server.
        const SecHandleValue* context = side.hasContext ? &side.context : nullptr;
        SecHandleValue newContext;
        std::int32_t status =
            client
                ? api_.InitializeSecurityContext(side.credentials, context,
                                                 context ? input : std::vector<std::uint8_t>{},
                                                 newContext, output)
                : api_.AcceptSecurityContext(side.credentials, context, input, newContext, output);
        // Any negative status ends the handshake; non-negative ones, such as a continue status,
        // let it go on.
        if (status < 0) return false;
        // The new handle is stored and hasContext set before CompleteAuthToken, so the destructor
        // still deletes the context if completion fails.
        side.context = newContext;
        side.hasContext = true;
        // These two statuses ask for the token to be completed before it is passed on.
        if (status == kSecICompleteNeeded || status == kSecICompleteAndContinue) {
            if (api_.CompleteAuthToken(side.context, output) < 0) return false;
        }
        side.initialised = true;
        return true;
    }

    SecurityApi& api_;
    LogonIdentity identity_;
    std::uint32_t maxToken_;
    Side client_, server_;
    std::vector<std::uint8_t> clientToken_, serverToken_;
};

// "DOMAIN\\user" or "user": the user part.
std::string UserPart(const std::string& name) {
    // rfind takes the last backslash: "WORK\\admin" gives "admin", and a name with no backslash
    // comes back whole.
    auto slash = name.rfind('\\');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A size-only query with no data buffer: success means the value is there, whatever its type or
// length; a key that cannot be opened counts as absent.
bool ValueExists(RegistryApi& registry, const StoredValue& value) {
    Handle key = 0;
    if (registry.RegOpenKeyEx(kHkeyLocalMachine, std::string(value.key), kKeyQueryValue, key) !=
        kErrorSuccess)
        return false;
    std::uint32_t type = kRegNone, size = 0;
    bool exists = registry.RegQueryValueEx(key, std::string(value.name), &type, nullptr, &size) ==
                  kErrorSuccess;
    registry.RegCloseKey(key);
    return exists;
}

std::string WinlogonText(Platform& os, const char* name) {
    return ReadRegString(os, kHkeyLocalMachine, std::string(kWinlogonKey), name);
}
void WriteWinlogonText(Platform& os, const char* name, const std::string& text) {
    WriteRegString(os, kHkeyLocalMachine, std::string(kWinlogonKey), name, text);
}

struct WinlogonPair {
    const char* winlogon;
    const StoredValue* saved;
};
// The three Winlogon values that arming overwrites, each paired with the saved copy that is
// written back later; saving and restoring both walk this table, so they always cover the same
// values.
const WinlogonPair kWinlogonValues[] = {{"DefaultUserName", &sv::OrigDefaultUserName},
                                        {"DefaultPassword", &sv::OrigDefaultPassword},
                                        {"AutoAdminLogon", &sv::OrigAutoAdminLogon}};

}  // namespace

bool CheckLogonCredentials(Context& ctx, const std::string& domain, const std::string& user,
                           const std::string& password) {
    // A process that is neither NT 5 nor above gets false before any security call is made.
    if (!IsNT5(ctx.process) && !IsNTAbove5(ctx.process)) return false;
    std::uint32_t maxToken = 0;
    // A failed query or a zero maximum token leaves no room for tokens, so the check refuses.
    if (ctx.security.QuerySecurityPackageMaxToken("NTLM", maxToken) != kSecEOk || maxToken == 0)
        return false;
    // The identity is held by value inside the handshake; the dialog passes an empty domain, which
    // is handed on as given.
    Handshake handshake(ctx.security, LogonIdentity{user, domain, password}, maxToken);
    if (!handshake.Run()) return false;
    // A workgroup machine with Guest on accepts any password, as Guest.
    return ToUpper(UserPart(handshake.AuthenticatedName())) == ToUpper(UserPart(user));
}

std::string LoginKeyOf(Platform& os, CipherKey key) {
    std::string stored =
        ReadText(os, key == CipherKey::UserName ? sv::LoginKeyUser : sv::LoginKeyPassword);
    // An empty stored key, whether absent or blank, falls back to the built-in key for that
    // choice.
    return stored.empty() ? BuiltInKey(key) : stored;
}

std::string LoginCipher(const std::string& text, const std::string& key) {
    // An empty key returns the text unchanged, which also keeps the key schedule below from taking
    // a modulo by zero.
    if (key.empty()) return text;
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<unsigned char>(i);
    unsigned j = 0;
    // Key schedule: the key bytes are used cyclically, key[i % size], over all 256 swaps, each
    // read as unsigned so high codes add 128..255 instead of negative values.
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) % 256;
        std::swap(s[i], s[j]);
    }
    std::string out = text;
    unsigned i = 0;
    j = 0;
    // Each byte is XORed with one keystream byte that depends only on the key, so running the
    // cipher text through again with the same key gives the original back; the length never
    // changes.
    for (char& c : out) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        c = static_cast<char>(static_cast<unsigned char>(c) ^ s[(s[i] + s[j]) % 256]);
    }
    return out;
}

std::string LoginCipher(Platform& os, const std::string& text, CipherKey key) {
    return LoginCipher(text, LoginKeyOf(os, key));
}

// Written as binary with the exact byte count, so NUL bytes the cipher may produce survive; errors
// from creating the key or setting the value are not reported, and the key is closed only when one
// was opened.
void WriteCipherValue(RegistryApi& registry, const std::string& name, const std::string& bytes) {
    Handle key = 0;
    registry.RegCreateKey(kHkeyLocalMachine, std::string(kOptionsKey), key);
    registry.RegSetValueEx(key, name, kRegBinary,
                           reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           std::uint32_t(bytes.size()));
    if (key != 0) registry.RegCloseKey(key);
}

std::string ReadCipherValue(RegistryApi& registry, const std::string& name) {
    Handle key = 0;
    if (registry.RegOpenKeyEx(kHkeyLocalMachine, std::string(kOptionsKey), kKeyQueryValue, key) !=
        kErrorSuccess)
        return {};
    std::string out;
    std::uint32_t type = kRegNone, size = 0;
    // The first query asks only for type and size, so a missing or empty value yields an empty
    // string; the second fills a buffer of that size, and the copy is clipped to the smaller of
    // the returned size and the buffer.
    if (registry.RegQueryValueEx(key, name, &type, nullptr, &size) == kErrorSuccess && size > 0) {
        std::vector<std::uint8_t> data(size);
        if (registry.RegQueryValueEx(key, name, &type, data.data(), &size) == kErrorSuccess) {
            out.assign(data.begin(), data.begin() + std::min<std::size_t>(size, data.size()));
            if (type != kRegBinary) out = CutAtNul(out);  // a text from an earlier build
        }
    }
    registry.RegCloseKey(key);
    return out;
}

// Every current Winlogon value, empty or not, is copied under its Orig name.
void SaveWinlogonValues(Platform& os) {
    for (const WinlogonPair& pair : kWinlogonValues)
        WriteText(os, *pair.saved, WinlogonText(os, pair.winlogon));
}

// Returning on an empty user leaves the Winlogon values untouched and Restarted unset, so the next
// start restores nothing.
void ArmAutoLogin(Context& ctx, const ResidentSettings& settings) {
    Platform& os = ctx.os;
    // Without a user there is nothing to log on (the credentials of a session that did not
    // remember them are gone after a start of the program).
    if (settings.loginUser.empty()) return;
    // An administrator's own automatic logon is kept to be put back, once.
    if (!ValueExists(os, sv::OrigDefaultUserName)) SaveWinlogonValues(os);
    // Saving has to come before these writes, or the copy would hold the logon values just
    // written; a copy left by an arming whose restart was never finished is kept, so a second
    // arming cannot replace the real originals.
    WriteWinlogonText(os, "DefaultUserName", settings.loginUser);
    WriteWinlogonText(os, "DefaultPassword", settings.loginPassword);
    WriteWinlogonText(os, "AutoAdminLogon", "1");
    // Restarted = 1 is the only mark FinishAutoLogin uses to tell an armed restart from an
    // ordinary start.
    WriteNumber(os, sv::Restarted, 1);
}

void FinishAutoLogin(Context& ctx, ResidentSettings& s) {
    Platform& os = ctx.os;
    // The three flags are reread from storage at each call and replace whatever the settings held.
    s.AutoLogin = ReadFlag(os, sv::AutoLogin);
    s.LockAfterLogin = ReadFlag(os, sv::LockAfterLogin);
    s.RememberLogin = ReadFlag(os, sv::RememberLogin);
    // Only the start after an armed restart ends the logon; any other start leaves the
    // system's values and the feature as they are.
    bool restarted = ReadNumber(os, sv::Restarted) == 1;
    if (restarted) {
        // The lock is requested before the values are put back and before the flag is cleared.
        if (s.LockAfterLogin) PerformAction(ctx, kLockWorkstation);
        // Clearing the flag first makes any later start an ordinary one, with nothing more to
        // restore.
        WriteNumber(os, sv::Restarted, 0);
        // Each saved value is written back to Winlogon and then deleted; with the copy gone,
        // ValueExists is false and the next ArmAutoLogin saves the values again.
        for (const WinlogonPair& pair : kWinlogonValues) {
            WriteWinlogonText(os, pair.winlogon, ReadText(os, *pair.saved));
            DeleteRegValue(os, kHkeyLocalMachine, std::string(pair.saved->key),
                           std::string(pair.saved->name));
        }
    }
    // With RememberLogin on, the cipher values under the Options key are deciphered at every
    // start, restarted or not; an absent value deciphers to an empty string.
    if (s.RememberLogin) {
        s.loginPassword =
            LoginCipher(os, ReadCipherValue(os, "DefaultPassword"), CipherKey::Password);
        s.loginUser = LoginCipher(os, ReadCipherValue(os, "DefaultUserName"), CipherKey::UserName);
    } else if (restarted) {
        WriteFlag(os, sv::AutoLogin, false);
        WriteFlag(os, sv::LockAfterLogin, false);
        WriteFlag(os, sv::RememberLogin, false);
        s.AutoLogin = s.LockAfterLogin = s.RememberLogin = false;
        s.loginUser.clear();
        s.loginPassword.clear();
    }
}

// ---- frmAutoLogin ----

frmAutoLogin::frmAutoLogin(Context& ctx, ResidentSettings& settings)
    : ctx_(ctx), settings_(settings) {
    txtUserName.name = "txtUserName";
    // Both boxes take at most 50 characters.
    txtUserName.maxLength = 50;
    txtPassword.name = "txtPassword";
    txtPassword.maxLength = 50;
    txtPassword.password = true;
    chkMask.name = "chkMask";
    chkMask.caption = "Mask Password Field";
    chkMask.value = true;
    // Unchecking the box unmasks the password field; the box starts checked, so the field starts
    // masked.
    chkMask.onClick = [this] { txtPassword.masked = chkMask.value; };
    cmdOK.name = "cmdOK";
    cmdOK.caption = "OK";
    cmdOK.isDefault = true;
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.name = "cmdCancel";
    cmdCancel.caption = "Cancel";
    cmdCancel.onClick = [this] { Unload(); };
}

std::vector<LayoutItem> frmAutoLogin::Layout() {
    LayoutBuilder l;
    l.Background(10, 30, 280, 156);
    l.Text("Please type user name and password for auto-login", 20, 40, 260, 14);
    l.Text("User name", 20, 68, 80, 14);
    l.Add(&txtUserName, 110, 65, 170, 21);
    l.Text("Password", 20, 98, 80, 14);
    l.Add(&txtPassword, 110, 95, 170, 21);
    l.Add(&chkMask, 110, 122, 170, 18);
    l.Add(&cmdOK, 110, 150, 80, 25);
    l.Add(&cmdCancel, 200, 150, 80, 25);
    return l.Take();
}

void frmAutoLogin::Form_Load() {
    // The current user's name is filled in and the password cleared, so a reopened dialog never
    // shows an earlier password.
    txtUserName.text = GetCurrentUserName(ctx_.process);
    txtPassword.text.clear();
    focus = txtPassword.name;
}

void frmAutoLogin::cmdOK_Click() {
    // OK does nothing only when both boxes are blank after trimming; one filled box is enough to
    // go on to the check.
    if (TrimBlanks(txtUserName.text).empty() && TrimBlanks(txtPassword.text).empty()) return;
    // The untrimmed texts are what the system checks.
    if (!CheckLogonCredentials(ctx_, "", txtUserName.text, txtPassword.text)) {
        // On refusal the dialog stays open with the password selected for retyping.
        ctx_.boxes.OwnedMessageBox(window, kAuthFailed, kAuthFailedTitle, kMbIconError);
        focus = txtPassword.name;
        txtPassword.SelectAll();
        return;
    }
    // Accepted credentials go only into the shared settings; nothing is written to storage here.
    settings_.loginUser = txtUserName.text;
    settings_.loginPassword = txtPassword.text;
    Unload();
}

}  // namespace nf
