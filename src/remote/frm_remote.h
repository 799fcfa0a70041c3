// The remote shutdown dialog: a stored list of computers on the network, asked in turn to shut
// down or restart with a warning time and a comment for their users, with the Abort button
// counting the warning down; and its small "Add Computer" dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "app/timer.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace nf {

constexpr std::string_view kRemoteTitle = "Remote ShutDown";
constexpr char kAbortCaption[] = "Abort ShutDown";
// Warning times shown as stored; anything else shows as the default.
constexpr std::int32_t kMaxStoredWarning = 998;
constexpr std::int32_t kDefaultWarning = 20;
// A countdown runs only for a longer warning.
constexpr std::int32_t kCountdownThreshold = 3;

// The names under the Machines key, in the registry's order; a value that cannot be read is
// skipped and the rest still listed.
std::vector<std::string> ReadComputerList(RegistryApi& registry);

class frmRemote : public Dialog {
public:
    explicit frmRemote(Context& ctx);

    std::string Title() const override { return std::string(kRemoteTitle); }
    int Width() const override { return 420; }
    int Height() const override { return 446; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void Form_Unload() override;
    void picClose_Click() override;
    void OnSystemClose() override;

    void LoadRemoteSettings();
    bool IsComputerListed(const std::string& name) const;
    // One step of the Abort countdown, after a tick took a second off.
    void GoNext();
    void RemoteCountdownTick();

    void cmdRunNow_Click();
    void cmdAbort_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdBrowse_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void txtWarningTime_LostFocus();
    // Adds a name the user gave (Add, Browse) to the end of the list.
    void AddComputer(const std::string& name) { lstComputers.items.push_back(name); }
    // A message box owned by this dialog, with the program's title.
    int Box(const std::string& text, std::uint32_t style);

    ListBox lstComputers;
    Button cmdAdd, cmdRemove, cmdBrowse;
    ComboBox cmbAction{"cmbAction"};
    CheckBox chkForce, chkWarn;
    TextBox txtWarningTime, txtComments;
    Button cmdRunNow, cmdSave, cmdCancel, cmdAbort;
    Control fraMain;

    std::int32_t WarningSecondsLeft = 0;
    std::int32_t RemoteErrorCount = 0;
    // A run or an abort is going through the list: the dialog cannot close.
    bool Busy() const { return running_ || aborting_; }

private:
    // Every control of the frame follows the frame; the warning box also its check box.
    void ApplyEnabled();
    std::int32_t WarningTime() const;
    // Shows the models' changes made outside a control's event, then lets messages through.
    void LetMessagesThrough();

    Context& ctx_;
    std::optional<Timer> countdown_;
    bool running_ = false;
    bool aborting_ = false;
    bool abortRequested_ = false;
};

class frmManAdd : public Dialog {
public:
    frmManAdd(Context& ctx, frmRemote& remote);

    std::string Title() const override { return "Add Computer"; }
    int Width() const override { return 300; }
    int Height() const override { return 140; }
    std::vector<LayoutItem> Layout() override;
    void picClose_Click() override { Unload(); }
    bool CentredOnOwner() const override { return true; }

    void txtComputer_Change();
    void cmdApply_Click();
    void cmdOK_Click();

    TextBox txtComputer;
    Button cmdOK, cmdCancel, cmdApply;

private:
    // The trimmed name when it may be added; a duplicate is reported here.
    std::optional<std::string> Accepted();

    Context& ctx_;
    frmRemote& remote_;
};

}  // namespace nf
