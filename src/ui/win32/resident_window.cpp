#include "ui/win32/resident_window.h"

#include <memory>
#include <string>

#include "mainwindow/main_window_class.h"
#include "mainwindow/options.h"
#include "mainwindow/options_layout.h"
#include "platform/win32/scoped_handle.h"
#include "ui/look.h"
#include "ui/offset_canvas.h"
#include "ui/win32/skinned_window.h"

namespace nf {

namespace {

// The hidden main window on Windows. It is also the options window, whose skin and controls
// are made when it is first shown, so that the resident start stays as quick and small as the
// tray icon needs.
class ResidentWindow : public SkinnedWindow {
public:
    explicit ResidentWindow(frmShutDown& form) : form_(form) { focus_ = &form.focus; }

    bool Create(const char* className) {
        // A hidden top-level window, not a message-only one: those miss the session broadcasts.
        // Centred when shown, never in the task bar.
        POINT at = CentredOnScreen(kOptionsWidth, kOptionsHeight);
        if (!CreateShellWindow(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, className,
                               "Nightfall Options...", WS_POPUP, at.x, at.y, kOptionsWidth,
                               kOptionsHeight, nullptr, nullptr))
            return false;
        taskbarCreated_ = RegisterWindowMessageA("TaskbarCreated");
        return true;
    }

    void Refresh() override {
        if (!host_) {
            if (!IsWindowVisible(window())) return;
            CreateOptionsWindow();
        }
        SkinnedWindow::Refresh();
    }

private:
    void CreateOptionsWindow() {
        MakeFrame("Nightfall Options...", kOptionsWidth, kOptionsHeight);
        tabCanvas_ = std::make_unique<OffsetCanvas>(frame_->canvas(), kTabStripRect);
        form_.picTabCanvas = tabCanvas_.get();
        form_.picTab_Paint();
        FormHost& host = MakeHost();
        host.pageVisible = [this](int page) { return form_.pages.picContainer[page - 1].visible; };
        host.Create(OptionsLayout(form_.pages));
        host.SetTextFilter(
            &form_.pages.txtCmdTimeOut,
            {[](char c) { return KeepTimeOutKey(static_cast<unsigned char>(c)); }, TimeOutPaste});
    }

    void OnEnter() override { form_.pages.cmdOK.Click(); }
    void OnEscape() override { form_.pages.cmdCancel.Click(); }
    void OnCloseGlyph() override { form_.picClose_Click(); }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (taskbarCreated_ != 0 && message == taskbarCreated_) {
            form_.OnTaskbarCreated();
            return 0;
        }
        if (auto result = form_.WindowProc(message, wParam, static_cast<std::intptr_t>(lParam))) {
            Refresh();
            return static_cast<LRESULT>(*result);
        }
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        const bool press =
            message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        // A press with any button on the tab strip picks a tab.
        if (press && kTabStripRect.Contains({x, y})) {
            form_.picTab_MouseDown({x - kTabStripRect.left, y - kTabStripRect.top});
            Refresh();
            return 0;
        }
        LRESULT handled = 0;
        if (HandleSkinned(message, wParam, lParam, handled)) return handled;
        switch (message) {
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MAXIMIZED) ShowWindow(window(), SW_RESTORE);  // never maximised
            return 0;
        case WM_ENDSESSION:
            // The session ends: run the close sequence now, then end the process, whatever loop
            // is running (the tray menu's, a dialog's): it will not get another chance.
            if (wParam) {
                DestroyWindow(window());
                ExitProcess(0);
            }
            return 0;
        case WM_DESTROY:
            form_.Form_Unload();
            host_.reset();
            PostQuitMessage(0);
            return 0;
        default:
            return Default(message, wParam, lParam);
        }
    }

    frmShutDown& form_;
    UINT taskbarCreated_ = 0;  // broadcast when the shell (re)starts
    std::unique_ptr<OffsetCanvas> tabCanvas_;
};

}  // namespace

int RunResidentWindow(HINSTANCE instance, frmShutDown& form, Win32WindowKit& kit) {
    const std::string className(kMainWindowClass);
    if (!RegisterShellClass(instance, className.c_str())) return 1;
    ResidentWindow self(form);
    if (!self.Create(className.c_str())) return 1;
    HWND window = self.window();

    ScopedIcon trayIcon(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kProgramIconId),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0)));
    ScopedIcon timedIcon(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(NF_TIMED_ICON),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0)));
    form.timedIcon = reinterpret_cast<Handle>(timedIcon.get());
    ScopedMenu trayMenu(CreatePopupMenu());
    form.Form_Load(reinterpret_cast<Handle>(window), reinterpret_cast<Handle>(trayIcon.get()),
                   reinterpret_cast<Handle>(trayMenu.get()));
    self.Refresh();

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (kit.PreTranslate(message)) continue;
        // Tab, Enter, Escape and access keys while the options are open.
        if (IsWindowVisible(window) && IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

}  // namespace nf
