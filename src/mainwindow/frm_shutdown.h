// The resident main window: hidden, it owns the process-wide state and lives from start to exit.
#pragma once

#include <cstdint>

#include "app/context.h"

namespace nf {

class frmShutDown {
public:
    explicit frmShutDown(Context& ctx) : ctx_(ctx) {}

    // The window exists with this handle.
    void Form_Load(Handle window);
    // WM_SHOWWINDOW: wParam 1 leaves Hidden Mode. The message is never passed on.
    void OnShowWindow(std::uintptr_t wParam);
    // Close, or the end of the Windows session.
    void Form_Unload();

    Context& context() { return ctx_; }

private:
    Context& ctx_;
    Handle window_ = 0;
};

}  // namespace nf
