/*
 * A dialog for shutting down or restarting a list of computers remotely, plus the Add Computer
 * dialog that feeds it. Form_Load creates the countdown timer and loads the computer list and
 * options from the registry. Run Now sends RemoteShutdown to each computer and collects the
 * errors. Abort sends RemoteAbort to each one, and Save & Close writes everything back. Both loops
 * let messages through between computers, so Abort can run while Run Now's loop is still going.
 * running_, aborting_ and abortRequested_ keep the two handlers from clashing. frmManAdd checks a
 * typed name against the list before passing it to AddComputer.
 */
#include "remote/frm_remote.h"

#include <charconv>

#include "app/texts.h"
#include "platform/probes.h"
#include "platform/registry.h"
#include "remote/remote.h"
#include "settings/layout.h"

namespace nf {

namespace {

const std::string kRemote(kRemoteKey);
const std::string kMachines(kMachinesKey);
constexpr std::uint32_t HKLM = kHkeyLocalMachine;

Button MakeButton(const char* name, const char* caption, Callback<void()> onClick) {
    Button b;
    b.name = name;
    b.caption = caption;
    b.onClick = std::move(onClick);
    return b;
}

// The system's texts end with a line break; the report puts its own after each.
std::string WithoutTrailingBreak(std::string text) {
    // Any run of CR, LF and spaces at the end is removed. For example, "Access is denied.\r\n"
    // becomes "Access is denied.".
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

}  // namespace

// The computer names are the value names under the machines key, not the value data. An unopenable
// key gives an empty list, and enumeration stops at the first result other than success or
// more-data.
std::vector<std::string> ReadComputerList(RegistryApi& registry) {
    std::vector<std::string> names;
    Handle key = 0;
    if (registry.RegOpenKeyEx(HKLM, kMachines, kKeyQueryValue, key) != kErrorSuccess) return names;
    for (std::uint32_t index = 0;; ++index) {
        char name[256] = {};
        std::uint8_t data[256] = {};
        std::uint32_t nameLength = sizeof name;
        std::uint32_t dataLength = sizeof data;
        std::uint32_t type = kRegNone;
        const long result =
            registry.RegEnumValue(key, index, name, nameLength, &type, data, dataLength);
        if (result == kErrorMoreData) continue;  // too long for a computer name: skipped
        if (result != kErrorSuccess) break;
        // The length is capped at 255 so the string never reaches past the 256-byte buffer.
        std::string text = CutAtNul(std::string(name, std::min<std::size_t>(nameLength, 255)));
        // Values with an empty name are skipped.
        if (!text.empty()) names.push_back(text);
    }
    registry.RegCloseKey(key);
    return names;
}

// Each callback captures this, so the controls act on the form that owns them.
frmRemote::frmRemote(Context& ctx) : ctx_(ctx) {
    lstComputers.name = "lstComputers";
    cmdAdd = MakeButton("cmdAdd", "Add...", [this] { cmdAdd_Click(); });
    cmdRemove = MakeButton("cmdRemove", "Remove", [this] { cmdRemove_Click(); });
    cmdBrowse = MakeButton("cmdBrowse", "Browse...", [this] { cmdBrowse_Click(); });
    chkForce.name = "chkForce";
    chkForce.caption = "Force";
    chkWarn.name = "chkWarn";
    chkWarn.caption = "Warn users of the action";
    chkWarn.onClick = [this] { ApplyEnabled(); };
    txtWarningTime.name = "txtWarningTime";
    txtWarningTime.maxLength = 3;
    // Three characters of digits or backspace keep the value within 0 to 999, so WarningTime's
    // parse cannot overflow.
    txtWarningTime.keepKey = [](char c) { return (c >= '0' && c <= '9') || c == '\b'; };
    // Validation never blocks leaving the box. It only turns an empty box into "0".
    txtWarningTime.onValidate = [this] {
        txtWarningTime_LostFocus();
        return true;
    };
    txtComments.name = "txtComments";
    txtComments.maxLength = 127;
    txtComments.multiLine = true;
    cmdRunNow = MakeButton("cmdRunNow", "Run Now", [this] { cmdRunNow_Click(); });
    // Enter stores rather than starts a shutdown.
    cmdSave = MakeButton("cmdSave", "Save && Close", [this] { cmdSave_Click(); });
    cmdSave.isDefault = true;
    cmdCancel = MakeButton("cmdCancel", "Cancel", [this] { cmdCancel_Click(); });
    cmdAbort = MakeButton("cmdAbort", kAbortCaption, [this] { cmdAbort_Click(); });
    // Abort starts disabled and is enabled only by Run Now.
    cmdAbort.enabled = false;
    fraMain.name = "fraMain";
}

// Items are placed at fixed pixel positions.
std::vector<LayoutItem> frmRemote::Layout() {
    LayoutBuilder l;
    // In tab order.
    l.Background(10, 30, 400, 406);
    l.Frame("", 18, 36, 384, 364, &fraMain);
    l.Text("Remote ShutDown is available for NT/2000/XP machines only", 28, 52, 364, 14,
           TextStyle::kBold);
    l.Text("Computers", 28, 74, 150, 14);
    l.Add(&lstComputers, 28, 90, 250, 96);
    l.Add(&cmdAdd, 290, 90, 100, 23);
    l.Add(&cmdRemove, 290, 118, 100, 23);
    l.Add(&cmdBrowse, 290, 146, 100, 23);
    l.Text("What do you want these computers to do", 28, 196, 300, 14);
    l.Add(&cmbAction, 28, 212, 160, 120);
    l.Add(&chkForce, 210, 213, 100, 20);
    l.Add(&chkWarn, 28, 240, 250, 20);
    l.Text("Display warning for", 28, 268, 110, 14);
    l.Add(&txtWarningTime, 140, 265, 40, 20);
    l.Text("Seconds", 186, 268, 60, 14);
    l.Text("Comments that will be shown to the users", 28, 292, 300, 14);
    l.Add(&txtComments, 28, 308, 362, 48);
    l.Add(&cmdRunNow, 28, 366, 110, 25);
    l.Add(&cmdSave, 154, 366, 110, 25);
    l.Add(&cmdCancel, 280, 366, 110, 25);
    // cmdAbort lies outside the frame and outside ApplyEnabled's list. It stays usable while the
    // frame is disabled.
    l.Add(&cmdAbort, 18, 406, 384, 25);
    return l.Take();
}

void frmRemote::Form_Load() {
    // The timer needs the form's window, so it is created here. It starts with interval 0 and
    // disabled, and Run Now switches it on.
    countdown_.emplace(ctx_.clock, window, 0);
    countdown_->onTick = [this] { RemoteCountdownTick(); };
    LoadRemoteSettings();
}

// Dropping the timer stops its ticks before the form is gone.
void frmRemote::Form_Unload() { countdown_.reset(); }

void frmRemote::LoadRemoteSettings() {
    RegistryApi& r = ctx_.registry;
    cmbAction.Clear();
    // The item data, 1 for ShutDown and 2 for Restart, is what Run Now tests. The stored Action is
    // the row index that cmdSave writes.
    cmbAction.Add("ShutDown", 1);
    cmbAction.Add("Restart", 2);
    lstComputers.items = ReadComputerList(r);
    lstComputers.selected = -1;
    const std::int32_t action = ReadRegNumber(r, HKLM, kRemote, "Action");
    // Only a stored 1 selects the Restart row. Anything else, including a missing value, selects
    // ShutDown.
    cmbAction.selected = action == 1 ? 1 : 0;
    chkForce.SetQuietly(ReadRegNumber(r, HKLM, kRemote, "Force") == 1);
    chkWarn.SetQuietly(ReadRegNumber(r, HKLM, kRemote, "Warn") == 1);
    const std::int32_t warning = ReadRegNumber(r, HKLM, kRemote, "WarningTime");
    // A stored time outside 1 to kMaxStoredWarning, a saved 0 among them, comes back as
    // kDefaultWarning.
    txtWarningTime.text =
        DecimalText(warning >= 1 && warning <= kMaxStoredWarning ? warning : kDefaultWarning);
    // The box holds no more than it lets the user type.
    txtComments.text = ReadRegString(r, HKLM, kRemote, "Comments")
                           .substr(0, static_cast<std::size_t>(txtComments.maxLength));
    // Brings txtWarningTime's enabled state in line with the loaded chkWarn.
    ApplyEnabled();
}

// Every listed control follows the frame's enabled state. The warning-time box also needs chkWarn
// to be ticked.
void frmRemote::ApplyEnabled() {
    const bool on = fraMain.enabled;
    for (Control* c : {static_cast<Control*>(&lstComputers), static_cast<Control*>(&cmdAdd),
                       static_cast<Control*>(&cmdRemove), static_cast<Control*>(&cmdBrowse),
                       static_cast<Control*>(&chkForce), static_cast<Control*>(&chkWarn),
                       static_cast<Control*>(&txtComments), static_cast<Control*>(&cmdRunNow),
                       static_cast<Control*>(&cmdSave), static_cast<Control*>(&cmdCancel)})
        c->enabled = on;
    cmbAction.enabled = on;
    txtWarningTime.enabled = on && chkWarn.value;
}

std::int32_t frmRemote::WarningTime() const {
    std::int32_t value = 0;
    const std::string& t = txtWarningTime.text;
    // from_chars leaves value at 0 when no digits start the text. It reads a leading run of
    // digits, so "12" gives 12 and an empty box gives 0.
    std::from_chars(t.data(), t.data() + t.size(), value);  // at most 3 digits; else 0
    return value;
}

bool frmRemote::IsComputerListed(const std::string& name) const {
    // The comparison ignores case: "server1" matches "SERVER1".
    const std::string wanted = ToUpper(name);
    for (const std::string& item : lstComputers.items)
        if (ToUpper(item) == wanted) return true;
    return false;
}

int frmRemote::Box(const std::string& text, std::uint32_t style) {
    return ctx_.boxes.OwnedMessageBox(window, text, kAppTitle, style);
}

// The pending messages handled here are the point where a click on Abort can run during a Run Now
// or Abort loop.
void frmRemote::LetMessagesThrough() {
    ctx_.windows.PostMessage(window, kDialogRefreshMessage, 0, 0);
    ctx_.boxes.ProcessPendingMessages();
}

void frmRemote::cmdRunNow_Click() {
    if (Busy()) return;
    // The checks run in order: list, action, comment. The first one that fails shows a box, puts
    // focus on its control and stops.
    if (lstComputers.items.empty()) {
        Box("Please add computer(s) for ShutDown", kMbIconError);
        focus = lstComputers.name;
        return;
    }
    if (!cmbAction.HasSelection()) {
        Box("Please select the ShutDown action", kMbIconError);
        focus = cmbAction.name;
        return;
    }
    if (TrimBlanks(txtComments.text).empty()) {
        Box("Please type the comment that will be shown to the users", kMbIconError);
        focus = txtComments.name;
        return;
    }
    running_ = true;
    abortRequested_ = false;
    // The frame is disabled before the loop so that the list and options cannot change while
    // requests go out.
    fraMain.enabled = false;
    ApplyEnabled();
    cmdAbort.enabled = true;
    // Sent as the requests' timeout also when the warning box is cleared: a timeout of 0
    // would start an immediate shutdown that nobody can abort.
    const std::int32_t warning = WarningTime();
    WarningSecondsLeft = warning;
    // The countdown on the Abort button only runs for warnings longer than kCountdownThreshold.
    // Each tick is one second.
    if (WarningSecondsLeft > kCountdownThreshold) {
        countdown_->SetInterval(1000);
        countdown_->SetEnabled(true);
    }
    ctx_.desktop.ShowWaitCursor(true);
    lstComputers.selected = 0;
    RemoteErrorCount = 0;
    // Item data 2 is Restart, as set in LoadRemoteSettings.
    const bool restart = cmbAction.SelectedData() == 2;
    const std::string comments = txtComments.text;
    const bool force = chkForce.value;
    std::string report;
    // A copy: the list cannot change while the frame is disabled, but nothing here relies on it.
    const std::vector<std::string> computers = lstComputers.items;
    for (const std::string& computer : computers) {
        if (abortRequested_) break;  // aborted in the middle: no more requests
        std::string error;
        // warning is 0 to 999, so the unsigned cast keeps its value.
        RemoteShutdown(ctx_, error, static_cast<std::uint32_t>(warning), comments, computer, force,
                       restart);
        LetMessagesThrough();
        if (!error.empty()) {
            ++RemoteErrorCount;
            // Each failed computer adds a line with its name and the system's text.
            report +=
                "\r\nComputer: " + computer + " Error: " + WithoutTrailingBreak(error) + "\r\n";
        }
    }
    ctx_.desktop.ShowWaitCursor(false);
    // With no errors and an abort requested, no box is shown here; Abort shows its own.
    if (!report.empty())
        Box("Some error occurred during remote shutdown:\r\n" + report, kMbIconError);
    else if (!abortRequested_)
        Box("Remote ShutDown was completed successfully", kMbIconInformation);
    running_ = false;
    // Whichever handler ends last re-enables the frame. When an abort is still running, it does so
    // itself once it sees running_ false.
    if (!aborting_) {
        fraMain.enabled = true;
        ApplyEnabled();
    }
    focus = txtComments.name;
}

// Called once per second by the countdown timer.
void frmRemote::RemoteCountdownTick() {
    --WarningSecondsLeft;
    GoNext();
    ctx_.windows.PostMessage(window, kDialogRefreshMessage, 0, 0);
}

void frmRemote::GoNext() {
    // When every computer failed there is nothing left to abort, so the countdown ends at once.
    // For example, 3 computers and 3 errors set the seconds to 0.
    if (RemoteErrorCount == static_cast<std::int32_t>(lstComputers.items.size()))
        WarningSecondsLeft = 0;
    // The Abort caption shows the seconds left, such as " - 29" after the base caption.
    cmdAbort.caption = std::string(kAbortCaption) + " - " + DecimalText(WarningSecondsLeft);
    if (WarningSecondsLeft > 0) return;
    // At zero the countdown stops, the caption returns to the base text, Abort is disabled and the
    // error count is cleared for the next run.
    countdown_->SetEnabled(false);
    cmdAbort.caption = kAbortCaption;
    cmdAbort.enabled = false;
    RemoteErrorCount = 0;
}

void frmRemote::cmdAbort_Click() {
    // Its own loop lets messages through, so a second click could arrive while the first is still
    // running. The second click is dropped.
    if (aborting_) return;
    aborting_ = true;
    // abortRequested_ stops Run Now's loop before the next computer.
    abortRequested_ = true;
    WarningSecondsLeft = 1;  // the next countdown step ends the countdown
    fraMain.enabled = false;
    ApplyEnabled();
    ctx_.desktop.ShowWaitCursor(true);
    lstComputers.selected = 0;
    const std::vector<std::string> computers = lstComputers.items;
    for (const std::string& computer : computers) {
        RemoteAbort(ctx_, computer);
        LetMessagesThrough();
    }
    ctx_.desktop.ShowWaitCursor(false);
    Box("Remote ShutDown aborted", kMbIconInformation);
    aborting_ = false;
    // A run that was interrupted enables the frame itself once its loop has ended.
    if (!running_) {
        fraMain.enabled = true;
        ApplyEnabled();
    }
}

void frmRemote::cmdAdd_Click() {
    // The Add dialog holds a reference to this form and adds accepted names through AddComputer.
    frmManAdd add(ctx_, *this);
    ctx_.kit->ShowModal(add);
}

void frmRemote::cmdRemove_Click() {
    if (!lstComputers.items.empty()) {
        if (lstComputers.HasSelection()) {
            // The selection is cleared after erasing, so no stale index remains. An empty list
            // does nothing and shows no box.
            lstComputers.items.erase(lstComputers.items.begin() + lstComputers.selected);
            lstComputers.selected = -1;
        } else {
            Box("Please select the item for remove.", kMbIconWarning);
        }
    }
    focus = lstComputers.name;
}

void frmRemote::cmdBrowse_Click() {
    char displayName[kBrowseNameSize] = {};
    if (!ctx_.desktop.BrowseForComputer(window, "Please Select NT Machine only", displayName))
        return;
    // The last byte is forced to NUL so the name ends inside the buffer, whatever the browse call
    // wrote.
    displayName[kBrowseNameSize - 1] = '\0';
    const std::string name = TrimBlanks(CutAtNul(displayName));
    // Blank names and names already listed, ignoring case, are dropped without a message.
    if (!name.empty() && !IsComputerListed(name)) AddComputer(name);
}

void frmRemote::cmdSave_Click() {
    if (Busy()) return;
    RegistryApi& r = ctx_.registry;
    // The key is deleted and recreated so that computers removed from the list leave no value
    // behind.
    DeleteRegKey(r, HKLM, kMachines);
    CreateRegKey(r, HKLM, kMachines);  // an empty list leaves the key, empty
    for (const std::string& name : lstComputers.items)
        WriteRegString(r, HKLM, kMachines, name, name);
    // The row index is stored, 0 for ShutDown and 1 for Restart, which is what LoadRemoteSettings
    // expects.
    WriteRegNumber(r, HKLM, kRemote, "Action", cmbAction.HasSelection() ? cmbAction.selected : 0);
    WriteRegNumber(r, HKLM, kRemote, "Force", chkForce.value ? 1 : 0);
    // A saved 0 or a time above kMaxStoredWarning is stored as typed, but is replaced by
    // kDefaultWarning on the next load.
    WriteRegNumber(r, HKLM, kRemote, "WarningTime", WarningTime());
    WriteRegNumber(r, HKLM, kRemote, "Warn", chkWarn.value ? 1 : 0);
    WriteRegString(r, HKLM, kRemote, "Comments", txtComments.text);
    Unload();
}

void frmRemote::cmdCancel_Click() {
    // Closing in the middle of a run would take away what its loop still uses.
    if (Busy()) return;
    Unload();
}

// The close picture behaves exactly like Cancel.
void frmRemote::picClose_Click() { cmdCancel_Click(); }

void frmRemote::OnSystemClose() {
    // While Abort is enabled, closing from the system menu is ignored.
    if (cmdAbort.enabled) return;  // a request may still be aborted from here
    cmdCancel_Click();
}

void frmRemote::txtWarningTime_LostFocus() {
    if (txtWarningTime.text.empty()) txtWarningTime.text = "0";
}

// ---- Add Computer ----

frmManAdd::frmManAdd(Context& ctx, frmRemote& remote) : ctx_(ctx), remote_(remote) {
    txtComputer.name = "txtComputer";
    // Apply starts disabled. txtComputer_Change enables it once the text holds more than blanks.
    txtComputer.maxLength = 150;
    txtComputer.onChange = [this] { txtComputer_Change(); };
    cmdOK = MakeButton("cmdOK", "OK", [this] { cmdOK_Click(); });
    cmdOK.isDefault = true;
    cmdCancel = MakeButton("cmdCancel", "Cancel", [this] { Unload(); });
    cmdApply = MakeButton("cmdApply", "Apply", [this] { cmdApply_Click(); });
    cmdApply.enabled = false;
}

std::vector<LayoutItem> frmManAdd::Layout() {
    LayoutBuilder l;
    l.Background(10, 30, 280, 100);
    l.Text("Computer Name", 20, 42, 200, 14);
    l.Add(&txtComputer, 20, 58, 260, 20);
    l.Add(&cmdOK, 20, 94, 80, 25);
    l.Add(&cmdCancel, 110, 94, 80, 25);
    l.Add(&cmdApply, 200, 94, 80, 25);
    return l.Take();
}

void frmManAdd::txtComputer_Change() { cmdApply.enabled = !TrimBlanks(txtComputer.text).empty(); }

// The name is trimmed before testing. A blank name is refused without a message. A duplicate,
// ignoring case, shows a box quoting the typed text and is refused too. In both cases the dialog
// stays open.
std::optional<std::string> frmManAdd::Accepted() {
    const std::string name = TrimBlanks(txtComputer.text);
    if (name.empty()) return std::nullopt;
    if (remote_.IsComputerListed(name)) {
        ctx_.boxes.OwnedMessageBox(window,
                                   "Computer name '" + txtComputer.text + "' is already added.",
                                   kAppTitle, kMbIconError);
        return std::nullopt;
    }
    return name;
}

void frmManAdd::cmdApply_Click() {
    std::optional<std::string> name = Accepted();
    if (!name) return;
    remote_.AddComputer(*name);
    // Clearing the text may not raise onChange, so Apply is disabled explicitly below.
    txtComputer.text.clear();
    focus = txtComputer.name;
    cmdApply.enabled = false;
}

void frmManAdd::cmdOK_Click() {
    // The same test as Apply: a duplicate would be asked twice and stored once.
    std::optional<std::string> name = Accepted();
    // A refused name leaves the dialog open so the user can correct it.
    if (!name) return;
    remote_.AddComputer(*name);
    Unload();
}

}  // namespace nf
