#include "ui/win32/resident_window.h"

#include <memory>
#include <string>

#include "mainwindow/main_window_class.h"
#include "mainwindow/options.h"
#include "mainwindow/options_layout.h"
#include "ui/offset_canvas.h"
#include "ui/win32/skinned_window.h"

namespace nf {

namespace {

constexpr int kProgramIcon = 1;

// Everything the hidden main window is made of on Windows.
struct ResidentWindow {
    frmShutDown& form;
    HWND window = nullptr;
    UINT taskbarCreated = 0;  // broadcast when the shell (re)starts
    std::unique_ptr<SkinFrame> frame;
    std::unique_ptr<OffsetCanvas> tabCanvas;
    std::unique_ptr<FormHost> host;

    // The options window's skin and controls are made when it is first shown, so that the
    // resident start stays as quick and small as the tray icon needs.
    void CreateOptionsWindow() {
        frame = std::make_unique<SkinFrame>(window, "Nightfall Options...", kOptionsWidth,
                                            kOptionsHeight);
        tabCanvas = std::make_unique<OffsetCanvas>(frame->canvas(), kTabStripRect);
        form.picTabCanvas = tabCanvas.get();
        form.picTab_Paint();
        host = std::make_unique<FormHost>(window, FontSpec{"Tahoma", 8.25});
        host->pageVisible = [this](int page) { return form.pages.picContainer[page - 1].visible; };
        host->Create(OptionsLayout(form.pages));
        host->SetTextFilter(&form.pages.txtCmdTimeOut,
                            {[](char c) { return KeepTimeOutKey(static_cast<unsigned char>(c)); },
                             TimeOutPaste});
    }

    // After the form handled something: its controls and pictures show the models again.
    void Refresh() {
        if (!host) {
            if (!IsWindowVisible(window)) return;
            CreateOptionsWindow();
        }
        host->Sync(&form.focus);
        // The background is painted under the controls, so they are painted again after it.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
};

bool InRect(const Rect& r, int x, int y) { return r.Contains({x, y}); }

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<ResidentWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    frmShutDown& form = self->form;

    if (self->taskbarCreated != 0 && message == self->taskbarCreated) {
        form.OnTaskbarCreated();
        return 0;
    }
    if (auto result = form.WindowProc(message, wParam, static_cast<std::intptr_t>(lParam))) {
        self->Refresh();
        return static_cast<LRESULT>(*result);
    }
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    LRESULT handled = 0;
    if (HandleSkinnedWindowMessage(self->frame.get(), self->host.get(), window, message, wParam,
                                   lParam, handled))
        return handled;
    switch (message) {
    case WM_COMMAND:
        if (self->host && self->host->OnCommand(wParam, lParam)) {
            self->Refresh();
            return 0;
        }
        // Enter and Escape, from the dialog manager.
        if (LOWORD(wParam) == IDOK) form.pages.cmdOK.Click();
        if (LOWORD(wParam) == IDCANCEL) form.pages.cmdCancel.Click();
        self->Refresh();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press with any button on the tab strip picks a tab.
        if (InRect(kTabStripRect, x, y)) {
            form.picTab_MouseDown({x - kTabStripRect.left, y - kTabStripRect.top});
            self->Refresh();
            return 0;
        }
        if (message == WM_LBUTTONDOWN && self->frame) self->frame->OnMouse(message, x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (self->frame) self->frame->OnMouse(message, x, y);
        return 0;
    case WM_LBUTTONUP:
        if (self->frame && self->frame->OnMouse(message, x, y)) {
            form.picClose_Click();
            self->Refresh();
        }
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MAXIMIZED) ShowWindow(window, SW_RESTORE);  // never maximised
        return 0;
    case WM_ENDSESSION:
        // The session ends: run the close sequence now, the process will not get another chance.
        if (wParam) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        form.Form_Unload();
        self->host.reset();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int RunResidentWindow(HINSTANCE instance, frmShutDown& form) {
    const std::string className(kMainWindowClass);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIcon));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = className.c_str();
    if (!RegisterClassExA(&windowClass)) return 1;

    // A hidden top-level window, not a message-only one: those miss the session broadcasts.
    // It is also the options window, centred when shown and never in the task bar.
    ResidentWindow self{form, nullptr, 0, nullptr, nullptr, nullptr};
    POINT at = CentredOnScreen(kOptionsWidth, kOptionsHeight);
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, className.c_str(),
                                  "Nightfall Options...", WS_POPUP, at.x, at.y,
                                  kOptionsWidth, kOptionsHeight, nullptr, nullptr, instance, &self);
    if (!window) return 1;
    self.window = window;
    self.taskbarCreated = RegisterWindowMessageA("TaskbarCreated");

    HICON trayIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kProgramIcon),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
    HMENU trayMenu = CreatePopupMenu();
    form.Form_Load(reinterpret_cast<Handle>(window), reinterpret_cast<Handle>(trayIcon),
                   reinterpret_cast<Handle>(trayMenu));
    self.Refresh();

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        // Tab, Enter, Escape and access keys while the options are open.
        if (IsWindowVisible(window) && IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DestroyMenu(trayMenu);
    DestroyIcon(trayIcon);
    return 0;
}

}  // namespace nf
