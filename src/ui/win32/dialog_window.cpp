#include "ui/win32/dialog_window.h"

#include <memory>

#include "platform/win32/windows_lean.h"
#include "ui/win32/skinned_window.h"

namespace nf {

namespace {

constexpr char kClassName[] = "NightfallDialog";

struct DialogWindow {
    Dialog& dialog;
    HWND window = nullptr;
    std::unique_ptr<SkinFrame> frame;
    std::unique_ptr<FormHost> host;
    Button* defaultButton = nullptr;

    void Refresh() {
        host->Sync(&dialog.focus);
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
};

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self || !self->frame) return DefWindowProcA(window, message, wParam, lParam);
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    LRESULT handled = 0;
    if (HandleSkinnedWindowMessage(self->frame.get(), self->host.get(), window, message, wParam,
                                   lParam, handled))
        return handled;
    switch (message) {
    case WM_COMMAND:
        if (self->host && self->host->OnCommand(wParam, lParam)) {
        } else if (LOWORD(wParam) == IDOK && self->defaultButton) {
            self->defaultButton->Click();  // Enter
        } else if (LOWORD(wParam) == IDCANCEL) {
            self->dialog.picClose_Click();  // Escape
        }
        self->Refresh();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
        self->frame->OnMouse(message, x, y);
        return 0;
    case WM_LBUTTONUP:
        if (self->frame->OnMouse(message, x, y)) {
            self->dialog.picClose_Click();
            self->Refresh();
        }
        return 0;
    case WM_CLOSE:
        self->dialog.picClose_Click();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RunModalDialog(Dialog& dialog) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DialogProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        windowClass.lpszClassName = kClassName;
        RegisterClassExA(&windowClass);
    }
    // Modal: the program's window that was active stays disabled while the dialog is open.
    HWND owner = GetActiveWindow();
    DWORD ownerProcess = 0;
    if (owner) GetWindowThreadProcessId(owner, &ownerProcess);
    if (ownerProcess != GetCurrentProcessId()) owner = nullptr;

    DialogWindow self{dialog, nullptr, nullptr, nullptr, nullptr};
    POINT at = CentredOnScreen(dialog.Width(), dialog.Height());
    self.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kClassName,
                                  dialog.Title().c_str(), WS_POPUP, at.x, at.y, dialog.Width(),
                                  dialog.Height(), owner, nullptr, instance, &self);
    if (!self.window) return;
    dialog.window = reinterpret_cast<Handle>(self.window);
    dialog.closeRequested = false;
    self.frame = std::make_unique<SkinFrame>(self.window, dialog.Title(), dialog.Width(),
                                             dialog.Height());
    dialog.Form_Load();

    std::vector<LayoutItem> layout = dialog.Layout();
    for (const LayoutItem& item : layout) {
        if (const auto* panel = std::get_if<Panel>(&item.control))
            self.frame->canvas().Fill(item.rect, panel->color);
        if (Button* const* button = std::get_if<Button*>(&item.control))
            if ((*button)->isDefault) self.defaultButton = *button;
    }
    self.host = std::make_unique<FormHost>(self.window, FontSpec{"Tahoma", 8.25});
    self.host->Create(layout);
    if (owner) EnableWindow(owner, FALSE);
    ShowWindow(self.window, SW_SHOW);
    SetForegroundWindow(self.window);
    self.Refresh();

    MSG message;
    while (!dialog.closeRequested && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(self.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));

    dialog.Form_Unload();
    if (owner) EnableWindow(owner, TRUE);
    self.host.reset();
    SetWindowLongPtrA(self.window, GWLP_USERDATA, 0);
    DestroyWindow(self.window);
    dialog.window = 0;
    if (dialog.afterClose) dialog.afterClose();
}

}  // namespace nf
