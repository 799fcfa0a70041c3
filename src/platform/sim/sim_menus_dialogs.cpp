/*
 * Plays popup menus and modal dialogs for tests. A menu records its model and default and answers
 * from menuChoices. A modal dialog runs load, layout, the test's modalScript and unload in that
 * order. The menu background call fails on Windows 95 and NT 4.
 */
#include "platform/sim/sim_platform.h"

namespace nf::sim {

int SimPlatform::TrackPopupMenu(Handle, const MenuItem& model, int defaultId, Handle) {
    calls.push_back("TrackPopupMenu(default=" + std::to_string(defaultId) + ")");
    lastMenu = model;
    lastMenuDefault = defaultId;
    ++menusShown;
    // With no scripted choice left the menu answers 0.
    if (menuChoices.empty()) return 0;
    int chosen = menuChoices.front();
    menuChoices.pop_front();
    return chosen;
}

void SimPlatform::ShowModal(Dialog& dialog) {
    calls.push_back("ShowModal(" + dialog.Title() + ")");
    dialog.window = NewHandle();
    // The dialog counts as a live window only while it is up, so IsWindow holds during the script
    // and fails after.
    windows[dialog.window] = "NightfallDialog";
    dialog.closeRequested = false;
    dialog.Form_Load();
    dialog.Layout();
    if (modalScript) modalScript(dialog);
    // If the script did not close the dialog, the close button's handler runs before Form_Unload.
    if (!dialog.closeRequested) dialog.picClose_Click();
    dialog.Form_Unload();
    windows.erase(dialog.window);
    // afterClose runs once the window is gone.
    if (dialog.afterClose) dialog.afterClose();
}

bool SimPlatform::SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) {
    // SetMenuInfo is missing on Windows 95 and NT 4.
    if (version_ == WinVersion::Win95 || version_ == WinVersion::NT4) return false;
    calls.push_back("SetMenuInfo(" + Hex(menu) + ",background " + Hex(colorRef) + ")");
    return true;
}

}  // namespace nf::sim
