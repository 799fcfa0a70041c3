// Watches and drives the installer, the uninstaller and the installed program from inside the
// same Wine prefix, for tests/install/run.sh. Each command prints what it saw and exits 0 when the
// expected state was reached, non-zero otherwise (with the reason on stderr).
//
//   wait-class CLASS [MS]          wait for a top-level window of CLASS (shown or not); print it
//   wait-gone CLASS [MS]           wait until no top-level window of CLASS exists
//   close CLASS [MS]               post WM_CLOSE to the window of CLASS and wait until it is gone
//   stubborn CLASS MS              keep a hidden window of CLASS that ignores WM_CLOSE for MS
//   processes EXE                  print the number of processes of that file name
//   run-all MS COMMAND-LINE        start COMMAND-LINE, wait for it and then for the processes it
//                                  started (an uninstaller works from a copy of itself); print
//                                  the first non-zero exit code among them, or 0
//   wait-text TITLE TEXT [MS]      wait until the shown window titled TITLE has a shown control
//                                  whose text is TEXT
//   click TITLE ID                 press button ID of the window titled TITLE
//   checked TITLE TEXT             print the state of the check box TEXT: 0, 1, or "hidden"
//   rect TITLE                     print the window's "X Y WIDTH HEIGHT"
//   texts TITLE                    print the text of every shown control, one a line
//   windows                        print "HANDLE SHOWN CLASS|TITLE" of every top-level window
//   reg KEY NAME                   print HKLM\KEY NAME: the text, the number in decimal, or
//   "absent" wait-reg KEY NAME VALUE [MS]   wait until "reg KEY NAME" prints VALUE key KEY print
//   "present" or "absent" for HKLM\KEY set-text KEY NAME TEXT         store a text under HKLM\KEY
//   set-number KEY NAME NUMBER     store a 32-bit number under HKLM\KEY
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDefaultWait = 10000;
constexpr DWORD kPoll = 20;

int Fail(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

DWORD WaitArg(int argc, char** argv, int index) {
    return argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10)) : kDefaultWait;
}

// Polls until the check holds or the time is up.
template <class Check>
bool WaitFor(DWORD ms, Check check) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (check()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(kPoll);
    }
}

std::string TextOf(HWND window) {
    char text[1024] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    return text;
}

struct TitleSearch {
    const std::string* title;
    HWND found;
};

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

BOOL CALLBACK MatchTitle(HWND window, LPARAM search) {
    auto* s = reinterpret_cast<TitleSearch*>(search);
    if (!IsWindowVisible(window) || TrimRight(TextOf(window)) != *s->title) return TRUE;
    s->found = window;
    return FALSE;
}

