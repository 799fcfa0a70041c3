/*
 * Runs the lock for the 9x family: LockForm covers the screen, tells the system a screen saver is
 * running while it is shown, stays topmost, and closes only when the typed password's digest
 * equals the lock digest. frmLock9x owns the form and its backend window. Show creates both, and
 * Finish drops both once the form has asked to close.
 */
#include "security/frm_lock9x.h"

#include <utility>

#include "security/password.h"

namespace nf {

LockForm::LockForm(Context& ctx)
    : ctx_(ctx), width_(ctx.screen.ScreenWidth()), height_(ctx.screen.ScreenHeight()) {
    txtPassword = MakePasswordBox("txtPassword");
    txtPassword.centred = true;
    cmdOK.name = "cmdOK";
    cmdOK.caption = "OK";
    cmdOK.isDefault = true;
    cmdOK.onClick = [this] { cmdOK_Click(); };
}

std::vector<LayoutItem> LockForm::Layout() {
    // The group sits in the middle of the screen.
    int left = (width_ - kGroupWidth) / 2, top = (height_ - kGroupHeight) / 2;
    LayoutBuilder l;
    Label label{"Please enter password to unlock this computer"};
    label.font = FontSpec{"Tahoma", 9};
    label.ownFont = true;
    l.Add(std::move(label), left, top, kGroupWidth, 18);
    l.Add(&txtPassword, left + 60, top + 34, kGroupWidth - 120, 21);
    l.Add(&cmdOK, left + (kGroupWidth - 80) / 2, top + 72, 80, 25);
    return l.Take();
}

void LockForm::SetScreenSaverRunning(bool running) {
    std::uint32_t previous = 0;  // not used: the state is simply cleared at the end
    ctx_.screen.SystemParametersInfo(kSpiSetScreenSaverRunning, running ? 1 : 0, &previous, 0);
    // screenSaverSet_ records that the running state was set, so unload and EndSession clear it
    // only after Form_Load set it.
    screenSaverSet_ = running;
}

void LockForm::Form_Load() {
    SetScreenSaverRunning(true);
    ctx_.windows.SetWindowPos(window, kHwndTopMost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
    focus = txtPassword.name;
}

void LockForm::cmdOK_Click() {
    // An empty lock digest never unlocks, not even for empty input; a wrong password beeps, keeps
    // the focus and selects the text.
    if (!ctx_.state.lockDigest.empty() &&
        PasswordDigest(txtPassword.text) == ctx_.state.lockDigest) {
        Unload();
        return;
    }
    focus = txtPassword.name;
    ctx_.screen.MessageBeep(kMbBeepOk);
    txtPassword.SelectAll();
}

void LockForm::Form_Unload() {
    if (screenSaverSet_) SetScreenSaverRunning(false);
    ctx_.windows.SetWindowPos(window, kHwndNoTopMost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
}

void LockForm::EndSession() {
    if (screenSaverSet_) SetScreenSaverRunning(false);
}

void frmLock9x::Attach(Context& ctx, BackendMaker makeBackend) {
    ctx_ = &ctx;
    makeBackend_ = std::move(makeBackend);
}

void frmLock9x::Show() {
    // Before Attach has supplied both, Show does nothing.
    if (!ctx_ || !makeBackend_) return;
    if (form_) {
        backend_->BringToFront();
        return;
    }
    if (ctx_->state.lockDigest.empty()) return;
    form_ = std::make_unique<LockForm>(*ctx_);
    backend_ = makeBackend_(*this);
    // If no backend is made or the dialog cannot open, both are dropped, so IsShown stays false
    // and a later Show tries again.
    if (!backend_ || !OpenDialog(*form_, *backend_, false, [] {})) {
        form_.reset();
        backend_.reset();
    }
}

void frmLock9x::Finish() {
    // Finish does nothing until the form has requested its close, which happens only after the
    // right password.
    if (!form_ || !form_->closeRequested) return;
    CloseDialog(*form_, *backend_);
    form_.reset();
    backend_.reset();
    // onUnlocked runs after the form and backend are gone, so IsShown is already false when it is
    // called.
    if (onUnlocked) onUnlocked();
}

}  // namespace nf
