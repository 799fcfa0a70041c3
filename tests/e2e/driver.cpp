// Acts on nightfall.exe as a user would, from inside the same Wine prefix: starts it with an exact
// command line, finds its windows, reads and presses its message boxes, reads the registry.
// tests/e2e/run.sh calls it once per step; each command prints what it saw and exits 0 when the
// expected state was reached, non-zero otherwise (with the reason on stderr).
//
//   run ARGFILE [MS]        start nightfall.exe (next to this program) with the bytes of ARGFILE
//                           as its arguments, wait up to MS for its end; exit code = its exit code
//   box TITLE [MS]          wait for a visible message box of nightfall.exe titled TITLE; print its
//                           text, byte for byte
//   press TITLE ID [MS]     click button ID of that box and wait until the box has gone
//   wait-class CLASS [MS]   wait for a top-level window of CLASS; print its handle
//   count CLASS EXE         print "windows=N processes=M"
//   reg-get NAME            print the Options number NAME, "type N" for another type, or "absent"
//   wait-reg NAME VALUE [MS]  wait until the Options number NAME equals VALUE
//   close CLASS [MS]        close the window of CLASS and wait for its process to end
//   foreign-show [MS]       store a window of this program as "hWnd", run "/show", and report
//                           whether our window received WM_SHOWWINDOW
//   end-all EXE             end every process of that file name
//   acp                     print the ANSI code page
//
// The resident program's windows. TOP is the class of one of nightfall.exe's top-level windows;
// CHILD names a control in it: "CLASS:TEXT" (visible, that class and window text) or "CLASS#N"
// (the Nth visible one of that class, in control-identifier order, from 1); "-" is TOP itself.
//   post CLASS MSG WPARAM LPARAM   post a message to the top-level window of CLASS
//   send CLASS MSG WPARAM LPARAM [MS]  send it and print the answer; fails without one in MS
//   wait-shown TOP [MS]     wait until the window is visible; print "HANDLE LEFT TOP RIGHT BOTTOM
//                           XWINDOW" (the X11 window, for xdotool)
//   wait-hidden TOP [MS]    wait until nightfall.exe shows no window of that class
//   shown TOP               print how many windows of that class nightfall.exe shows
//   rect TOP CHILD          print the child's screen rectangle "LEFT TOP RIGHT BOTTOM"
//   text TOP CHILD          print the child's text
//   checked TOP CHILD       print the check box's state, 0 or 1
//   texts TOP               print "CLASS|TEXT" of every visible child, one a line
//   exstyle TOP             print the extended window style, 8 hex digits
//   focus                   print "CLASS|TEXT" of the control that has nightfall.exe's focus
//   lv-rect TOP ITEM        print the screen rectangle of a list view item (the first visible
//                           list view of TOP)
//   lv-checks TOP           print the list view's check marks, "0" or "1" per item
//   tab-centres             print the client x of the middle of each of the seven option tabs
//   tray-icons              print the number of icons in Wine's own tray window
//   wait-tray N [MS]        wait until the tray window holds N icons
//   hold-hotkey MOD VK [MS] register that hot key for this program, print "held", keep it until
//                           "release" (or MS); fails with the error code when it is taken
//   key-window [MS]         show a small window of this program in the foreground, print its X11
//                           window, keep it until "release" (or MS)
//   release                 end a "hold-hotkey" or "key-window"
//   end-session FLAGS [MS]  ExitWindowsEx(FLAGS, 0) while nightfall.exe runs; wait for its end
//   reg-set NAME=NUMBER...  store Options numbers
//   reg-text KEY NAME       print the text of HKLM\KEY NAME, or "absent"
//   reg-dump                print every Options value as NAME=VALUE, sorted by name
//   reg-set-text NAME=TEXT...  store Options texts
//   short-date DAYS         print today plus DAYS days in the user's short date form
//
// Files, shortcuts and the internet cache, as other programs leave them:
//   hold-file PATH [MS]     open (or create) the file without letting others delete it, print
//                           "held", keep it open until "release" (or MS)
//   cache-plant URL [cookie]  put an entry in the internet cache (a cookie entry with "cookie")
//   cache-has URL           print 1 when the cache holds the entry, else 0
//   read-link PATH          print the shortcut's fields through IShellLinkA, one a line:
//                           target=, arguments=, folder=, description=, icon=FILE,INDEX, show=N
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kOptionsKey = "Software\\Korvane\\Nightfall\\Options";
constexpr const char* kProgram = "nightfall.exe";
constexpr DWORD kDefaultWait = 10000;
constexpr DWORD kPoll = 10;
constexpr int kExitTimeout = 124;