// The installer's title gains a trailing blank after its first page: blanks at the end do not
// count.
HWND ShownWindowTitled(const std::string& title) {
    TitleSearch search{&title, nullptr};
    EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK AddControl(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Every control of the window, at any depth (the installer's pages are dialogs inside it).
std::vector<HWND> Controls(HWND top) {
    std::vector<HWND> all;
    EnumChildWindows(top, AddControl, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> ShownControls(HWND top) {
    std::vector<HWND> shown;
    for (HWND child : Controls(top))
        if (IsWindowVisible(child)) shown.push_back(child);
    return shown;
}

HWND ControlWithText(HWND top, const std::string& text) {
    for (HWND child : ShownControls(top))
        if (TextOf(child) == text) return child;
    return nullptr;
}

int ProcessCount(const char* exe) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, exe) == 0) ++count;
    CloseHandle(snapshot);
    return count;
}

std::vector<DWORD> ChildrenOf(DWORD parent) {
    std::vector<DWORD> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return children;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && entry.th32ProcessID != parent)
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

// Waits for the process and, after it, for every process it started (and theirs). The exit code
// is the first non-zero one of them: an uninstaller's copy reports what the uninstall did.
bool WaitTree(HANDLE process, DWORD pid, DWORD until, DWORD& code) {
    auto left = [until] {
        const DWORD now = GetTickCount();
        return static_cast<LONG>(until - now) > 0 ? until - now : 0;
    };
    if (WaitForSingleObject(process, left()) != WAIT_OBJECT_0) return false;
    DWORD own = 0;
    GetExitCodeProcess(process, &own);
    if (code == 0) code = own;
    for (DWORD child : ChildrenOf(pid)) {
        HANDLE handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, child);
        if (!handle) continue;  // already gone
        const bool done = WaitTree(handle, child, until, code);
        CloseHandle(handle);
        if (!done) return false;
    }
    return true;
}

int CmdRunAll(int argc, char** argv) {
    if (argc < 4) return Fail("run-all MS COMMAND-LINE");
    const DWORD ms = WaitArg(argc, argv, 2);
    std::string commandLine = argv[3];
    for (int i = 4; i < argc; ++i) commandLine += std::string(" ") + argv[i];
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return Fail("cannot start " + commandLine + ": error " + std::to_string(GetLastError()));
    CloseHandle(info.hThread);
    DWORD code = 0;
    const bool done = WaitTree(info.hProcess, info.dwProcessId, GetTickCount() + ms, code);
    CloseHandle(info.hProcess);
    if (!done) return Fail("still running after " + std::to_string(ms) + " ms: " + commandLine);
    std::printf("%lu\n", static_cast<unsigned long>(code));
    return 0;
}

std::string ReadValue(const std::string& key, const std::string& name) {
    HKEY handle;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return "absent";
    DWORD type = 0, size = 0;
    std::string result = "absent";
    if (RegQueryValueExA(handle, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::vector<BYTE> data(size + 1, 0);
        RegQueryValueExA(handle, name.c_str(), nullptr, &type, data.data(), &size);
        if (type == REG_DWORD && size == 4) {
            DWORD number;
            std::memcpy(&number, data.data(), 4);
            result = std::to_string(number);
        } else if (type == REG_SZ || type == REG_EXPAND_SZ) {
            result = reinterpret_cast<const char*>(data.data());
        } else {
            result = "type " + std::to_string(type);
        }
    }
    RegCloseKey(handle);
    return result;
}

int SetValue(const std::string& key, const std::string& name, DWORD type, const BYTE* data,
             DWORD size) {
    HKEY handle;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return Fail("cannot open " + key);
    const LONG result = RegSetValueExA(handle, name.c_str(), 0, type, data, size);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS ? 0 : Fail("cannot write " + name);
}

LRESULT CALLBACK IgnoreClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window that looks like a resident program that will not close.
int CmdStubborn(int argc, char** argv) {
    if (argc < 4) return Fail("stubborn CLASS MS");
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IgnoreClose;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = argv[2];
    if (!RegisterClassA(&windowClass)) return Fail("cannot register the class");
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, argv[2], "stubborn", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return Fail("cannot make the window");
    std::printf("held\n");
    std::fflush(stdout);
    SetTimer(window, 1, WaitArg(argc, argv, 3), nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) break;
        DispatchMessageA(&message);
    }
    DestroyWindow(window);
    return 0;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    std::printf("%p %d %s|%s\n", static_cast<void*>(window), IsWindowVisible(window) ? 1 : 0,
                className, TextOf(window).c_str());
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("no command");
    const std::string command = argv[1];
    if (command == "wait-class" && argc >= 3) {
        HWND window = nullptr;
        if (!WaitFor(WaitArg(argc, argv, 3),
                     [&] { return (window = FindWindowA(argv[2], nullptr)); }))
            return Fail(std::string("no window of class ") + argv[2]);
        std::printf("%p\n", static_cast<void*>(window));
        return 0;
    }
    if (command == "wait-gone" && argc >= 3) {
        if (!WaitFor(WaitArg(argc, argv, 3), [&] { return !FindWindowA(argv[2], nullptr); }))
            return Fail(std::string("a window of class ") + argv[2] + " stays");
        return 0;
    }
    if (command == "close" && argc >= 3) {
        HWND window = FindWindowA(argv[2], nullptr);
        if (!window) return Fail(std::string("no window of class ") + argv[2]);
        PostMessageA(window, WM_CLOSE, 0, 0);
        if (!WaitFor(WaitArg(argc, argv, 3), [&] { return !IsWindow(window); }))
            return Fail(std::string("the window of class ") + argv[2] + " stays");
        return 0;
    }
    if (command == "processes" && argc >= 3) {
        std::printf("%d\n", ProcessCount(argv[2]));
        return 0;
    }
    if (command == "run-all") return CmdRunAll(argc, argv);
    if (command == "stubborn") return CmdStubborn(argc, argv);
    if (command == "wait-text" && argc >= 4) {
        if (!WaitFor(WaitArg(argc, argv, 4), [&] {
                HWND top = ShownWindowTitled(argv[2]);
                return top && ControlWithText(top, argv[3]);
            }))
            return Fail(std::string("no text \"") + argv[3] + "\" in \"" + argv[2] + "\"");
        return 0;
    }
    if (command == "click" && argc >= 4) {
        HWND top = ShownWindowTitled(argv[2]);
        if (!top) return Fail(std::string("no window ") + argv[2]);
        HWND button = GetDlgItem(top, std::atoi(argv[3]));
        if (!button || !IsWindowEnabled(button))
            return Fail("no enabled button " + std::string(argv[3]));
        // Posted: the installer runs some pages in a loop of their own inside the click.
        PostMessageA(top, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return 0;
    }
    if (command == "checked" && argc >= 4) {
        HWND top = ShownWindowTitled(argv[2]);
        if (!top) return Fail(std::string("no window ") + argv[2]);
        HWND box = nullptr;
        for (HWND child : Controls(top))
            if (!box && TextOf(child) == argv[3]) box = child;
        if (!box) return Fail(std::string("no check box ") + argv[3]);
        if (!IsWindowVisible(box)) {
            std::printf("hidden\n");
        } else {
            std::printf("%d\n", static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0)));
        }
        return 0;
    }
    if (command == "rect" && argc >= 3) {
        HWND top = ShownWindowTitled(argv[2]);
        RECT r;
        if (!top || !GetWindowRect(top, &r)) return Fail(std::string("no window ") + argv[2]);
        std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (command == "texts" && argc >= 3) {
        HWND top = ShownWindowTitled(argv[2]);
        if (!top) return Fail(std::string("no window ") + argv[2]);
        for (HWND child : ShownControls(top)) std::printf("%s\n", TextOf(child).c_str());
        return 0;
    }
    if (command == "windows") {
        EnumWindows(PrintWindow, 0);
        return 0;
    }
    if (command == "reg" && argc >= 4) {
        std::printf("%s\n", ReadValue(argv[2], argv[3]).c_str());
        return 0;
    }
    if (command == "wait-reg" && argc >= 5) {
        std::string last;
        if (!WaitFor(WaitArg(argc, argv, 5),
                     [&] { return (last = ReadValue(argv[2], argv[3])) == argv[4]; }))
            return Fail(std::string(argv[3]) + " is " + last + ", not " + argv[4]);
        return 0;
    }
    if (command == "key" && argc >= 3) {
        HKEY handle;
        const bool present =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, argv[2], 0, KEY_READ, &handle) == ERROR_SUCCESS;
        if (present) RegCloseKey(handle);
        std::printf("%s\n", present ? "present" : "absent");
        return 0;
    }
    if (command == "set-text" && argc >= 5) {
        const std::string text = argv[4];
        return SetValue(argv[2], argv[3], REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
    }
    if (command == "set-number" && argc >= 5) {
        const DWORD number = static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10));
        return SetValue(argv[2], argv[3], REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
    }
    return Fail("unknown command or missing arguments: " + command);
}
