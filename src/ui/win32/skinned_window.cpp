#include "ui/win32/skinned_window.h"

namespace nf {

namespace {
constexpr COLORREF kPanelGrey = 0xC0C0C0;
}  // namespace

bool HandleSkinnedWindowMessage(SkinFrame* frame, FormHost* host, HWND window, UINT message,
                                WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (frame) frame->Paint(dc);
        EndPaint(window, &paint);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        result = 1;  // the background is painted whole
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, kPanelGrey);
        COLORREF text = 0;
        if (host && host->TextColorFor(reinterpret_cast<HWND>(lParam), text)) SetTextColor(dc, text);
        result = host ? reinterpret_cast<LRESULT>(host->background()) : 0;
        return true;
    }
    case WM_SETCURSOR:
        if (host && host->IsLink(reinterpret_cast<HWND>(wParam))) {
            SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // the hand
            result = TRUE;
            return true;
        }
        return false;
    case WM_NOTIFY:
        if (host && host->OnNotify(lParam)) {
            result = 0;
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace nf