int Fail(const char* format, const char* detail = "") {
    std::fprintf(stderr, "nfdriver: ");
    std::fprintf(stderr, format, detail);
    std::fprintf(stderr, "\n");
    return 2;
}

DWORD WaitArg(int argc, char** argv, int index) {
    return argc > index ? DWORD(std::strtoul(argv[index], nullptr, 10)) : kDefaultWait;
}

// Polls until done() holds or ms have passed.
template <typename F>
bool WaitFor(DWORD ms, F done) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(kPoll);
    }
}

// Raw bytes to stdout: the C runtime's text mode would turn LF into CR LF.
void WriteOut(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), DWORD(text.size()), &written, nullptr);
}

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, length);
    return self.substr(0, self.find_last_of('\\') + 1) + kProgram;
}

std::string ProcessName(DWORD pid) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return {};
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    std::string name;
    for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == pid) {
            name = entry.szExeFile;
            break;
        }
    }
    CloseHandle(snapshot);
    return name;
}

int CountProcesses(const char* exe) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, exe) == 0) ++count;
    CloseHandle(snapshot);
    return count;
}

std::string WindowText(HWND window) {
    // WM_GETTEXT rather than GetWindowTextA: the latter does not ask another process's window.
    LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> buffer(std::size_t(length) + 1, '\0');
    LRESULT got = SendMessageA(window, WM_GETTEXT, WPARAM(buffer.size()),
                               reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data(), std::size_t(got));
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, std::size_t(length > 0 ? length : 0));
}

