/*
 * Hosts a MyButton in a child window. The constructor makes the window, turns the button's click
 * into a WM_COMMAND for the parent and loads the button's properties. From then on OnMessage turns
 * mouse, key, focus, timer and paint messages into calls on the button. The button works back
 * through the ButtonHost methods here: it draws on canvas_, which WM_PAINT copies to the screen,
 * and asks for capture, timers, regions and the parent's pixels. ready_ stays false until the
 * window exists, so messages sent during creation get the default handling.
 */
#include "ui/win32/button_window.h"

#include "platform/win32/scoped_handle.h"

namespace nf {

namespace {

constexpr char kClassName[] = "NightfallButton";
constexpr UINT_PTR kHoverTimer = 1;

// Packs the key-state flags of a mouse message into 1 for left, 2 for right and 4 for middle, the
// same codes OnMessage passes when a single button goes down or up.
int MouseButtons(WPARAM keys) {
    return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) |
           ((keys & MK_MBUTTON) ? 4 : 0);
}

// A negative GetKeyState result means the key is down; Shift, Ctrl and Alt map to 1, 2 and 4.
int ShiftState() {
    return ((GetKeyState(VK_SHIFT) < 0) ? 1 : 0) | ((GetKeyState(VK_CONTROL) < 0) ? 2 : 0) |
           ((GetKeyState(VK_MENU) < 0) ? 4 : 0);
}

// The cast to short keeps coordinates left of or above the window negative while the mouse is
// captured: a low word of 0xFFFB gives -5, not 65531.
int X(LPARAM l) { return static_cast<short>(LOWORD(l)); }
int Y(LPARAM l) { return static_cast<short>(HIWORD(l)); }

// Passes the COLORREF value through unchanged as a Color.
Color FromRef(COLORREF c) { return static_cast<Color>(c); }

}  // namespace

ButtonWindow::ButtonWindow(HWND parent, int id, const Rect& rect, const std::string& caption,
                           const FontSpec& font, bool isDefault)
    : parent_(parent),
      id_(id),
      isDefault_(isDefault),
      canvas_(std::make_unique<GdiCanvas>(rect.Width(), rect.Height())),
      button_(*this) {
    // CS_DBLCLKS makes the second click of a double click arrive as WM_LBUTTONDBLCLK, which
    // OnMessage hands to OnDoubleClick.
    RegisterShellClass(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)),
                       kClassName, CS_DBLCLKS);
    CreateShellWindow(0, kClassName, caption.c_str(), WS_CHILD | WS_TABSTOP, rect.left, rect.top,
                      rect.Width(), rect.Height(), parent,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
    // Set only after the window exists; until then OnMessage passes every message to Default.
    ready_ = true;
    // Mirrors a standard button's notification, with the control id and this window as sender, so
    // the parent's WM_COMMAND handling treats both kinds of button alike.
    button_.onClick = [this] {
        SendMessageA(parent_, WM_COMMAND, MAKEWPARAM(id_, BN_CLICKED),
                     reinterpret_cast<LPARAM>(window()));
    };
    button_.LoadProperties(ProgramButtonProperties(caption, font));
    // Gives the button the size it was created with, as WM_SIZE does for later sizes.
    button_.OnResize(rect.Width(), rect.Height());
}

ButtonWindow::~ButtonWindow() { DestroyShellWindow(); }

void ButtonWindow::SetCaption(const std::string& caption) {
    SetWindowTextA(window(), caption.c_str());  // the dialog manager finds the access key here
    button_.SetCaption(caption);
}

void ButtonWindow::SetEnabled(bool enabled) { button_.SetEnabled(enabled); }

void ButtonWindow::SetVisible(bool visible) {
    if (visible) {
        ShowWindow(window(), SW_SHOWNA);
        button_.Show();
    } else {
        button_.Hide();
        ShowWindow(window(), SW_HIDE);
    }
}

Color ButtonWindow::SysColor(int index) { return FromRef(GetSysColor(index)); }

// Read from a DC taken for the parent at the time of the call.
Color ButtonWindow::ParentBackColor() {
    ScopedWindowDc dc(parent_);
    return FromRef(GetBkColor(dc.get()));
}

Color ButtonWindow::ParentTextColor() {
    ScopedWindowDc dc(parent_);
    return FromRef(GetTextColor(dc.get()));
}

Picture ButtonWindow::CaptureBackground(int width, int height) {
    // The parent's pixels at the button's place, the button itself hidden meanwhile.
    RECT r;
    GetWindowRect(window(), &r);
    // Converts the screen rectangle into the parent's client coordinates, the origin the BitBlt
    // below reads from.
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
    bool visible = IsWindowVisible(window()) != 0;
    if (visible) ShowWindow(window(), SW_HIDE);
    // Repaints the uncovered area now, so the copy holds the parent's pixels rather than the
    // button's.
    UpdateWindow(parent_);
    GdiCanvas copy(width, height);
    {
        ScopedWindowDc parentDc(parent_);
        BitBlt(copy.dc(), 0, 0, width, height, parentDc.get(), r.left, r.top, SRCCOPY);
    }
    // The window is shown again only if it was visible before the capture.
    if (visible) ShowWindow(window(), SW_SHOWNA);
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Set(x, y, copy.GetPixel({x, y}));
    return picture;
}

