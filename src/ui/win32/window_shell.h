// The one way the program's windows are made on Windows: a class registered once with the
// program's icon and the arrow pointer, and an object that receives the window's messages from
// its very first one (the pointer is set at WM_NCCREATE) until the window is gone.
#pragma once

#include "platform/win32/windows_lean.h"

namespace nf {

// Registers a window class whose windows are ShellWindows; true when it is (or already was)
// registered.
bool RegisterShellClass(HINSTANCE instance, const char* className, UINT style = 0);

class ShellWindow {
public:
    ShellWindow() = default;
    // Destroys the window if it is still there; the object hears none of its last messages.
    virtual ~ShellWindow();
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    HWND window() const { return window_; }

protected:
    // Creates a window of a class registered by RegisterShellClass, with this object as its
    // receiver; null when it could not be made.
    HWND CreateShellWindow(DWORD exStyle, const char* className, const char* title, DWORD style,
                           int x, int y, int width, int height, HWND parent, HMENU menuOrId);
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcA(window_, message, wParam, lParam);
    }
    // Stops the window's messages from reaching this object, then destroys the window.
    void DestroyShellWindow();

private:
    friend bool RegisterShellClass(HINSTANCE, const char*, UINT);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};

// BeginPaint and EndPaint as one object, for WM_PAINT.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDc() { EndPaint(window_, &paint_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace nf