struct BoxSearch {
    const std::string* title;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<BoxSearch*>(data);
    if (ClassOf(window) != "#32770" || WindowText(window) != *search->title) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (lstrcmpiA(ProcessName(pid).c_str(), kProgram) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

// A message box (dialog class) of nightfall.exe with exactly this title.
HWND FindBox(const std::string& title) {
    BoxSearch search{&title, nullptr};
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CountWindows(const char* className) {
    int count = 0;
    for (HWND w = FindWindowExA(nullptr, nullptr, className, nullptr); w;
         w = FindWindowExA(nullptr, w, className, nullptr))
        ++count;
    return count;
}

// Any value of that name: its type when it exists, 0 when it does not.
DWORD OptionType(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD type = 0;
    LONG status = RegQueryValueExA(key, name, nullptr, &type, nullptr, nullptr);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? type : 0;
}

bool ReadOption(const char* name, DWORD& value) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = sizeof value;
    LONG status =
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_DWORD;
}

bool WriteOption(const char* name, DWORD value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                 sizeof value);
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// Starts nightfall.exe with exactly these argument bytes after the quoted program path, as the
// shell would. Returns the process handle, or null.
HANDLE Launch(const std::string& arguments) {
    std::string commandLine = "\"" + ProgramPath() + "\"";
    if (!arguments.empty()) commandLine += " " + arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return nullptr;
    CloseHandle(info.hThread);
    return info.hProcess;
}

// Waits for the process; returns its exit code, or kExitTimeout after ending it.
int Finish(HANDLE process, DWORD ms) {
    if (WaitForSingleObject(process, ms) != WAIT_OBJECT_0) {
        TerminateProcess(process, kExitTimeout);
        WaitForSingleObject(process, INFINITE);
        CloseHandle(process);
        std::fprintf(stderr, "nfdriver: nightfall.exe did not end in %lu ms\n",
                     static_cast<unsigned long>(ms));
        return kExitTimeout;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return int(code);
}

bool ReadFileBytes(const char* path, std::string& out) {
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, got);
    std::fclose(file);
    return true;
}

int CmdRun(int argc, char** argv) {
    if (argc < 3) return Fail("run ARGFILE [MS]");
    std::string arguments;
    if (!ReadFileBytes(argv[2], arguments)) return Fail("cannot read %s", argv[2]);
    HANDLE process = Launch(arguments);
    if (!process) return Fail("cannot start %s", ProgramPath().c_str());
    int code = Finish(process, WaitArg(argc, argv, 3));
    std::printf("exit %d\n", code);
    return code;
}

int CmdBox(int argc, char** argv) {
    if (argc < 3) return Fail("box TITLE [MS]");
    std::string title = argv[2], text;
    // Found as soon as it is on screen with its text: the dialog may exist a moment before both.
    bool shown = WaitFor(WaitArg(argc, argv, 3), [&] {
        HWND box = FindBox(title);
        if (!box || !IsWindowVisible(box)) return false;
        HWND label = GetDlgItem(box, 0xFFFF);
        if (!label) return false;
        text = WindowText(label);
        return !text.empty();
    });
    if (!shown) return Fail("no message box \"%s\" of nightfall.exe", title.c_str());
    WriteOut(text);
    return 0;
}

int CmdPress(int argc, char** argv) {
    if (argc < 4) return Fail("press TITLE ID [MS]");
    std::string title = argv[2];
    int id = std::atoi(argv[3]);
    DWORD ms = WaitArg(argc, argv, 4);
    HWND box = nullptr;
    if (!WaitFor(ms, [&] { return (box = FindBox(title)) != nullptr; }))
        return Fail("no message box \"%s\" to press", title.c_str());
    HWND button = GetDlgItem(box, id);
    if (!button) return Fail("the box has no button %s", argv[3]);
    SendMessageA(button, BM_CLICK, 0, 0);
    if (!WaitFor(ms, [&] { return !IsWindow(box); }))
        return Fail("the box stayed after %s", argv[3]);
    return 0;
}

int CmdWaitClass(int argc, char** argv) {
    if (argc < 3) return Fail("wait-class CLASS [MS]");
    HWND window = nullptr;
    if (!WaitFor(WaitArg(argc, argv, 3),
                 [&] { return (window = FindWindowA(argv[2], nullptr)) != nullptr; }))
        return Fail("no window of class %s", argv[2]);
    std::printf("%lu\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
    return 0;
}

int CmdCount(int argc, char** argv) {
    if (argc < 4) return Fail("count CLASS EXE");
    std::printf("windows=%d processes=%d\n", CountWindows(argv[2]), CountProcesses(argv[3]));
    return 0;
}

int CmdRegGet(int argc, char** argv) {
    if (argc < 3) return Fail("reg-get NAME");
    DWORD value = 0;
    if (ReadOption(argv[2], value))
        std::printf("%lu\n", static_cast<unsigned long>(value));
    else if (OptionType(argv[2]) != 0)
        std::printf("type %lu\n", static_cast<unsigned long>(OptionType(argv[2])));
    else
        std::printf("absent\n");
    return 0;
}

int CmdWaitReg(int argc, char** argv) {
    if (argc < 4) return Fail("wait-reg NAME VALUE [MS]");
    DWORD want = DWORD(std::strtoul(argv[3], nullptr, 10)), value = 0;
    bool ok = WaitFor(WaitArg(argc, argv, 4), [&] {
        value = 0;
        return ReadOption(argv[2], value) && value == want;
    });
    std::printf("%lu\n", static_cast<unsigned long>(value));
    return ok ? 0 : Fail("%s never reached the expected value", argv[2]);
}

int CmdClose(int argc, char** argv) {
    if (argc < 3) return Fail("close CLASS [MS]");
    HWND window = FindWindowA(argv[2], nullptr);
    if (!window) return Fail("no window of class %s", argv[2]);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    HANDLE process =
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid);
    if (!process) return Fail("cannot open the window's process");
    PostMessageA(window, WM_CLOSE, 0, 0);
    int code = Finish(process, WaitArg(argc, argv, 3));
    std::printf("exit %d\n", code);
    return code;
}

// Ends every process of that name (a scenario that failed may leave one behind).
int CmdEndAll(int argc, char** argv) {
    if (argc < 3) return Fail("end-all EXE");
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return Fail("no process list");
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int ended = 0;
    for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, argv[2]) != 0) continue;
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
        if (!process) continue;
        TerminateProcess(process, kExitTimeout);
        WaitForSingleObject(process, kDefaultWait);
        CloseHandle(process);
        ++ended;
    }
    CloseHandle(snapshot);
    std::printf("ended %d\n", ended);
    return 0;
}

bool gShowWindowSeen = false;

LRESULT CALLBACK ForeignProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SHOWWINDOW) gShowWindowSeen = true;
    return DefWindowProcA(window, message, wParam, lParam);
}

int CmdForeignShow(int argc, char** argv) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ForeignProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "NfDriverForeignWindow";
    if (!RegisterClassA(&windowClass)) return Fail("cannot register the window class");
    // Hidden, so that nothing but a posted message could bring WM_SHOWWINDOW.
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "foreign", WS_POPUP, 0, 0, 10, 10,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return Fail("cannot create the window");
    auto handle = DWORD(reinterpret_cast<UINT_PTR>(window));
    if (!WriteOption("hWnd", handle)) return Fail("cannot write hWnd");
    HANDLE process = Launch("/show");
    if (!process) return Fail("cannot start %s", ProgramPath().c_str());
    int code = Finish(process, WaitArg(argc, argv, 2));
    // A message posted by the ended process is in our queue by now.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    DWORD after = 0;
    bool kept = ReadOption("hWnd", after) && after == handle;
    WriteOption("hWnd", 0);
    DestroyWindow(window);
    std::printf("exit %d showwindow=%d hwnd-kept=%d\n", code, gShowWindowSeen ? 1 : 0,
                kept ? 1 : 0);
    return code == 0 && !gShowWindowSeen && kept ? 0 : 1;
}

