// The yardstick for opening the options window: a resident program with a hidden window that,
// like nightfall.exe, answers the tray callback (message 1025, lParam WM_RBUTTONUP) with a
// TrackPopupMenu of the same shape and opens, on "Options...", a standard modal dialog of the
// options window's size (433 x 285) holding 60 standard controls: check boxes, combo boxes,
// edit boxes, labels and push buttons. Cancel (or OK) closes the dialog; WM_CLOSE ends the
// program.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

constexpr UINT kTrayCallbackMessage = WM_USER + 1;
constexpr int kCmdOptions = 4;
constexpr int kCmdExit = 8;
constexpr int kWidth = 433;
constexpr int kHeight = 285;
constexpr int kComboItems = 13;

// A dialog template in memory: the header, then one item per control, each DWORD-aligned.
class Template {
public:
    Template(const wchar_t* title, DWORD style, short cx, short cy) {
        Dword(style);
        Dword(0);  // extended style
        count_ = words_.size();
        Word(0);  // number of items, filled in as they come
        Word(0);  // x
        Word(0);  // y
        Word(WORD(cx));
        Word(WORD(cy));
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text(title);
        Word(8);  // DS_SETFONT: point size, then the face
        Text(L"Tahoma");
    }

    // classAtom: 0x80 button, 0x81 edit, 0x82 static, 0x85 combo box.
    void Add(WORD classAtom, const wchar_t* text, DWORD style, short x, short y, short cx, short cy,
             WORD id) {
        while (words_.size() % 2) Word(0);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(WORD(x));
        Word(WORD(y));
        Word(WORD(cx));
        Word(WORD(cy));
        Word(id);
        Word(0xFFFF);
        Word(classAtom);
        Text(text);
        Word(0);  // no creation data
        ++words_[count_];
    }

    int Count() const { return words_[count_]; }
    const DLGTEMPLATE* Get() {
        // DialogBoxIndirect wants DWORD alignment of the start.
        aligned_.assign((words_.size() + 1) / 2, 0);
        CopyMemory(aligned_.data(), words_.data(), words_.size() * sizeof(WORD));
        return reinterpret_cast<const DLGTEMPLATE*>(aligned_.data());
    }

private:
    void Word(WORD w) { words_.push_back(w); }
    void Dword(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const wchar_t* text) {
        for (;; ++text) {
            Word(WORD(*text));
            if (!*text) break;
        }
    }
    std::vector<WORD> words_;
    std::vector<DWORD> aligned_;
    std::size_t count_ = 0;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kCombo = 0x85;
constexpr WORD kFirstCombo = 300;
constexpr int kCombos = 6;

// Five columns of controls in dialog units, then a row of buttons: 24 check boxes, 6 labelled
// edit boxes, 6 labelled combo boxes, 12 push buttons (OK and Cancel among them).
Template BuildTemplate() {
    Template t(L"Options", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 288,
               156);
    wchar_t text[32];
    WORD id = 100;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < 12; ++row) {
            std::swprintf(text, 32, L"Option %d", column * 12 + row + 1);
            t.Add(kButton, text, BS_AUTOCHECKBOX | WS_TABSTOP, short(4 + 56 * column),
                  short(4 + 10 * row), 54, 10, id++);
        }
    for (int row = 0; row < 6; ++row) {
        std::swprintf(text, 32, L"Field %d:", row + 1);
        t.Add(kStatic, text, SS_LEFT, 116, short(4 + 22 * row), 54, 8, WORD(-1));
        t.Add(kEdit, L"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 116, short(13 + 22 * row), 54,
              12, id++);
    }
    for (int row = 0; row < kCombos; ++row) {
        std::swprintf(text, 32, L"Choice %d:", row + 1);
        t.Add(kStatic, text, SS_LEFT, 172, short(4 + 22 * row), 54, 8, WORD(-1));
        t.Add(kCombo, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 172, short(13 + 22 * row),
              54, 100, WORD(kFirstCombo + row));
    }
    for (int row = 0; row < 8; ++row) {
        std::swprintf(text, 32, L"Action %d...", row + 1);
        t.Add(kButton, text, BS_PUSHBUTTON | WS_TABSTOP, 228, short(4 + 16 * row), 54, 14, id++);
    }
    t.Add(kButton, L"Defaults", BS_PUSHBUTTON | WS_TABSTOP, 4, 138, 54, 14, id++);
    t.Add(kButton, L"Help", BS_PUSHBUTTON | WS_TABSTOP, 60, 138, 54, 14, id++);
    t.Add(kButton, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 172, 138, 54, 14, IDOK);
    t.Add(kButton, L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 228, 138, 54, 14, IDCANCEL);
    return t;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        // Filled as a program fills its lists on opening; then the options window's size and
        // place, centred on the work area.
        char item[32];
        for (int combo = 0; combo < kCombos; ++combo) {
            for (int i = 0; i < kComboItems; ++i) {
                std::snprintf(item, sizeof item, "Item %d", i + 1);
                SendDlgItemMessageA(dialog, kFirstCombo + combo, CB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(item));
            }
            SendDlgItemMessageA(dialog, kFirstCombo + combo, CB_SETCURSEL, 0, 0);
        }
        CheckDlgButton(dialog, 100, BST_CHECKED);
        CheckDlgButton(dialog, 102, BST_CHECKED);
        RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        SetWindowPos(dialog, nullptr, work.left + (work.right - work.left - kWidth) / 2,
                     work.top + (work.bottom - work.top - kHeight) / 2, kWidth, kHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;  // the focus to the first check box
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

HMENU BuildMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "About...");
    AppendMenuA(menu, MF_STRING, 2, "Feedback...");
    AppendMenuA(menu, MF_STRING, 3, "Web Site...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (const char* caption : {"First Submenu", "Second Submenu"}) {
        HMENU sub = CreatePopupMenu();
        for (int i = 0; i < 8; ++i) AppendMenuA(sub, MF_STRING, UINT_PTR(100 + i), "Entry");
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption);
    }
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kCmdOptions, "Options...");
    AppendMenuA(menu, MF_STRING, 5, "Schedule...");
    AppendMenuA(menu, MF_STRING, 6, "Remote...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kCmdExit, "E&xit");
    return menu;
}

HMENU g_menu;
Template g_template = BuildTemplate();

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrayCallbackMessage && lParam == WM_RBUTTONUP) {
        SetForegroundWindow(window);
        POINT at{};
        GetCursorPos(&at);
        int chosen = int(TrackPopupMenu(g_menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                        at.x, at.y, 0, window, nullptr));
        PostMessageA(window, WM_NULL, 0, 0);
        if (chosen == kCmdOptions)
            DialogBoxIndirectParamA(GetModuleHandleA(nullptr), g_template.Get(), window, DialogProc,
                                    0);
        if (chosen == kCmdExit) DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (g_template.Count() != 60) return 3;  // the figure's label says 60
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "StandardDialogHost";
    RegisterClassA(&windowClass);
    g_menu = BuildMenu();
    CreateWindowExA(WS_EX_TOOLWINDOW, "StandardDialogHost", "Standard", WS_POPUP, 0, 0, 0, 0,
                    nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DestroyMenu(g_menu);
    return 0;
}
