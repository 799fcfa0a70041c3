// Times one drawing of the program's custom-drawn button beside one repaint of a standard push
// button of the same size, caption and font, in a window of this program: the options window's
// Cancel button (its size and caption from the options layout, Tahoma 8.25 as the options
// window's controls, the program's button settings) as a ButtonWindow, and a BUTTON control
// with BS_PUSHBUTTON. scripts/bench.sh runs it under Wine.
//
//   button_bench DRAWS
//
// A custom drawing is MyButton::Redraw(state, true), which draws on the button's memory canvas
// and invalidates the window, then UpdateWindow, whose WM_PAINT copies the canvas to the
// window; the normal look (state 0) and the pressed look (state 2) take turns, so every drawing
// changes the picture. A standard repaint is InvalidateRect then UpdateWindow. Each is timed
// alone with QueryPerformanceCounter, DRAWS times per kind, the kinds taking turns.
//
// Prints "FIGURE KIND MEDIAN_US MIN_US MAX_US" lines:
//   draw custom_normal | custom_pressed | standard   the whole drawing, as above
//   canvas custom_normal | custom_pressed            Redraw alone (the memory canvas)
// then "method button WARM_UP_DRAWS", the untimed drawings of each kind before them, and
// "size button WIDTH HEIGHT", the buttons' size in pixels.
// A drawing that does not reach the window (no WM_PAINT for it), or two looks that come out
// the same, is a failure: the reason goes to stderr and the exit code is 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "mainwindow/options_layout.h"
#include "platform/win32/windows_lean.h"
#include "ui/win32/button_window.h"
#include "ui/win32/gdi_canvas.h"

namespace {

constexpr int kMargin = 10;
constexpr int kWarmUpDraws = 50;

LARGE_INTEGER g_frequency;
int g_customPaints = 0, g_standardPaints = 0;
WNDPROC g_customProc = nullptr, g_standardProc = nullptr;

[[noreturn]] void Fail(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "button_bench: %s\n", what.c_str());
    std::exit(1);
}

double Microseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    return double(to.QuadPart - from.QuadPart) * 1e6 / double(g_frequency.QuadPart);
}

// Each button's own procedure, behind one that counts its paints.
LRESULT CALLBACK CountCustom(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++g_customPaints;
    return CallWindowProcA(g_customProc, window, message, wParam, lParam);
}
LRESULT CALLBACK CountStandard(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++g_standardPaints;
    return CallWindowProcA(g_standardProc, window, message, wParam, lParam);
}

std::vector<nf::Color> Pixels(nf::Canvas& canvas) {
    std::vector<nf::Color> pixels;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) pixels.push_back(canvas.GetPixel({x, y}));
    return pixels;
}

void Print(const char* figure, const char* kind, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    std::printf("%s %s %.2f %.2f %.2f\n", figure, kind, median, samples.front(), samples.back());
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    long draws = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (argc != 2 || end == argv[1] || *end != '\0' || draws < 1 || draws > 10000000) {
        std::fprintf(stderr, "usage: button_bench DRAWS (a whole number of at least 1)\n");
        return 2;
    }
    QueryPerformanceFrequency(&g_frequency);
    HINSTANCE instance = GetModuleHandleA(nullptr);

    nf::OptionPages pages;
    nf::Rect cancel;
    for (const nf::LayoutItem& item : nf::OptionsLayout(pages)) {
        auto* button = std::get_if<nf::Button*>(&item.control);
        if (button && *button == &pages.cmdCancel) cancel = item.rect;
    }
    if (cancel.Width() <= 0 || cancel.Height() <= 0)
        Fail("no Cancel button in the options window's layout");
    const int width = cancel.Width(), height = cancel.Height();
    const nf::Rect customRect{kMargin, kMargin, kMargin + width, kMargin + height};
    const nf::Rect standardRect = customRect.Offset(width + kMargin, 0);
    const std::string& caption = pages.cmdCancel.caption;

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "ButtonBench";
    RegisterClassA(&windowClass);
    // Shown, or the buttons would have nothing to paint to.
    HWND parent =
        CreateWindowExA(WS_EX_TOOLWINDOW, "ButtonBench", "Button bench", WS_POPUP | WS_VISIBLE, 40,
                        40, standardRect.right + kMargin, standardRect.bottom + kMargin, nullptr,
                        nullptr, instance, nullptr);
    if (!parent) Fail("cannot create the window");

    const nf::FontSpec font{"Tahoma", 8.25};
    nf::ButtonWindow custom(parent, 1, customRect, caption, font, false);
    custom.SetVisible(true);
    HWND standard = CreateWindowExA(0, "BUTTON", caption.c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                    standardRect.left, standardRect.top, width, height, parent,
                                    reinterpret_cast<HMENU>(2), instance, nullptr);
    if (!standard) Fail("cannot create the standard button");
    HFONT standardFont = nf::CreateFontFor(font);
    SendMessageA(standard, WM_SETFONT, reinterpret_cast<WPARAM>(standardFont), TRUE);
    g_customProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(custom.window(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountCustom)));
    g_standardProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(standard, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountStandard)));
    // Whatever showing them left to do, done before the clock runs.
    UpdateWindow(parent);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);

    nf::MyButton& button = custom.button();
    button.Redraw(nf::kStateNormal, true);
    std::vector<nf::Color> normal = Pixels(custom.Surface());
    button.Redraw(nf::kStatePressed, true);
    if (Pixels(custom.Surface()) == normal) Fail("the normal and the pressed look are the same");

    std::vector<double> drawTimes[2], canvasTimes[2], standardTimes;
    const int customBefore = g_customPaints, standardBefore = g_standardPaints;
    LARGE_INTEGER t0, t1, t2;
    for (long i = -kWarmUpDraws; i < draws; ++i) {
        for (int look = 0; look < 2; ++look) {
            QueryPerformanceCounter(&t0);
            button.Redraw(look == 0 ? nf::kStateNormal : nf::kStatePressed, true);
            QueryPerformanceCounter(&t1);
            UpdateWindow(custom.window());
            QueryPerformanceCounter(&t2);
            if (i >= 0) {
                canvasTimes[look].push_back(Microseconds(t0, t1));
                drawTimes[look].push_back(Microseconds(t0, t2));
            }
        }
        QueryPerformanceCounter(&t0);
        InvalidateRect(standard, nullptr, TRUE);
        UpdateWindow(standard);
        QueryPerformanceCounter(&t2);
        if (i >= 0) standardTimes.push_back(Microseconds(t0, t2));
    }
    const long total = draws + kWarmUpDraws;
    if (g_customPaints - customBefore != 2 * total)
        Fail(std::to_string(2 * total) + " custom drawings but " +
             std::to_string(g_customPaints - customBefore) + " paints of the button's window");
    if (g_standardPaints - standardBefore != total)
        Fail(std::to_string(total) + " standard repaints but " +
             std::to_string(g_standardPaints - standardBefore) + " paints of the button");

    Print("draw", "custom_normal", drawTimes[0]);
    Print("draw", "custom_pressed", drawTimes[1]);
    Print("draw", "standard", standardTimes);
    Print("canvas", "custom_normal", canvasTimes[0]);
    Print("canvas", "custom_pressed", canvasTimes[1]);
    std::printf("method button %d\n", kWarmUpDraws);
    std::printf("size button %d %d\n", width, height);
    std::fflush(stdout);
    DestroyWindow(standard);
    DeleteObject(standardFont);
    return 0;
}