// ---- the resident program's windows ----

bool OfProgram(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return lstrcmpiA(ProcessName(pid).c_str(), kProgram) == 0;
}

struct TopSearch {
    const char* className;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK MatchTop(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TopSearch*>(data);
    if (lstrcmpiA(ClassOf(window).c_str(), search->className) != 0) return TRUE;
    if (search->visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (!OfProgram(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// A top-level window of nightfall.exe of that class (menus and dialogs have no other name).
HWND FindTop(const char* className, bool visibleOnly) {
    TopSearch search{className, visibleOnly, nullptr};
    EnumWindows(MatchTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    return TRUE;
}

// The visible children of top, in control-identifier order: the order they were laid out in.
std::vector<HWND> VisibleChildren(HWND top) {
    std::vector<HWND> all, shown;
    EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&all));
    for (HWND w : all)
        if (GetParent(w) == top && IsWindowVisible(w)) shown.push_back(w);
    std::stable_sort(shown.begin(), shown.end(),
                     [](HWND a, HWND b) { return GetDlgCtrlID(a) < GetDlgCtrlID(b); });
    return shown;
}

// "CLASS:TEXT", "CLASS#N" or "-" (top itself), as the header says.
HWND FindChild(HWND top, const std::string& selector) {
    if (selector == "-") return top;
    std::size_t colon = selector.find(':'), hash = selector.find('#');
    bool byText = colon != std::string::npos && (hash == std::string::npos || colon < hash);
    std::string className = selector.substr(0, byText ? colon : hash);
    int wanted = byText || hash == std::string::npos ? 0 : std::atoi(selector.c_str() + hash + 1);
    int seen = 0;
    for (HWND w : VisibleChildren(top)) {
        if (lstrcmpiA(ClassOf(w).c_str(), className.c_str()) != 0) continue;
        if (byText ? WindowText(w) == selector.substr(colon + 1) : ++seen == wanted) return w;
    }
    return nullptr;
}

// The X11 window Wine made for a top-level window, for xdotool.
unsigned long XWindowOf(HWND window) {
    return static_cast<unsigned long>(
        reinterpret_cast<UINT_PTR>(GetPropA(window, "__wine_x11_whole_window")));
}

void PrintRect(const RECT& r) {
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
}

// The child of the visible TOP named by argv[3], or null with the reason printed.
HWND ChildArg(char** argv) {
    HWND top = FindTop(argv[2], true);
    if (!top) {
        Fail("no visible window of class %s", argv[2]);
        return nullptr;
    }
    HWND child = FindChild(top, argv[3]);
    if (!child) Fail("no visible control %s", argv[3]);
    return child;
}

int CmdPost(int argc, char** argv) {
    if (argc < 6) return Fail("post CLASS MSG WPARAM LPARAM");
    HWND window = FindTop(argv[2], false);
    if (!window) return Fail("no window of class %s", argv[2]);
    auto number = [](const char* text) { return std::strtoul(text, nullptr, 0); };
    if (!PostMessageA(window, UINT(number(argv[3])), WPARAM(number(argv[4])),
                      LPARAM(number(argv[5]))))
        return Fail("PostMessageA failed");
    return 0;
}

// Sends, as Windows does at the end of a session, and waits for the answer (at most MS).
int CmdSend(int argc, char** argv) {
    if (argc < 6) return Fail("send CLASS MSG WPARAM LPARAM [MS]");
    HWND window = FindTop(argv[2], false);
    if (!window) return Fail("no window of class %s", argv[2]);
    auto number = [](const char* text) { return std::strtoul(text, nullptr, 0); };
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, UINT(number(argv[3])), WPARAM(number(argv[4])),
                             LPARAM(number(argv[5])), SMTO_NORMAL, WaitArg(argc, argv, 6), &result))
        return Fail("no answer to the message");
    std::printf("%lu\n", static_cast<unsigned long>(result));
    return 0;
}

struct ShownCount {
    const char* className;
    int count;
};

BOOL CALLBACK CountShown(HWND window, LPARAM data) {
    auto* counting = reinterpret_cast<ShownCount*>(data);
    if (lstrcmpiA(ClassOf(window).c_str(), counting->className) == 0 && IsWindowVisible(window) &&
        OfProgram(window))
        ++counting->count;
    return TRUE;
}

int CmdShown(int argc, char** argv) {
    if (argc < 3) return Fail("shown CLASS");
    ShownCount counting{argv[2], 0};
    EnumWindows(CountShown, reinterpret_cast<LPARAM>(&counting));
    std::printf("%d\n", counting.count);
    return 0;
}

int CmdWaitShown(int argc, char** argv) {
    if (argc < 3) return Fail("wait-shown TOP [MS]");
    HWND window = nullptr;
    if (!WaitFor(WaitArg(argc, argv, 3),
                 [&] { return (window = FindTop(argv[2], true)) != nullptr; }))
        return Fail("no visible window of class %s", argv[2]);
    RECT r;
    GetWindowRect(window, &r);
    std::printf("%lu %ld %ld %ld %ld %lu\n",
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)), r.left, r.top,
                r.right, r.bottom, XWindowOf(window));
    return 0;
}

