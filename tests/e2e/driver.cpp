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
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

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
    if (command == "acp") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    return Fail("unknown command %s", command.c_str());
}
