// The yardstick for the benchmarks: a window and a message loop, nothing else.
#include <windows.h>

static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Without this, GetMessageA never returns 0, and the process would outlive its destroyed
        // window.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "MinimalWindow";
    RegisterClassA(&windowClass);
    // The window is never shown. It exists only so that a caller can find it by class and send it
    // WM_CLOSE, which DefWindowProcA turns into WM_DESTROY.
    CreateWindowExA(WS_EX_TOOLWINDOW, "MinimalWindow", "Minimal", WS_POPUP, 0, 0, 0, 0, nullptr,
                    nullptr, instance, nullptr);
    // Testing > 0 also ends the loop on GetMessageA's -1 error result.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}