int CmdWaitHidden(int argc, char** argv) {
    if (argc < 3) return Fail("wait-hidden TOP [MS]");
    if (!WaitFor(WaitArg(argc, argv, 3), [&] { return FindTop(argv[2], true) == nullptr; }))
        return Fail("a window of class %s stays visible", argv[2]);
    return 0;
}

int CmdRect(int argc, char** argv) {
    if (argc < 4) return Fail("rect TOP CHILD");
    HWND child = ChildArg(argv);
    if (!child) return 2;
    RECT r;
    GetWindowRect(child, &r);
    PrintRect(r);
    return 0;
}

int CmdText(int argc, char** argv) {
    if (argc < 4) return Fail("text TOP CHILD");
    HWND child = ChildArg(argv);
    if (!child) return 2;
    WriteOut(WindowText(child) + "\n");
    return 0;
}

int CmdChecked(int argc, char** argv) {
    if (argc < 4) return Fail("checked TOP CHILD");
    HWND child = ChildArg(argv);
    if (!child) return 2;
    std::printf("%d\n", SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return 0;
}

int CmdTexts(int argc, char** argv) {
    if (argc < 3) return Fail("texts TOP");
    HWND top = FindTop(argv[2], true);
    if (!top) return Fail("no visible window of class %s", argv[2]);
    std::string out;
    for (HWND w : VisibleChildren(top)) out += ClassOf(w) + "|" + WindowText(w) + "\n";
    WriteOut(out);
    return 0;
}

int CmdExStyle(int argc, char** argv) {
    if (argc < 3) return Fail("exstyle TOP");
    HWND top = FindTop(argv[2], true);
    if (!top) return Fail("no visible window of class %s", argv[2]);
    std::printf("%08lx\n", static_cast<unsigned long>(GetWindowLongA(top, GWL_EXSTYLE)));
    return 0;
}

int CmdFocus() {
    HWND main = FindTop("NightfallResidentWindow", false);
    // A process started only to lock has no main window: its lock's thread is the one.
    if (!main) main = FindTop("NightfallLock", false);
    if (!main) return Fail("nightfall.exe has no main window");
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info))
        return Fail("no thread information");
    if (!info.hwndFocus) {
        WriteOut("none\n");
        return 0;
    }
    WriteOut(ClassOf(info.hwndFocus) + "|" + WindowText(info.hwndFocus) + "\n");
    return 0;
}

// A list view message whose argument lives in the list's own process.
template <typename T>
bool AskListView(HWND list, UINT message, WPARAM wParam, T& data) {
    DWORD pid = 0;
    GetWindowThreadProcessId(list, &pid);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    void* remote = VirtualAllocEx(process, nullptr, sizeof data, MEM_COMMIT, PAGE_READWRITE);
    bool ok = remote && WriteProcessMemory(process, remote, &data, sizeof data, nullptr) &&
              SendMessageA(list, message, wParam, reinterpret_cast<LPARAM>(remote)) &&
              ReadProcessMemory(process, remote, &data, sizeof data, nullptr);
    if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return ok;
}

HWND ListViewOf(const char* topClass) {
    HWND top = FindTop(topClass, true);
    if (!top) return nullptr;
    return FindChild(top, std::string(WC_LISTVIEWA) + "#1");
}

int CmdListViewRect(int argc, char** argv) {
    if (argc < 4) return Fail("lv-rect TOP ITEM");
    HWND list = ListViewOf(argv[2]);
    if (!list) return Fail("no visible list view in %s", argv[2]);
    RECT r{};
    r.left = LVIR_BOUNDS;
    if (!AskListView(list, LVM_GETITEMRECT, WPARAM(std::atoi(argv[3])), r))
        return Fail("no item %s", argv[3]);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    PrintRect(r);
    return 0;
}

