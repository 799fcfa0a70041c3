#include "mainwindow/options.h"

#include <array>

#include "app/texts.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/error_text.h"
#include "settings/layout.h"
#include "settings/settings_access.h"

namespace nf {

namespace {

// The pages, or groups of a page, in one of the program's fixed orders.
template <typename... Parts>
std::array<OptionPage*, sizeof...(Parts)> InOrder(OptionPages& pages) {
    return {static_cast<Parts*>(&pages)...};
}

}  // namespace

OptionsForm::OptionsForm(frmShutDown& window) : window_(window) {
    OptionPages& p = window_.pages;
    for (OptionPage* page :
         InOrder<GeneralPage, DefaultActionGroup, AutoLoginGroup, ActivityPage, BatchPage,
                 HotKeyPage, PasswordPage, ShowActionsPage, PrivacyPage>(p))
        page->Wire(window_);
    p.cmdOK.onClick = [this] { cmdOK_Click(); };
    p.cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void OptionsForm::LoadSettings() {
    OptionPages& p = window_.pages;
    for (OptionPage* page : InOrder<GeneralPage, DefaultActionGroup, ActivityPage, BatchPage>(p))
        page->Load(window_);
    // The timed service is armed when it is stored on.
    if (ReadNumber(window_.context().os, sv::TimedActionEnabled) == 1)
        window_.timedService.StartTimedCervice();
    for (OptionPage* page : InOrder<HotKeyPage, PasswordPage>(p)) page->Load(window_);
    // The countdown notice's flag is on no page.
    window_.settings.ShowNotification = ReadFlag(window_.context().os, sv::ShowNotification);
    for (OptionPage* page : InOrder<AutoLoginGroup, PrivacyPage>(p)) page->Load(window_);
    // The boxes were set without their click behaviour: their groups follow them now.
    ApplyGroupStates();
}

void OptionsForm::ApplyGroupStates() {
    for (OptionPage* page :
         InOrder<GeneralPage, PasswordPage, BatchPage, ActivityPage, HotKeyPage, AutoLoginGroup>(
             window_.pages))
        page->ApplyGroup(window_);
}

void OptionsForm::mnuOptions_Click() {
    Context& ctx = window_.context();
    for (OptionPage* page :
         InOrder<DefaultActionGroup, ActivityPage, HotKeyPage, GeneralPage>(window_.pages))
        page->Open(window_);
    window_.DrawTabStrip(kTabGeneral);
    ctx.os.ShowWindow(window_.window(), kSwShow);
    busy_.emplace(ctx.state);
    // The keyboard starts on the first control of the page shown, as in any dialog.
    window_.focus = window_.pages.chkStartUp.name;
}

void OptionsForm::cmdOK_Click() {
    Platform& os = window_.context().os;
    // Nothing is checked, released or stored when nothing could be kept.
    if (long error = SettingsWriteError(os)) {
        os.MessageBox(std::string(kSettingsNotSaved) + "\r\n" + SystemErrorText(os, error),
                      kMbIconError, kAppTitle);
        return;
    }
    if (ValidateOptions()) StoreOptions();
}

bool OptionsForm::ValidateOptions() {
    for (OptionPage* page : InOrder<ActivityPage, DefaultActionGroup, BatchPage, HotKeyPage,
                                    PasswordPage, AutoLoginGroup>(window_.pages)) {
        if (std::optional<Refusal> refusal = page->Validate(window_)) {
            Refuse(*refusal);
            return false;
        }
    }
    return true;
}

void OptionsForm::Refuse(const Refusal& refusal) {
    window_.context().os.MessageBox(std::string(refusal.text), refusal.style,
                                    std::string(refusal.title));
    window_.DrawTabStrip(refusal.tab);
    if (!refusal.focus.empty()) window_.focus = refusal.focus;
}

void OptionsForm::StoreOptions() {
    // Automatic logon first; the default action after the command, so that its tip follows the
    // Silent Mode question.
    for (OptionPage* page :
         InOrder<AutoLoginGroup, GeneralPage, ActivityPage, BatchPage, DefaultActionGroup,
                 HotKeyPage, PasswordPage, PrivacyPage, ShowActionsPage>(window_.pages))
        page->Store(window_);
    // Switched on again at 100 ms, or off.
    window_.activity.Apply();
    window_.context().os.SetWindowPos(window_.window(), kHwndNoTopMost, 0, 0, 0, 0,
                                      kSwpNoMove | kSwpNoSize);
    HideOptions();
}

void OptionsForm::cmdCancel_Click() {
    for (OptionPage* page : InOrder<ActivityPage, BatchPage, HotKeyPage, PasswordPage, GeneralPage,
                                    AutoLoginGroup, ShowActionsPage, PrivacyPage>(window_.pages))
        page->Cancel(window_);
    HideOptions();
}

void OptionsForm::HideOptions() {
    window_.context().os.ShowWindow(window_.window(), kSwHide);
    busy_.reset();
}

}  // namespace nf
