/*
 * Runs a dialog's life cycle against a backend. Opening makes the window, loads the dialog and
 * shows its layout; closing unloads it, destroys the window and then runs the pending after-close
 * step; RunModal puts both around the backend's loop.
 */
#include "ui/dialog.h"

#include <utility>

namespace nf {

bool OpenDialog(Dialog& dialog, DialogBackend& backend, bool modal,
                Callback<void()> onCloseRequested) {
    Handle window = backend.Create(dialog, modal);
    if (window == 0) return false;
    dialog.window = window;
    dialog.closeRequested = false;
    dialog.onCloseRequested = std::move(onCloseRequested);
    dialog.Form_Load();
    backend.Show(dialog, dialog.Layout());
    return true;
}

void CloseDialog(Dialog& dialog, DialogBackend& backend) {
    // Cleared first, so an Unload called during Form_Unload no longer reaches the modeless closer.
    dialog.onCloseRequested = nullptr;
    dialog.Form_Unload();
    backend.Destroy(dialog);
    dialog.window = 0;
    // Taken out first: the step may show this dialog again.
    Callback<void()> then = std::exchange(dialog.afterClose, nullptr);
    if (then) then();
}

void RunModal(Dialog& dialog, DialogBackend& backend) {
    if (!OpenDialog(dialog, backend, true)) return;
    if (!dialog.closeRequested) backend.RunUntilClosed(dialog);
    CloseDialog(dialog, backend);
}

}  // namespace nf