int CmdListViewChecks(int argc, char** argv) {
    if (argc < 3) return Fail("lv-checks TOP");
    HWND list = ListViewOf(argv[2]);
    if (!list) return Fail("no visible list view in %s", argv[2]);
    auto count = int(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    std::string marks;
    for (int i = 0; i < count; ++i) {
        auto state = UINT(SendMessageA(list, LVM_GETITEMSTATE, WPARAM(i), LVIS_STATEIMAGEMASK));
        marks += (state >> 12) == 2 ? '1' : '0';  // state image 2 is the ticked box
    }
    WriteOut(marks + "\n");
    return 0;
}

int CmdTabCentres() {
    // The strip: captions in Tahoma 8.25 point, each tab as wide as its caption plus 16
    // pixels, the first 3 pixels from the strip's left edge, 1 pixel between tabs.
    const char* captions[] = {"General",  "Activity",     "Batch",  "Hot Key",
                              "Password", "Show Actions", "Privacy"};
    constexpr int kStripLeft = 4;
    HDC dc = GetDC(nullptr);
    HFONT font =
        CreateFontA(-MulDiv(825, GetDeviceCaps(dc, LOGPIXELSY), 7200), 0, 0, 0, FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
    HGDIOBJ old = SelectObject(dc, font);
    int left = 3;
    for (const char* caption : captions) {
        SIZE size{};
        GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &size);
        int width = int(size.cx) + 16;
        std::printf("%d ", kStripLeft + left + width / 2);
        left += width + 1;
    }
    std::printf("\n");
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return 0;
}

// Wine's own notification area: a top-level window with one child per icon.
int TrayIcons() {
    HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
    if (!tray || !IsWindowVisible(tray)) return 0;
    std::vector<HWND> all;
    EnumChildWindows(tray, CollectChild, reinterpret_cast<LPARAM>(&all));
    return int(std::count_if(all.begin(), all.end(), [](HWND w) {
        return IsWindowVisible(w) && ClassOf(w) == "__winex11_tray_icon";
    }));
}

int CmdWaitTray(int argc, char** argv) {
    if (argc < 3) return Fail("wait-tray N [MS]");
    int want = std::atoi(argv[2]), have = 0;
    bool ok = WaitFor(WaitArg(argc, argv, 3), [&] { return (have = TrayIcons()) == want; });
    std::printf("%d\n", have);
    return ok ? 0 : Fail("the tray holds another number of icons than %s", argv[2]);
}

constexpr const char* kReleaseEvent = "nfdriver-release";

// Waits for "release" or ms, handling this thread's messages meanwhile.
void HoldUntilReleased(DWORD ms) {
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, kReleaseEvent);
    DWORD start = GetTickCount();
    for (;;) {
        DWORD passed = GetTickCount() - start;
        if (passed >= ms) break;
        DWORD woke = MsgWaitForMultipleObjects(1, &release, FALSE, ms - passed, QS_ALLINPUT);
        if (woke != WAIT_OBJECT_0 + 1) break;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    CloseHandle(release);
}

int CmdHoldHotKey(int argc, char** argv) {
    if (argc < 4) return Fail("hold-hotkey MOD VK [MS]");
    if (!RegisterHotKey(nullptr, 1, UINT(std::strtoul(argv[2], nullptr, 0)),
                        UINT(std::strtoul(argv[3], nullptr, 0)))) {
        std::printf("error %lu\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    HoldUntilReleased(WaitArg(argc, argv, 4));
    UnregisterHotKey(nullptr, 1);
    return 0;
}

// Key presses from X reach Wine only through a window of it that has the X focus; the hidden
// resident window has none, so this program lends one.
int CmdKeyWindow(int argc, char** argv) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "NfDriverKeys";
    if (!RegisterClassA(&windowClass)) return Fail("cannot register the window class");
    HWND window =
        CreateWindowExA(WS_EX_TOOLWINDOW, windowClass.lpszClassName, "keys", WS_POPUP | WS_VISIBLE,
                        0, 740, 40, 20, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return Fail("cannot create the window");
    SetForegroundWindow(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    std::printf("%lu\n", XWindowOf(window));
    std::fflush(stdout);
    HoldUntilReleased(WaitArg(argc, argv, 2));
    DestroyWindow(window);
    return 0;
}

int CmdRelease() {
    HANDLE release = OpenEventA(EVENT_MODIFY_STATE, FALSE, kReleaseEvent);
    if (!release) return Fail("nothing is held");
    SetEvent(release);
    CloseHandle(release);
    return 0;
}

int CmdEndSession(int argc, char** argv) {
    if (argc < 3) return Fail("end-session FLAGS [MS]");
    HWND main = FindTop("NightfallResidentWindow", false);
    if (!main) return Fail("nightfall.exe has no main window");
    DWORD pid = 0;
    GetWindowThreadProcessId(main, &pid);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process) return Fail("cannot open nightfall.exe");
    if (!ExitWindowsEx(UINT(std::strtoul(argv[2], nullptr, 0)), 0))
        return Fail("ExitWindowsEx failed");
    bool ended = WaitForSingleObject(process, WaitArg(argc, argv, 3)) == WAIT_OBJECT_0;
    CloseHandle(process);
    std::printf(ended ? "ended\n" : "running\n");
    return ended ? 0 : 1;
}

int CmdRegSet(int argc, char** argv) {
    if (argc < 3) return Fail("reg-set NAME=NUMBER...");
    for (int i = 2; i < argc; ++i) {
        std::string pair = argv[i];
        std::size_t equals = pair.find('=');
        if (equals == std::string::npos) return Fail("not NAME=NUMBER: %s", argv[i]);
        auto value = DWORD(std::strtol(pair.c_str() + equals + 1, nullptr, 0));
        if (!WriteOption(pair.substr(0, equals).c_str(), value))
            return Fail("cannot write %s", argv[i]);
    }
    return 0;
}

int CmdRegText(int argc, char** argv) {
    if (argc < 4) return Fail("reg-text KEY NAME");
    HKEY key = nullptr;
    char text[1024] = {};
    DWORD type = 0, size = sizeof text - 1;
    bool found = RegOpenKeyExA(HKEY_LOCAL_MACHINE, argv[2], 0, KEY_READ, &key) == ERROR_SUCCESS &&
                 RegQueryValueExA(key, argv[3], nullptr, &type, reinterpret_cast<BYTE*>(text),
                                  &size) == ERROR_SUCCESS &&
                 type == REG_SZ;
    if (key) RegCloseKey(key);
    WriteOut(found ? std::string(text) + "\n" : "absent\n");
    return 0;
}

int CmdRegDump() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return Fail("no Options key");
    std::vector<std::string> lines;
    for (DWORD i = 0;; ++i) {
        char name[256] = {};
        BYTE data[1024] = {};
        DWORD nameSize = sizeof name, dataSize = sizeof data - 1, type = 0;
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        std::string line = std::string(name) + "=";
        if (type == REG_DWORD) {
            DWORD value = 0;
            std::memcpy(&value, data, sizeof value);
            line += std::to_string(static_cast<long>(static_cast<LONG>(value)));
        } else if (type == REG_SZ) {
            line += "\"" + std::string(reinterpret_cast<char*>(data)) + "\"";
        } else {
            line += "type " + std::to_string(type);
        }
        lines.push_back(line);
    }
    RegCloseKey(key);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    WriteOut(out);
    return 0;
}

int CmdRegSetText(int argc, char** argv) {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kOptionsKey, &key) != ERROR_SUCCESS)
        return Fail("cannot open the Options key");
    int rc = 0;
    for (int i = 2; i < argc; ++i) {
        std::string pair = argv[i];
        std::size_t eq = pair.find('=');
        if (eq == std::string::npos) {
            rc = Fail("not NAME=TEXT: %s", argv[i]);
            break;
        }
        std::string text = pair.substr(eq + 1);
        RegSetValueExA(key, pair.substr(0, eq).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1));
    }
    RegCloseKey(key);
    return rc;
}

