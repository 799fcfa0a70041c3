// The custom-drawn button made real: a child window that hosts a MyButton, draws it on a GDI
// canvas and feeds it the window's mouse, key and focus messages. A click reaches the parent
// as WM_COMMAND with BN_CLICKED, like a standard button's.
#pragma once

#include <memory>

#include "platform/win32/windows_lean.h"
#include "ui/my_button.h"
#include "ui/win32/gdi_canvas.h"

namespace nf {

class ButtonWindow : public ButtonHost {
public:
    ButtonWindow(HWND parent, int id, const Rect& rect, const std::string& caption,
                 const FontSpec& font, bool isDefault);
    ~ButtonWindow() override;
    ButtonWindow(const ButtonWindow&) = delete;
    ButtonWindow& operator=(const ButtonWindow&) = delete;

    HWND window() const { return window_; }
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
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND parent_;
    HWND window_ = nullptr;
    int id_;
    bool isDefault_;
    std::unique_ptr<GdiCanvas> canvas_;
    MyButton button_;
    HCURSOR cursor_ = nullptr;
};

}  // namespace nf
