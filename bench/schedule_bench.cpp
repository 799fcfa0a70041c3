// The cost of what watches the clock and the user, from inside Wine: how long the resident
// program takes from the scheduled tick to its countdown notice on the screen, how much CPU it
// uses idling with a schedule armed (its 10-second check running), and how much with the idle
// monitor on (its once-a-second look at the pointer and keys). scripts/bench-schedule.sh runs it.
//
//   schedule_bench NIGHTFALL.EXE RUNS CPU_SECONDS
//
// Prints "FIGURE VALUES...":
//   notice MEDIAN_MS MIN_MS MAX_MS      from the first tick of the check to the notice being
//                                       visible, over RUNS starts with a schedule due in the
//                                       current minute (the tick comes 10 s after the service is
//                                       armed at start, just after the tray icon is added)
//   cpu SECONDS USER_MS KERNEL_MS THREADS  CPU time over SECONDS of idling, 2 s after start, with a
//                                       daily schedule for tomorrow armed
//   monitor SECONDS USER_MS KERNEL_MS THREADS  the same with no schedule and the idle monitor
//                                       on, set to lock after three hours (it never fires)
// Any window, icon or notice that does not appear in time, or a program that ends while it idles,
// is a failure: the reason goes to stderr and the exit code is 1.
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kOptionsKey[] = "Software\\Korvane\\Nightfall\\Options";
constexpr char kUninstallKey[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Nightfall";
constexpr char kResidentClass[] = "NightfallResidentWindow";
constexpr char kNoticeTitle[] = "Timed Shutdown";
constexpr DWORD kTickMs = 10000;
constexpr DWORD kTimeoutMs = 20000;

LARGE_INTEGER counterFrequency;

double Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(counterFrequency.QuadPart);
}

[[noreturn]] void Die(const char* what) {
    std::fprintf(stderr, "schedule_bench: %s\n", what);
    std::exit(1);
}

void SetNumber(HKEY key, const char* name, DWORD value) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}
void SetText(HKEY key, const char* name, const std::string& text) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   DWORD(text.size() + 1));
}

std::string ShortDate(int daysFromToday) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    ULARGE_INTEGER at{};
    at.LowPart = file.dwLowDateTime;
    at.HighPart = file.dwHighDateTime;
    at.QuadPart += ULONGLONG(daysFromToday) * 864000000000ULL;
    file.dwLowDateTime = at.LowPart;
    file.dwHighDateTime = at.HighPart;
    SYSTEMTIME day{};
    FileTimeToSystemTime(&file, &day);
    char text[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &day, nullptr, text, sizeof text);
    return text;
}

// An armed schedule of Lock WorkStation (harmless if it ran), with a 30-second notice.
void StoreSchedule(DWORD frequency, const std::string& date, const std::string& time) {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kUninstallKey, &key) == ERROR_SUCCESS) {
        SetText(key, "Contact", "Korvane Nightfall support");  // no first-run defaults
        RegCloseKey(key);
    }
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kOptionsKey, &key) != ERROR_SUCCESS)
        Die("cannot open the Options key");
    SetNumber(key, "TimedActionEnabled", 1);
    SetNumber(key, "TimedAction", 3);
    SetText(key, "TimedActionName", "Lock WorkStation");
    SetNumber(key, "Frequency", frequency);
    SetText(key, "DownDate", date);
    SetText(key, "DownTime", time);
    SetNumber(key, "NotifyTime", 30000);
    SetNumber(key, "ShowNotification", 1);
    SetNumber(key, "TimeFormat", 1);
    RegCloseKey(key);
}

void Disarm() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kOptionsKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    SetNumber(key, "TimedActionEnabled", 0);
    RegCloseKey(key);
}

// The idle monitor on or off; on, it locks the workstation after three hours without input.
void SetIdleMonitor(bool on) {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, kOptionsKey, &key) != ERROR_SUCCESS)
        Die("cannot open the Options key");
    SetNumber(key, "UseActivity", on ? 1 : 0);
    SetNumber(key, "ActionActivity", 3);
    SetNumber(key, "ActivityTime", 10800);
    RegCloseKey(key);
}

template <typename Found>
bool PollFor(DWORD timeoutMs, Found found) {
    const double end = Now() + timeoutMs;
    while (!found()) {
        if (Now() > end) return false;
        Sleep(1);
    }
    return true;
}

PROCESS_INFORMATION Start(const std::string& exe) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + exe + "\"";
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        Die("cannot start nightfall.exe");
    return process;
}

HWND OwnWindow(DWORD processId, const char* className, const char* title) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, className, title)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

