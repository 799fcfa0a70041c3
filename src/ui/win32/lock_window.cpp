/*
 * Gives the lock form a borderless popup window painted in the desktop's colour, with its controls
 * made by a FormHost. Create registers the class, makes the window and marks it for dialog keys;
 * Show then finds the default button, builds the controls and brings the window forward. Close
 * requests from the system are swallowed. Once a skinned message leaves the form's closeRequested
 * set, a private message is posted, and its arrival calls the lock's Finish. RunUntilUnlocked
 * pumps messages, sending Tab and Enter to the dialog manager for marked top-level windows.
 */
#include "ui/win32/lock_window.h"

#include "platform/win32/windows_lean.h"
#include "ui/win32/skinned_window.h"

namespace nf {

namespace {

constexpr char kClassName[] = "NightfallLock";
// Posted rather than handled inline, so that Finish runs only after the current handler has
// returned.
constexpr UINT kCloseMessage = WM_APP + 2;
// Marks a top-level window whose Tab and Enter the message loops hand to the dialog manager.
constexpr char kDialogKeysProp[] = "NightfallDialogKeys";

class LockWindow : public SkinnedWindow, public LockBackend {
public:
    explicit LockWindow(frmLock9x& lock) : lock_(lock) {}
    ~LockWindow() override {
        if (desktop_) DeleteObject(desktop_);
    }

    Handle Create(Dialog& dialog, bool) override {
        if (!RegisterShellClass(GetModuleHandleA(nullptr), kClassName)) return 0;
        focus_ = &dialog.focus;
        // Freed in the destructor. It serves both the window's paint and the labels' background.
        desktop_ = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
        // WS_EX_TOOLWINDOW keeps the window out of the task bar. WS_EX_CONTROLPARENT lets the
        // dialog manager tab into the child controls.
        if (!CreateShellWindow(WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, kClassName, "", WS_POPUP, 0,
                               0, dialog.Width(), dialog.Height(), nullptr, nullptr))
            return 0;
        // Any non-null value works, since the message loop only tests that the property exists.
        SetPropA(window(), kDialogKeysProp, reinterpret_cast<HANDLE>(1));
        return reinterpret_cast<Handle>(window());
    }
    void Show(Dialog& dialog, const std::vector<LayoutItem>& layout) override {
        // If several buttons are marked default, the last one wins.
        for (const LayoutItem& item : layout)
            if (Button* const* button = std::get_if<Button*>(&item.control))
                if ((*button)->isDefault) defaultButton_ = *button;
        form_ = &dialog;
        MakeHost().Create(layout);
        ShowWindow(window(), SW_SHOW);
        SetForegroundWindow(window());
        Refresh();
    }
    void RunUntilClosed(Dialog&) override {}  // never modal
    void Destroy(Dialog&) override {
        RemovePropA(window(), kDialogKeysProp);
        host_.reset();
        DestroyShellWindow();
        form_ = nullptr;
    }
    void BringToFront() override {
        // Makes the window topmost without moving or resizing it.
        SetWindowPos(window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(window());
    }

private:
    void OnEnter() override {
        if (defaultButton_) defaultButton_->Click();
    }
    void OnEscape() override {}
    void OnCloseGlyph() override {}

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_PAINT: {
            PaintDc dc(window());
            // Every paint fills the whole client area, which is why WM_ERASEBKGND can skip
            // erasing.
            RECT all{};
            GetClientRect(window(), &all);
            FillRect(dc.get(), &all, desktop_);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            return reinterpret_cast<LRESULT>(desktop_);
        }
        case WM_CLOSE:
            return 0;  // only the password ends the lock
        case WM_SYSCOMMAND:
            // The low four bits of a system command are used by the system, so they are masked off
            // before comparing.
            if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
            return Default(message, wParam, lParam);
        case WM_ENDSESSION:
            // A zero wParam means the session is not ending after all.
            if (wParam && form_) static_cast<LockForm*>(form_)->EndSession();
            return 0;
        case kCloseMessage:
            lock_.Finish();  // destroys this object: nothing of it is used after
            return 0;
        default:
            break;
        }
        // The right password asks to close: posted, so that the click's handler returns first.
        LRESULT handled = 0;
        if (HandleSkinned(message, wParam, lParam, handled)) {
            // closePosted_ keeps repeated messages from posting a second close.
            if (form_ && form_->closeRequested && !closePosted_) {
                closePosted_ = true;
                PostMessageA(window(), kCloseMessage, 0, 0);
            }
            return handled;
        }
        return Default(message, wParam, lParam);
    }

    frmLock9x& lock_;
    Dialog* form_ = nullptr;
    Button* defaultButton_ = nullptr;
    HBRUSH desktop_ = nullptr;
    bool closePosted_ = false;
};

}  // namespace

std::unique_ptr<LockBackend> MakeLockWindow(frmLock9x& lock) {
    return std::make_unique<LockWindow>(lock);
}

void RunUntilUnlocked(frmLock9x& lock) {
    MSG message{};
    // The loop also ends on WM_QUIT or when GetMessageA fails.
    while (lock.IsShown() && GetMessageA(&message, nullptr, 0, 0) > 0) {
        HWND top = message.hwnd;
        while (top && (GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
        if (top && GetPropA(top, kDialogKeysProp) && IsDialogMessageA(top, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

}  // namespace nf