// A 3 ms interval; on each WM_TIMER, OnMessage checks whether the pointer is still over the
// window.
void ButtonWindow::StartHoverTimer() { SetTimer(window(), kHoverTimer, 3, nullptr); }
void ButtonWindow::StopHoverTimer() { KillTimer(window(), kHoverTimer); }
void ButtonWindow::CaptureMouse() { SetCapture(window()); }
void ButtonWindow::ReleaseMouse() {
    // Releases the capture only when this window holds it, leaving any other window's capture
    // alone.
    if (GetCapture() == window()) ReleaseCapture();
}

void ButtonWindow::MoveFocus(bool forward) {
    // The last argument asks for the previous control, so it is TRUE when moving backwards.
    HWND next = GetNextDlgTabItem(parent_, window(), forward ? FALSE : TRUE);
    if (next) SetFocus(next);
}

void ButtonWindow::ApplyRegion(const Region& region) {
    const Rect& b = region.bounds;
    // The ellipse reaches one pixel past the right and bottom of the bounds; the rectangle does
    // not.
    ScopedGdi<HRGN> shape(region.ellipse
                              ? CreateEllipticRgn(b.left, b.top, b.right + 1, b.bottom + 1)
                              : CreateRectRgn(b.left, b.top, b.right, b.bottom));
    for (const Point& p : region.removed) {
        ScopedGdi<HRGN> pixel(CreateRectRgn(p.x, p.y, p.x + 1, p.y + 1));
        CombineRgn(shape.get(), shape.get(), pixel.get(), RGN_DIFF);
    }
    // The window owns the region once it took it.
    if (SetWindowRgn(window(), shape.get(), TRUE)) shape.Release();
}

void ButtonWindow::EnableWindow(bool enabled) { ::EnableWindow(window(), enabled); }

void ButtonWindow::SetPointer(int pointer, int) {
    // The second argument is not used. Any pointer other than kPointerCustom gets the standard
    // cursor, and the choice takes effect through WM_SETCURSOR.
    cursor_ = pointer == kPointerCustom ? LoadCursorA(nullptr, MAKEINTRESOURCEA(32649))  // hand
                                        : LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
}

// No erase is asked for, because every paint copies the whole canvas.
void ButtonWindow::Invalidate() { InvalidateRect(window(), nullptr, FALSE); }
void ButtonWindow::UpdateNow() { UpdateWindow(window()); }

LRESULT ButtonWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!ready_) return Default(message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PaintDc dc(window());
        canvas_->CopyTo(dc.get());
        return 0;
    }
    // The canvas covers the whole client area, so painting the background first is skipped.
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE: {
        int w = LOWORD(lParam), h = HIWORD(lParam);
        // A new canvas is made only when the size really changes; the button is told the size
        // either way.
        if (w != canvas_->Width() || h != canvas_->Height())
            canvas_ = std::make_unique<GdiCanvas>(w, h);
        button_.OnResize(w, h);
        return 0;
    }
    case WM_SHOWWINDOW:
        // Handled here and then passed on to Default, so the window's own show handling still
        // runs.
        if (wParam)
            button_.Show();
        else
            button_.Hide();
        break;
    case WM_MOUSEMOVE:
        button_.OnMouseMove(MouseButtons(wParam), ShiftState(), X(lParam), Y(lParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Only the left button takes the focus.
        if (message == WM_LBUTTONDOWN) SetFocus(window());
        button_.OnMouseDown(message == WM_LBUTTONDOWN   ? 1
                            : message == WM_RBUTTONDOWN ? 2
                                                        : 4,
                            ShiftState(), X(lParam), Y(lParam));
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        button_.OnMouseUp(message == WM_LBUTTONUP   ? 1
                          : message == WM_RBUTTONUP ? 2
                                                    : 4,
                          ShiftState(), X(lParam), Y(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        button_.OnDoubleClick(1, ShiftState(), X(lParam), Y(lParam));
        return 0;
    case WM_TIMER: {
        // Other timer ids go to the default handling.
        if (wParam != kHoverTimer) break;
        POINT at;
        GetCursorPos(&at);
        // True while the window directly under the pointer is this one.
        button_.OnHoverTick(WindowFromPoint(at) == window());
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {  // Enter presses the focused button, as in any dialog
            button_.OnAccessKey();
            return 0;
        }
        button_.OnKeyDown(int(wParam), ShiftState());
        return 0;
    case WM_KEYUP:
        button_.OnKeyUp(int(wParam), ShiftState());
        return 0;
    case WM_CHAR:
        button_.OnKeyPress(static_cast<char>(wParam));
        return 0;
    case WM_SETFOCUS:
        button_.OnFocus(true);
        return 0;
    case WM_KILLFOCUS:
        button_.OnFocus(false);
        return 0;
    case WM_GETDLGCODE: {
        // A push button to the dialog manager (access keys reach BM_CLICK); arrows are ours,
        // and so is Enter while the button has the focus.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        // DLGC_WANTMESSAGE is added only for an Enter key-down. IsDialogMessageA then passes that
        // Enter to this window, where WM_KEYDOWN presses the button, instead of treating it as a
        // press of the dialog's default button.
        LRESULT code = DLGC_BUTTON | DLGC_WANTARROWS |
                       (isDefault_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    // The dialog manager sends this when the button's access key is typed.
    case BM_CLICK:
        button_.OnAccessKey();
        return 0;
    case WM_SYSCOLORCHANGE:
        button_.OnAmbientChanged();
        return 0;
    case WM_SETCURSOR:
        // With no pointer chosen, the default handling decides the cursor.
        if (cursor_) {
            SetCursor(cursor_);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return Default(message, wParam, lParam);
}

}  // namespace nf
