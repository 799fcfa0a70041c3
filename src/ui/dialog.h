// A dialog of the program as plain data and handlers: its skin title and size, its controls'
// layout, and what happens when it loads, closes and unloads. Its life cycle is the same on
// Windows and in the host tests' simulation: only the backend that makes its window differs.
#pragma once

#include <string>
#include <vector>

#include "app/callback.h"
#include "platform/platform.h"
#include "ui/layout.h"

namespace nf {

class Dialog {
public:
    virtual ~Dialog() = default;

    virtual std::string Title() const = 0;  // the skin's title text
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual std::vector<LayoutItem> Layout() = 0;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    // The close glyph.
    virtual void picClose_Click() = 0;
    // The window's system close command (Alt+F4, the task list); by default as the glyph.
    virtual void OnSystemClose() { picClose_Click(); }
    // Opened over the program's window that was active instead of in the middle of the screen.
    virtual bool CentredOnOwner() const { return false; }

    // Handlers call this to close the dialog; then, once it is gone, afterClose runs.
    void Unload(Callback<void()> then = {}) {
        closeRequested = true;
        afterClose = std::move(then);
        if (onCloseRequested) onCloseRequested();
    }

    Handle window = 0;  // set by the backend while the dialog is shown
    bool closeRequested = false;
    Callback<void()> afterClose;
    std::string focus;
    // Set while the dialog is shown without a modal loop: its window closes itself once the
    // handler that asked has returned.
    Callback<void()> onCloseRequested;
};

// Posted to a dialog's window after its models changed outside a control's event (a timer's
// tick, a long task between its steps): the controls show the models again.
constexpr std::uint32_t kDialogRefreshMessage = 0x8000 + 2;  // WM_APP + 2

// What makes a dialog's window: Windows, or the simulation of the host tests.
class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // The dialog's window, made but not shown yet; 0 when it could not be made.
    virtual Handle Create(Dialog& dialog, bool modal) = 0;
    // Makes the controls of the loaded dialog's layout and puts the window on the screen.
    virtual void Show(Dialog& dialog, const std::vector<LayoutItem>& layout) = 0;
    // The modal loop: returns once the dialog asked to close (or the program is quitting).
    virtual void RunUntilClosed(Dialog& dialog) = 0;
    // Takes the controls and the window away.
    virtual void Destroy(Dialog& dialog) = 0;
};

// The steps of every dialog, in order: its window is made, the dialog loads, its layout is made
// real and shown. False when no window could be made (nothing ran then).
bool OpenDialog(Dialog& dialog, DialogBackend& backend, bool modal,
                Callback<void()> onCloseRequested = {});
// Then: the dialog unloads, its window goes, and its after-close step runs.
void CloseDialog(Dialog& dialog, DialogBackend& backend);
// Both around the modal loop, which does not run when the dialog closed while it loaded.
void RunModal(Dialog& dialog, DialogBackend& backend);

}  // namespace nf