int TrayIcons() {
    HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
    int count = 0;
    for (HWND icon = FindWindowExA(tray, nullptr, "__winex11_tray_icon", nullptr); icon;
         icon = FindWindowExA(tray, icon, "__winex11_tray_icon", nullptr))
        if (IsWindowVisible(icon)) ++count;
    return tray && IsWindowVisible(tray) ? count : 0;
}

void Stop(PROCESS_INFORMATION& process, HWND window) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kTimeoutMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        Die("nightfall.exe did not end");
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    PollFor(kTimeoutMs, [] { return TrayIcons() == 0; });
}

// One start with a schedule due now: milliseconds from the first tick to the notice shown.
double NoticeOnce(const std::string& exe) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (now.wSecond >= 40) {  // the tick must fall in the same minute
        Sleep(DWORD(61 - now.wSecond) * 1000);
        GetLocalTime(&now);
    }
    char time[8];
    std::snprintf(time, sizeof time, "%02u:%02u", unsigned(now.wHour) % 100u,
                  unsigned(now.wMinute) % 100u);
    StoreSchedule(0, ShortDate(0), time);
    const int iconsBefore = TrayIcons();
    PROCESS_INFORMATION process = Start(exe);
    double armedAt = 0;
    if (!PollFor(kTimeoutMs, [&] { return TrayIcons() > iconsBefore; })) Die("no tray icon");
    armedAt = Now();
    HWND box = nullptr;
    if (!PollFor(kTimeoutMs, [&] {
            box = OwnWindow(process.dwProcessId, "#32770", kNoticeTitle);
            return box && IsWindowVisible(box);
        }))
        Die("no notice");
    const double shownAt = Now();
    // Abort: the once-schedule is spent and nothing runs.
    if (HWND abort = GetDlgItem(box, IDCANCEL)) SendMessageA(abort, BM_CLICK, 0, 0);
    PollFor(kTimeoutMs, [&] { return !IsWindow(box); });
    Stop(process, OwnWindow(process.dwProcessId, kResidentClass, nullptr));
    return shownAt - armedAt - kTickMs;
}

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// User and kernel time of the process's threads, in 100 ns units, and their count.
void CpuTimes(DWORD processId, ULONGLONG& user, ULONGLONG& kernel, int& threads) {
    user = kernel = 0;
    threads = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        FILETIME created, ended, k, u;
        if (thread && GetThreadTimes(thread, &created, &ended, &k, &u)) {
            user += Ticks(u);
            kernel += Ticks(k);
            ++threads;
        }
        if (thread) CloseHandle(thread);
    }
    CloseHandle(snapshot);
}

// Starts nightfall as it is set up now, lets it idle for SECONDS 2 s after its icon appeared,
// prints "FIGURE SECONDS USER_MS KERNEL_MS THREADS" and ends it.
void PrintIdleCpu(const char* figure, const std::string& exe, int seconds) {
    const int iconsBefore = TrayIcons();
    PROCESS_INFORMATION process = Start(exe);
    if (!PollFor(kTimeoutMs, [&] { return TrayIcons() > iconsBefore; })) Die("no tray icon");
    Sleep(2000);
    ULONGLONG user0, kernel0, user1, kernel1;
    int threads0, threads1;
    CpuTimes(process.dwProcessId, user0, kernel0, threads0);
    Sleep(DWORD(seconds) * 1000);
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) Die("nightfall.exe ended");
    CpuTimes(process.dwProcessId, user1, kernel1, threads1);
    if (threads1 != threads0) Die("a thread of nightfall.exe came or went while it idled");
    std::printf("%s %d %.0f %.0f %d\n", figure, seconds, double(user1 - user0) / 1e4,
                double(kernel1 - kernel0) / 1e4, threads1);
    std::fflush(stdout);
    Stop(process, OwnWindow(process.dwProcessId, kResidentClass, nullptr));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) Die("usage: schedule_bench NIGHTFALL.EXE RUNS CPU_SECONDS");
    QueryPerformanceFrequency(&counterFrequency);
    const std::string exe = argv[1];
    const int runs = std::max(1, std::atoi(argv[2]));
    const int cpuSeconds = std::max(1, std::atoi(argv[3]));

    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) samples.push_back(NoticeOnce(exe));
    std::sort(samples.begin(), samples.end());
    std::printf("notice %.1f %.1f %.1f\n", samples[samples.size() / 2], samples.front(),
                samples.back());

    StoreSchedule(1, ShortDate(1), "12:00");
    PrintIdleCpu("cpu", exe, cpuSeconds);
    Disarm();
    SetIdleMonitor(true);
    PrintIdleCpu("monitor", exe, cpuSeconds);
    SetIdleMonitor(false);
    return 0;
}
