#include "mainwindow/frm_shutdown.h"

#include <string>

#include "platform/probes.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf {

namespace {
void StoreWindowHandle(Platform& os, Handle window) {
    // Window handles are 32-bit values on every Windows, also in a 64-bit process.
    WriteRegNumber(os, kHkeyLocalMachine, std::string(kOptionsKey), std::string(kValueHwnd),
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(window)));
}
}  // namespace

void frmShutDown::Form_Load(Handle window) {
    window_ = window;
    ctx_.state.Is9x = IsWin95(ctx_.os) || IsWin98OrMe(ctx_.os);
    ctx_.state.IsNT = IsNTFamily(ctx_.os);
    // So that a later "/show" can find this copy.
    if (ctx_.state.HiddenMode) StoreWindowHandle(ctx_.os, window_);
}

void frmShutDown::OnShowWindow(std::uintptr_t wParam) {
    if (wParam != 1) return;
    ctx_.state.HiddenMode = false;
    StoreWindowHandle(ctx_.os, 0);
}

void frmShutDown::Form_Unload() { StoreWindowHandle(ctx_.os, 0); }

}  // namespace nf
