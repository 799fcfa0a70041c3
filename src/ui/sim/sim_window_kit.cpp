/*
 * Simulates the window kit's menus and dialogs. TrackPopupMenu logs the call, keeps what the menu
 * would hold, runs the while-shown hook and returns the next scripted choice. Dialogs pass through
 * RunModal, OpenDialog and CloseDialog with a short-lived Backend, which registers a window of the
 * dialog class and, on destroy, removes the dialog from the window table and from both lists. A
 * non-modal dialog's own close request is only queued; RunPostedMessages carries it out later.
 */
#include "ui/sim/sim_window_kit.h"

#include <algorithm>
#include <string>
#include <utility>

namespace nf::sim {

// A dialog's window in the simulation: a live window of the dialog class; the modal loop is
// the test's script.
class SimWindowKit::Backend : public DialogBackend {
public:
    explicit Backend(SimWindowKit& kit) : kit_(kit) {}
    Handle Create(Dialog&, bool) override {
        Handle window = kit_.os_.NewHandle();
        kit_.os_.windows[window] = "NightfallDialog";
        return window;
    }
    void Show(Dialog&, const std::vector<LayoutItem>&) override {}
    void RunUntilClosed(Dialog& dialog) override {
        if (kit_.modalScript) kit_.modalScript(dialog);
        // When the script did not request a close, the close glyph's handler runs as a user's
        // click would.
        if (!dialog.closeRequested) dialog.picClose_Click();
    }
    void Destroy(Dialog& dialog) override {
        kit_.os_.windows.erase(dialog.window);
        std::erase(kit_.shown, &dialog);
        std::erase(kit_.closing_, &dialog);
    }

private:
    SimWindowKit& kit_;
};

int SimWindowKit::TrackPopupMenu(Handle, const MenuItem& model, int defaultId, Handle) {
    os_.calls.push_back("TrackPopupMenu(default=" + std::to_string(defaultId) + ")");
    lastMenu = model;
    lastEntries = MenuEntries(model, defaultId);
    lastMenuDefault = defaultId;
    ++menusShown;
    if (whileMenuShown) whileMenuShown();
    // With no choice scripted, the menu is dismissed and 0 is returned.
    if (menuChoices.empty()) return 0;
    int chosen = menuChoices.front();
    menuChoices.pop_front();
    return chosen;
}

void SimWindowKit::ShowModal(Dialog& dialog) {
    os_.calls.push_back("ShowModal(" + dialog.Title() + ")");
    Backend backend(*this);
    RunModal(dialog, backend);
}

void SimWindowKit::Show(Dialog& dialog) {
    // Showing an already open dialog is ignored, so it is never listed twice.
    if (IsShown(dialog)) return;
    os_.calls.push_back("Show(" + dialog.Title() + ")");
    shown.push_back(&dialog);
    // If OpenDialog fails, the dialog is taken back off the shown list.
    Backend backend(*this);
    // As a posted message: the dialog closes when the loop comes round, not inside its handler.
    if (!OpenDialog(dialog, backend, false, [this, &dialog] { closing_.push_back(&dialog); }))
        std::erase(shown, &dialog);
}

void SimWindowKit::Close(Dialog& dialog) {
    if (!IsShown(dialog)) return;
    os_.calls.push_back("Close(" + dialog.Title() + ")");
    dialog.closeRequested = true;
    Backend backend(*this);
    CloseDialog(dialog, backend);
}

void SimWindowKit::RunPostedMessages() {
    // The queue is emptied before the closes run, so requests made during them wait for the next
    // call; dialogs no longer shown are skipped.
    std::vector<Dialog*> closing = std::exchange(closing_, {});
    Backend backend(*this);
    for (Dialog* dialog : closing)
        if (IsShown(*dialog)) CloseDialog(*dialog, backend);
}

bool SimWindowKit::IsShown(const Dialog& dialog) const {
    return std::find(shown.begin(), shown.end(), &dialog) != shown.end();
}

bool SimWindowKit::SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) {
    // SetMenuInfo is missing on Windows 95 and NT 4.
    if (os_.version() == WinVersion::Win95 || os_.version() == WinVersion::NT4) return false;
    // On other versions the call is only logged, with the menu handle and colour in hex.
    os_.calls.push_back("SetMenuInfo(" + Hex(menu) + ",background " + Hex(colorRef) + ")");
    return true;
}

}  // namespace nf::sim
