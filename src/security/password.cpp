/*
 * Turns a password into a decimal digest and runs the dialogs that set or change the options and
 * lock passwords, the login prompt, and the gate in front of the options. The digest starts at
 * length + 7 and adds (code² × position)² for each character, cutting the running value back to 15
 * significant digits after every step. Only digests are stored and compared. frmPassword writes
 * the new digest as REG_SZ under the Options key and updates its state only when that write
 * succeeded.
 */
#include "security/password.h"

#include <cstdint>

#include "app/menu_busy.h"
#include "app/texts.h"
#include "platform/error_text.h"
#include "platform/probes.h"
#include "settings/layout.h"

namespace nf {

namespace {

// Chosen so that 50 characters of code 255 keep every running value below 1E15: the sum of
// (255^2 * i)^2 for i = 1..50 is about 1.8E14, so no step ever drops a digit.
constexpr double kDigestAddend = 7;
constexpr int kCodePower = 2;
constexpr int kProductPower = 2;

double Power(double base, int exponent) {
    // Plain repeated multiplication; an exponent of 0 or less gives 1.
    double result = 1;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

// Whole numbers below 2^64 are handled exactly; a password could only pass that bound with
// hundreds of characters, far more than any box takes.
constexpr double kExactLimit = 18446744073709551615.0;

// A whole number held to 15 significant digits, as mantissa and power of ten.
struct Carried15 {
    std::uint64_t mantissa = 0;
    int exponent = 0;
    double Value() const {
        // Multiplies back by ten once per exponent step; with exponent 0 the value is the mantissa
        // itself.
        double value = double(mantissa);
        for (int i = 0; i < exponent; ++i) value *= 10;
        return value;
    }
};

// The running value as it is carried: its general-format text of 15 significant digits, read
// back. Rounded half to even, as that text is written.
Carried15 Carry(double value) {
    Carried15 out;
    // Below 1E15 the value already has at most 15 digits, and every running value here is whole,
    // so it is taken as is.
    if (value < 1e15) {
        out.mantissa = static_cast<std::uint64_t>(value);
        return out;
    }
    if (value < kExactLimit) {
        std::uint64_t n = static_cast<std::uint64_t>(value), scale = 1;
        // Example: 1234567890123456789 has 19 digits, so scale reaches 10^4 and the exponent 4; q
        // = 123456789012345 and r = 6789 > 5000, so q becomes 123456789012346.
        while (n / scale >= 1000000000000000ull) {
            scale *= 10;
            ++out.exponent;
        }
        std::uint64_t q = n / scale, r = n % scale;
        // An exact half rounds up only when q is odd; scale > 1 keeps a zero remainder from
        // counting as a half when scale is 1.
        if (r > scale / 2 || (r == scale / 2 && scale > 1 && (q & 1) != 0)) ++q;
        // Rounding 999999999999999 upward gives 16 digits, so one more division by ten keeps the
        // mantissa at 15.
        if (q >= 1000000000000000ull) {
            q /= 10;
            ++out.exponent;
        }
        out.mantissa = q;
        return out;
    }
    // Beyond the exact range the value is scaled down in floating point and rounded to nearest.
    while (value >= 1e15) {
        value /= 10;
        ++out.exponent;
    }
    out.mantissa = static_cast<std::uint64_t>(value + 0.5);
    return out;
}

constexpr std::string_view kOldWrong =
    "The old password is incorrect. Letters in passwords must be typed in correct case.";
constexpr std::string_view kNoMatch =
    "The Password you typed do not match.\r\n"
    "Please type the new password in both text boxes.\r\n"
    "Password can not be blank.";
constexpr std::string_view kChanged = "Password changed successfully. ";
constexpr std::string_view kSet = "Password was set successfully. ";
constexpr std::string_view kNotStored = "The password could not be stored.";
constexpr std::string_view kChangeTitle = "Change Password";
constexpr std::string_view kSetTitle = "Set Password";

Button MakeDialogButton(std::string name, std::string caption, bool isDefault) {
    Button button;
    button.name = std::move(name);
    button.caption = std::move(caption);
    button.isDefault = isDefault;
    return button;
}

}  // namespace

std::string PasswordDigest(const std::string& password) {
    // Example: "ab" starts at 2 + 7 = 9; 'a' (97) adds (9409 × 1)² = 88529281 and 'b' (98) adds
    // (9604 × 2)² = 368947264, giving "457476554". An empty password gives "7".
    Carried15 running = Carry(double(password.size()) + kDigestAddend);
    for (std::size_t i = 0; i < password.size(); ++i) {
        double code = static_cast<unsigned char>(password[i]);
        // Positions count from 1, so the same characters in another order give another digest.
        double term = Power(Power(code, kCodePower) * double(i + 1), kProductPower);
        running = Carry(running.Value() + term);
    }
    // Plain digits: past 15 of them, the low ones are zeros.
    return DecimalText(static_cast<long long>(running.mantissa)) +
           std::string(std::size_t(running.exponent), '0');
}

TextBox MakePasswordBox(std::string name) {
    TextBox box;
    box.name = std::move(name);
    box.maxLength = kPasswordMaxLength;
    box.password = true;
    return box;
}

long WriteOptionsText(RegistryApi& registry, std::string_view name, const std::string& text) {
    Handle key = 0;
    // Returns the first nonzero error, from creating the key or from setting the value.
    long error = registry.RegCreateKey(kHkeyLocalMachine, std::string(kOptionsKey), key);
    if (error != kErrorSuccess) return error;
    // The text is written with its terminating NUL, hence size + 1.
    error = registry.RegSetValueEx(key, std::string(name), kRegSz,
                                   reinterpret_cast<const std::uint8_t*>(text.c_str()),
                                   std::uint32_t(text.size() + 1));
    registry.RegCloseKey(key);
    return error;
}

// ---- frmPassword ----

frmPassword::frmPassword(Context& ctx, PasswordState state) : ctx_(ctx), state_(state) {
    cmdOK = MakeDialogButton("cmdOK", "OK", true);
    cmdCancel = MakeDialogButton("cmdCancel", "Cancel", false);
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { Unload(); };
}

void frmPassword::ReadMode() {
    // The two change buttons set change mode and the two 9x buttons set lock mode;
    // cmdChangePassword9x sets both, and any other name sets neither.
    changeMode_ = CmdCtrlName == "cmdChangePassword" || CmdCtrlName == "cmdChangePassword9x";
    lockMode_ = CmdCtrlName == "cmdSetPassword9x" || CmdCtrlName == "cmdChangePassword9x";
}

std::string frmPassword::Title() const {
    // Worked out from the name directly, so the title does not depend on ReadMode having run.
    bool change = CmdCtrlName == "cmdChangePassword" || CmdCtrlName == "cmdChangePassword9x";
    return std::string(change ? kChangeTitle : kSetTitle);
}

std::vector<LayoutItem> frmPassword::Layout() {
    LayoutBuilder l;
    l.Background(10, 30, 280, 166);
    l.Text("Please type the password", 20, 40, 260, 14);
    l.Text("Old Password", 20, 66, 120, 14);
    l.Add(&txtOldPassword, 150, 63, 130, 21);
    l.Text("New Password", 20, 96, 120, 14);
    l.Add(&txtPassword, 150, 93, 130, 21);
    l.Text("Confirm New Password", 20, 126, 125, 14);
    l.Add(&txtPassword2, 150, 123, 130, 21);
    l.Add(&cmdOK, 110, 160, 80, 25);
    l.Add(&cmdCancel, 200, 160, 80, 25);
    return l.Take();
}

void frmPassword::Form_Load() {
    ReadMode();
    txtOldPassword.enabled = changeMode_;
    // The old digest comes from storage, not from memory, and only in change mode; set mode leaves
    // the old box disabled.
    if (changeMode_) storedDigest_ = ReadText(ctx_.os, lockMode_ ? sv::Password9x : sv::Password);
    focus = changeMode_ ? txtOldPassword.name : txtPassword.name;
}

void frmPassword::cmdOK_Click() {
    auto box = [this](std::string_view text, std::uint32_t style, std::string_view title) {
        ctx_.boxes.OwnedMessageBox(window, text, title, style);
    };
    // A wrong old password clears only the old box; the new boxes keep their text.
    if (changeMode_ && PasswordDigest(txtOldPassword.text) != storedDigest_) {
        box(kOldWrong, kMbIconWarning, kChangeTitle);
        txtOldPassword.text.clear();
        focus = txtOldPassword.name;
        return;
    }
    // Blank-only entries are refused, but the match compares the untrimmed texts, so surrounding
    // spaces are part of the password.
    if (TrimBlanks(txtPassword.text).empty() || TrimBlanks(txtPassword2.text).empty() ||
        txtPassword.text != txtPassword2.text) {
        box(kNoMatch, kMbIconWarning, "Error");
        txtPassword.text.clear();
        txtPassword2.text.clear();
        focus = txtPassword.name;
        return;
    }
    std::string digest = PasswordDigest(txtPassword.text);
    std::string_view title = changeMode_ ? kChangeTitle : kSetTitle;
    // A digest that was not stored must not pass for one: the next start would read the old
    // one (or none) while this run believed the new one in force.
    if (long error =
            WriteOptionsText(ctx_.registry, lockMode_ ? "Password9x" : "Password", digest)) {
        box(std::string(kNotStored) + "\r\n" + SystemErrorText(ctx_.process, error), kMbIconWarning,
            title);
        return;
    }
    // Lock mode fills the lock fields, any other mode the options fields; each is marked stored
    // only after its write succeeded.
    if (lockMode_) {
        state_.lockDigest = digest;
        state_.lockStored = true;
    } else {
        state_.optionsDigest = digest;
        state_.optionsStored = true;
    }
    box(std::string(changeMode_ ? kChanged : kSet), kMbIconInformation, std::string(title));
    Unload();
}

// ---- frmLogin ----

frmLogin::frmLogin(const std::string& optionsDigest, bool& result)
    : optionsDigest_(optionsDigest), result_(result) {
    cmdOK = MakeDialogButton("cmdOK", "OK", true);
    cmdCancel = MakeDialogButton("cmdCancel", "Cancel", false);
    cmdOK.onClick = [this] {
        // Only OK sets the result, from the digest comparison; Cancel leaves it as the caller
        // initialised it.
        result_ = PasswordDigest(txtPassword.text) == optionsDigest_;
        Unload();
    };
    cmdCancel.onClick = [this] { Unload(); };
}

std::vector<LayoutItem> frmLogin::Layout() {
    LayoutBuilder l;
    l.Background(10, 30, 240, 100);
    l.Text("Please type the password", 20, 42, 220, 14);
    l.Add(&txtPassword, 20, 62, 220, 21);
    l.Add(&cmdOK, 70, 96, 80, 25);
    l.Add(&cmdCancel, 160, 96, 80, 25);
    return l.Take();
}

// ---- the gate ----

bool RequireOptionsPassword(Context& ctx, bool& protection, const std::string& optionsDigest,
                            CheckBox& chkUsePassword) {
    bool stored = ReadFlag(ctx.os, sv::UsePassword);
    // When the stored UsePassword flag and the in-memory protection disagree, protection is
    // switched off and the checkbox cleared, so the gate lets the user through.
    if (stored != protection) {
        protection = false;
        if (chkUsePassword.value) chkUsePassword.SetValue(false);
    }
    if (!protection) return true;
    bool result = false;
    {
        // One prompt at a time: the tray menu and the double click wait; the hot key does not.
        MenuBusyGuard busy(ctx.state);
        // The guard's scope ends right after the modal prompt, so the busy state is released
        // before any message box below.
        frmLogin prompt(optionsDigest, result);
        ctx.kit->ShowModal(prompt);
    }
    // A wrong password and a cancelled prompt both end here, with the same message and false.
    if (!result) {
        ctx.windows.MessageBox("Wrong password", kMbIconError, kAppTitle);
        return false;
    }
    return true;
}

}  // namespace nf