int CmdShortDate(int argc, char** argv) {
    if (argc < 3) return Fail("short-date DAYS");
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER at{};
    at.LowPart = file.dwLowDateTime;
    at.HighPart = file.dwHighDateTime;
    at.QuadPart += ULONGLONG(std::strtol(argv[2], nullptr, 10)) * 864000000000ULL;
    file.dwLowDateTime = at.LowPart;
    file.dwHighDateTime = at.HighPart;
    SYSTEMTIME day{};
    FileTimeToSystemTime(&file, &day);
    char text[64] = {};
    if (!GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, sizeof text))
        return Fail("GetDateFormatA failed");
    WriteOut(std::string(text) + "\n");
    return 0;
}

int CmdHoldFile(int argc, char** argv) {
    if (argc < 3) return Fail("hold-file PATH [MS]");
    // Read and write sharing but not delete: whoever tries to delete it meanwhile fails.
    HANDLE file =
        CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail("cannot open %s", argv[2]);
    std::printf("held\n");
    std::fflush(stdout);
    HoldUntilReleased(WaitArg(argc, argv, 3));
    CloseHandle(file);
    return 0;
}

int CmdCachePlant(int argc, char** argv) {
    if (argc < 3) return Fail("cache-plant URL [cookie]");
    bool cookie = argc > 3 && std::strcmp(argv[3], "cookie") == 0;
    char local[MAX_PATH] = {};
    if (!CreateUrlCacheEntryA(argv[2], 0, "txt", local, 0))
        return Fail("no cache file for %s", argv[2]);
    HANDLE file = CreateFileA(local, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail("cannot write %s", local);
    DWORD written = 0;
    WriteFile(file, "x", 1, &written, nullptr);
    CloseHandle(file);
    FILETIME none{};
    DWORD type = NORMAL_CACHE_ENTRY | (cookie ? COOKIE_CACHE_ENTRY : 0);
    if (!CommitUrlCacheEntryA(argv[2], local, none, none, type, nullptr, 0, nullptr, nullptr))
        return Fail("cannot commit %s", argv[2]);
    return 0;
}

int CmdCacheHas(int argc, char** argv) {
    if (argc < 3) return Fail("cache-has URL");
    DWORD size = 0;
    GetUrlCacheEntryInfoA(argv[2], nullptr, &size);
    std::printf("%d\n", GetLastError() == ERROR_INSUFFICIENT_BUFFER ? 1 : 0);
    return 0;
}

int ReadLink(const char* path) {
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return Fail("no shell link object");
    IPersistFile* file = nullptr;
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) ||
        FAILED(file->Load(wide, STGM_READ))) {
        if (file) file->Release();
        link->Release();
        return Fail("cannot load %s", path);
    }
    char text[MAX_PATH] = {};
    int number = 0;
    std::string out;
    link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH);
    out += "target=" + std::string(text) + "\n";
    link->GetArguments(text, MAX_PATH);
    out += "arguments=" + std::string(text) + "\n";
    link->GetWorkingDirectory(text, MAX_PATH);
    out += "folder=" + std::string(text) + "\n";
    link->GetDescription(text, MAX_PATH);
    out += "description=" + std::string(text) + "\n";
    link->GetIconLocation(text, MAX_PATH, &number);
    out += "icon=" + std::string(text) + "," + std::to_string(number) + "\n";
    link->GetShowCmd(&number);
    out += "show=" + std::to_string(number) + "\n";
    WriteOut(out);
    file->Release();
    link->Release();
    return 0;
}

