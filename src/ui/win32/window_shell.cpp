/*
 * Ties each window to its ShellWindow object through GWLP_USERDATA. CreateShellWindow passes the
 * object as the creation parameter, and Proc stores it at WM_NCCREATE and forwards every later
 * message to OnMessage. The link is cleared at WM_NCDESTROY, or earlier by DestroyShellWindow.
 * Messages with no object attached go to DefWindowProcA, whether they come before WM_NCCREATE or
 * after the link is cleared.
 */
#include "ui/win32/window_shell.h"

#include "ui/look.h"

namespace nf {

bool RegisterShellClass(HINSTANCE instance, const char* className, UINT style) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    // Registering an existing class again would fail, so a class of that name that is already
    // there counts as success.
    if (GetClassInfoExA(instance, className, &existing)) return true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = ShellWindow::Proc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kProgramIconId));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.lpszClassName = className;
    return RegisterClassExA(&windowClass) != 0;
}

ShellWindow::~ShellWindow() { DestroyShellWindow(); }

HWND ShellWindow::CreateShellWindow(DWORD exStyle, const char* className, const char* title,
                                    DWORD style, int x, int y, int width, int height, HWND parent,
                                    HMENU menuOrId) {
    // A child window takes its parent's module instance; a top-level window takes the program's.
    HINSTANCE instance =
        parent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE))
               : GetModuleHandleA(nullptr);
    return CreateWindowExA(exStyle, className, title, style, x, y, width, height, parent, menuOrId,
                           instance, this);
}

void ShellWindow::DestroyShellWindow() {
    HWND window = window_;
    if (!window) return;
    // The object is detached before DestroyWindow, so the messages sent while the window is
    // destroyed reach DefWindowProcA and not an object being torn down.
    window_ = nullptr;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

LRESULT CALLBACK ShellWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* self = static_cast<ShellWindow*>(create->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        if (self) self->window_ = window;
    }
    auto* self = reinterpret_cast<ShellWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    // The object still handles WM_NCDESTROY itself before it is detached.
    LRESULT result = self->OnMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window is gone: the object must not reach it any more.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}

}  // namespace nf
