#include "ui/win32/resident_window.h"

#include <string>

#include "mainwindow/main_window_class.h"

namespace nf {

namespace {

constexpr int kProgramIcon = 1;
UINT taskbarCreated = 0;  // broadcast when the shell (re)starts

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<frmShutDown*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (form && taskbarCreated != 0 && message == taskbarCreated) {
        form->OnTaskbarCreated();
        return 0;
    }
    if (form) {
        if (auto result = form->WindowProc(message, wParam, static_cast<std::intptr_t>(lParam)))
            return static_cast<LRESULT>(*result);
    }
    switch (message) {
    case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_ENDSESSION:
        // The session ends: run the close sequence now, the process will not get another chance.
        if (wParam) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (form) form->Form_Unload();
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
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, className.c_str(), "Nightfall",
                                  WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, &form);
    if (!window) return 1;
    taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    HICON trayIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(kProgramIcon),
                                                   IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
    HMENU trayMenu = CreatePopupMenu();
    form.Form_Load(reinterpret_cast<Handle>(window), reinterpret_cast<Handle>(trayIcon),
                   reinterpret_cast<Handle>(trayMenu));

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DestroyMenu(trayMenu);
    return 0;
}

}  // namespace nf