int CmdReadLink(int argc, char** argv) {
    if (argc < 3) return Fail("read-link PATH");
    if (FAILED(CoInitialize(nullptr))) return Fail("no COM");
    int code = ReadLink(argv[2]);
    CoUninitialize();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("no command");
    std::string command = argv[1];
    if (command == "run") return CmdRun(argc, argv);
    if (command == "box") return CmdBox(argc, argv);
    if (command == "press") return CmdPress(argc, argv);
    if (command == "wait-class") return CmdWaitClass(argc, argv);
    if (command == "count") return CmdCount(argc, argv);
    if (command == "reg-get") return CmdRegGet(argc, argv);
    if (command == "wait-reg") return CmdWaitReg(argc, argv);
    if (command == "close") return CmdClose(argc, argv);
    if (command == "foreign-show") return CmdForeignShow(argc, argv);
    if (command == "end-all") return CmdEndAll(argc, argv);
    if (command == "post") return CmdPost(argc, argv);
    if (command == "send") return CmdSend(argc, argv);
    if (command == "shown") return CmdShown(argc, argv);
    if (command == "wait-shown") return CmdWaitShown(argc, argv);
    if (command == "wait-hidden") return CmdWaitHidden(argc, argv);
    if (command == "rect") return CmdRect(argc, argv);
    if (command == "text") return CmdText(argc, argv);
    if (command == "checked") return CmdChecked(argc, argv);
    if (command == "texts") return CmdTexts(argc, argv);
    if (command == "exstyle") return CmdExStyle(argc, argv);
    if (command == "focus") return CmdFocus();
    if (command == "lv-rect") return CmdListViewRect(argc, argv);
    if (command == "lv-checks") return CmdListViewChecks(argc, argv);
    if (command == "tab-centres") return CmdTabCentres();
    if (command == "tray-icons") {
        std::printf("%d\n", TrayIcons());
        return 0;
    }
    if (command == "wait-tray") return CmdWaitTray(argc, argv);
    if (command == "hold-hotkey") return CmdHoldHotKey(argc, argv);
    if (command == "key-window") return CmdKeyWindow(argc, argv);
    if (command == "release") return CmdRelease();
    if (command == "end-session") return CmdEndSession(argc, argv);
    if (command == "reg-set") return CmdRegSet(argc, argv);
    if (command == "reg-text") return CmdRegText(argc, argv);
    if (command == "reg-dump") return CmdRegDump();
    if (command == "reg-set-text") return CmdRegSetText(argc, argv);
    if (command == "short-date") return CmdShortDate(argc, argv);
    if (command == "hold-file") return CmdHoldFile(argc, argv);
    if (command == "cache-plant") return CmdCachePlant(argc, argv);
    if (command == "cache-has") return CmdCacheHas(argc, argv);
    if (command == "read-link") return CmdReadLink(argc, argv);
    if (command == "acp") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    return Fail("unknown command %s", command.c_str());
}
