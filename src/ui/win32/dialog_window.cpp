/*
 * Makes a Dialog real as a top-level skinned window. Create picks the owner and position and makes
 * the window; Show builds the controls through the host and shows it; RunUntilClosed pumps
 * messages for a modal dialog; Destroy re-enables the owner and tears everything down. Dialogs
 * without a loop of their own close through kCloseMessage in OnMessage.
 */
#include "ui/win32/dialog_window.h"

#include <variant>

namespace nf {

namespace {
constexpr char kClassName[] = "NightfallDialog";
}  // namespace

Handle DialogWindow::Create(Dialog& dialog, bool modal) {
    modal_ = modal;
    if (!RegisterShellClass(GetModuleHandleA(nullptr), kClassName)) return 0;
    // Owned by the program's window that was active, if any.
    owner_ = GetActiveWindow();
    DWORD ownerProcess = 0;
    if (owner_) GetWindowThreadProcessId(owner_, &ownerProcess);
    // A window of another process is never used as owner, so it is neither disabled nor centred
    // on.
    if (ownerProcess != GetCurrentProcessId()) owner_ = nullptr;

    POINT at = CentredOnScreen(dialog.Width(), dialog.Height());
    RECT ownerRect{};
    // Otherwise the dialog stays centred on the screen.
    if (owner_ && dialog.CentredOnOwner() && GetWindowRect(owner_, &ownerRect)) {
        at.x = (ownerRect.left + ownerRect.right - dialog.Width()) / 2;
        at.y = (ownerRect.top + ownerRect.bottom - dialog.Height()) / 2;
    }
    if (!CreateShellWindow(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kClassName,
                           dialog.Title().c_str(), WS_POPUP, at.x, at.y, dialog.Width(),
                           dialog.Height(), owner_, nullptr))
        return 0;
    MakeFrame(dialog.Title(), dialog.Width(), dialog.Height());
    return reinterpret_cast<Handle>(window());
}

void DialogWindow::Show(Dialog&, const std::vector<LayoutItem>& layout) {
    for (const LayoutItem& item : layout) {
        if (const auto* panel = std::get_if<Panel>(&item.control))
            frame_->canvas().Fill(item.rect, panel->color);
        // If more than one button is marked default, Enter uses the last one in the layout.
        if (Button* const* button = std::get_if<Button*>(&item.control))
            if ((*button)->isDefault) defaultButton_ = *button;
    }
    MakeHost().Create(layout);
    // Disabling the owner keeps input away from it until Destroy enables it again.
    if (modal_ && owner_) EnableWindow(owner_, FALSE);
    ShowWindow(window(), SW_SHOW);
    SetForegroundWindow(window());
    Refresh();
}

void DialogWindow::RunUntilClosed(Dialog& dialog) {
    MSG message{};  // read after the loop, which may not run once
    // GetMessageA returns 0 for WM_QUIT and -1 on error; either ends the loop, as does a close
    // request.
    while (!dialog.closeRequested && GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab, arrows, Enter and access keys are handled here and not dispatched.
        if (IsDialogMessageA(window(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The program is quitting: the loop that waits for it must see it too.
    if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
}

void DialogWindow::Destroy(Dialog&) {
    // The owner is enabled again before this window goes, undoing what Show did.
    if (modal_ && owner_) EnableWindow(owner_, TRUE);
    // The controls go before the window that is their parent.
    host_.reset();
    DestroyShellWindow();
    closed_ = true;
}

void DialogWindow::OnEnter() {
    if (defaultButton_) defaultButton_->Click();
}

LRESULT DialogWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!frame_) return Default(message, wParam, lParam);  // still being made
    if (message == kCloseMessage) {
        // Nothing of this object is used once the dialog has closed: its after-close step may
        // show other dialogs.
        if (!closed_ && dialog_.closeRequested) CloseDialog(dialog_, *this);
        return 0;
    }
    LRESULT handled = 0;
    // The skin's own handling comes first; any message it takes is answered with its result.
    if (HandleSkinned(message, wParam, lParam, handled)) return handled;
    if (message == WM_CLOSE) {
        // The dialog's model decides what closing means, and the refresh shows whatever it
        // changed.
        dialog_.OnSystemClose();
        Refresh();
        return 0;
    }
    if (message == kDialogRefreshMessage) {
        Refresh();
        return 0;
    }
    return Default(message, wParam, lParam);
}

void RunModalDialog(Dialog& dialog) {
    DialogWindow window(dialog);
    RunModal(dialog, window);
}

}  // namespace nf
