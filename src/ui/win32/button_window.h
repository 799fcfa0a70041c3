// The custom-drawn button made real: a child window that hosts a MyButton, draws it on a GDI
// canvas and feeds it the window's mouse, key and focus messages. A click reaches the parent
// as WM_COMMAND with BN_CLICKED, like a standard button's.
#pragma once

#include <memory>

#include "platform/win32/windows_lean.h"
#include "ui/my_button.h"
#include "ui/win32/gdi_canvas.h"
#include "ui/win32/window_shell.h"

namespace nf {

class ButtonWindow : public ShellWindow, public ButtonHost {
public:
    ButtonWindow(HWND parent, int id, const Rect& rect, const std::string& caption,
                 const FontSpec& font, bool isDefault);
    ~ButtonWindow() override;
    ButtonWindow(const ButtonWindow&) = delete;
    ButtonWindow& operator=(const ButtonWindow&) = delete;

    using ShellWindow::window;
    MyButton& button() { return button_; }
    void SetCaption(const std::string& caption);
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);

    // ButtonHost
    Canvas& Surface() override { return *canvas_; }
    Color SysColor(int index) override;
    Color ParentBackColor() override;
    Color ParentTextColor() override;
    bool IsDefaultButton() override { return isDefault_; }
    Color NearestColor(Color color) override { return color; }
    Picture CaptureBackground(int width, int height) override;
    void StartHoverTimer() override;
    void StopHoverTimer() override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void MoveFocus(bool forward) override;
    void ApplyRegion(const Region& region) override;
    void EnableWindow(bool enabled) override;
    void SetPointer(int pointer, int cursorResource) override;
    void Invalidate() override;
    void UpdateNow() override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND parent_;
    bool ready_ = false;  // made: until then the window answers as a plain one
    int id_;
    bool isDefault_;
    std::unique_ptr<GdiCanvas> canvas_;
    MyButton button_;
    HCURSOR cursor_ = nullptr;
};

}  // namespace nf
