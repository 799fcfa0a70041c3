// Times and weighs nightfall.exe beside minimal Win32 programs, from inside Wine: every child
// is started with CreateProcess here, so the start-up of the `wine` command itself is paid once,
// by this program, and counted in no figure. scripts/bench.sh runs it and makes the table.
//
//   nfbench RUNS NIGHTFALL.EXE MINIMAL.EXE MINIMAL_TRAY.EXE MINIMAL_MSGBOX.EXE
//           MINIMAL_MSGBOX_MANIFEST.EXE SETTLE_MS IDLE_SECONDS CPU_SECONDS
//
// Prints one line per figure, "FIGURE PROGRAM VALUES...":
//   usage NAME MEDIAN_MS MIN_MS MAX_MS       nightfall "/?", and minimal_msgbox without and with
//                                            nightfall's manifest, to their message box (which
//                                            must show the same text)
//   resident NAME MEDIAN_MS MIN_MS MAX_MS    nightfall without arguments to its hidden window;
//                                            minimal to its window
//   tray NAME MEDIAN_MS MIN_MS MAX_MS        nightfall without arguments, and minimal_tray, to
//                                            their icon being shown in Wine's tray window
//   memory NAME PEAK_WORKING_SET PAGEFILE_USAGE PRIVATE_USAGE   (bytes, SETTLE_MS after start)
//   idle NAME SECONDS WORKING_SET_START WORKING_SET_END PAGEFILE_START PAGEFILE_END
//                                            (bytes, SETTLE_MS after start and SECONDS later)
//   cpu NAME SECONDS USER_MS KERNEL_MS START_USER_MS START_KERNEL_MS THREADS
//                                            CPU time used over the first SECONDS of that idling,
//                                            and from its start to SETTLE_MS after it, by its
//                                            THREADS threads (one that ends meanwhile is a failure)
//   samples FIGURE NAME MS...                every timed start, in the order they ran
// The memory, idle and cpu figures come from one long phase in which nightfall, minimal and
// minimal_tray run side by side, each measured over the same span from its own start.
// Any window or tray icon that does not appear, or process that does not end, within 10 s is a
// failure, and so is a program that ends while it idles: the reason goes to stderr, every child
// is ended and the exit code is 1.
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 10000;
// With no X system tray on the display, Wine shows the icons as child windows of a tray window
// of its own; an icon counts as shown once both are visible.
constexpr char kWineTrayClass[] = "__winex11_standalone_tray";
constexpr char kWineTrayIconClass[] = "__winex11_tray_icon";

struct Target {
    std::string name;
    std::string exe;
    std::string arguments;
    const char* windowClass;
    const char* windowTitle;  // nullptr: any title
    bool pressOk;             // a message box: press OK; otherwise post WM_CLOSE
    bool trayIcon;            // adds an icon to the tray, which must be gone after it ends
};

enum class Until { Window, TrayIcon };

struct Running {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    double startMs = 0;
    int iconsBefore = 0;  // tray icons shown before it started
};

std::vector<HANDLE> g_children;  // ended on failure so that no copy outlives the run
LARGE_INTEGER g_frequency;

[[noreturn]] void Fail(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "nfbench: %s\n", what.c_str());
    for (HANDLE child : g_children) TerminateProcess(child, 1);
    for (HANDLE child : g_children) WaitForSingleObject(child, kTimeoutMs);
    std::exit(1);
}

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(g_frequency.QuadPart);
}

BOOL CALLBACK CountShownIcon(HWND window, LPARAM count) {
    char name[64];
    if (GetClassNameA(window, name, sizeof name) && lstrcmpA(name, kWineTrayIconClass) == 0 &&
        IsWindowVisible(window))  // true only while the tray window is shown as well
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int ShownTrayIcons() {
    HWND tray = FindWindowA(kWineTrayClass, nullptr);
    if (!tray) return 0;
    int count = 0;
    EnumChildWindows(tray, CountShownIcon, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Several programs may have top-level windows of the same class at once: take the child's own.
HWND FindOwnWindow(const Target& target, DWORD processId) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, target.windowClass, target.windowTitle))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId) return window;
    }
    return nullptr;
}

// Starts the target and polls every millisecond for its window or for one more icon shown in
// the tray; the time runs from just before CreateProcess to the first poll that finds it.
Running Start(const Target& target, Until until) {
    std::string commandLine = "\"" + target.exe + "\"";
    if (!target.arguments.empty()) commandLine += " " + target.arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    Running run;
    run.iconsBefore = target.trayIcon ? ShownTrayIcons() : 0;

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(target.exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &run.process))
        Fail("cannot start " + target.exe + " (error " + std::to_string(GetLastError()) + ")");
    g_children.push_back(run.process.hProcess);
    const std::string awaited =
        until == Until::Window
            ? "a window of class \"" + std::string(target.windowClass) + "\""
            : std::string("an icon in Wine's tray window (class ") + kWineTrayClass +
                  "; an X system tray on the display would take the icons instead)";
    for (;;) {
        if (until == Until::Window) {
            if (HWND window = FindOwnWindow(target, run.process.dwProcessId)) {
                run.startMs = MillisecondsSince(start);
                run.window = window;
                return run;
            }
        } else if (ShownTrayIcons() > run.iconsBefore) {
            run.startMs = MillisecondsSince(start);
            run.window = FindOwnWindow(target, run.process.dwProcessId);
            if (!run.window)
                Fail(target.name + " shows a tray icon but has no window of class \"" +
                     target.windowClass + "\"");
            return run;
        }
        // Doubles as the 1 ms pause between polls.
        if (WaitForSingleObject(run.process.hProcess, 1) == WAIT_OBJECT_0)
            Fail(target.name + " ended before " + awaited + " appeared");
        if (MillisecondsSince(start) > kTimeoutMs)
            Fail("no " + awaited.substr(awaited.find(' ') + 1) + " from " + target.name +
                 " within 10 s");
    }
}

void CloseAndWait(const Target& target, Running& run) {
    if (target.pressOk) {
        HWND ok = GetDlgItem(run.window, IDOK);
        if (!ok) Fail("the message box of " + target.name + " has no OK button");
        PostMessageA(ok, BM_CLICK, 0, 0);
    } else {
        PostMessageA(run.window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(run.process.hProcess, kTimeoutMs) != WAIT_OBJECT_0)
        Fail(target.name + " did not end within 10 s of being closed");
    DWORD code = 0;
    GetExitCodeProcess(run.process.hProcess, &code);
    if (code != 0) Fail(target.name + " ended with code " + std::to_string(code));
    // The next start counts icons from here: wait for this one to be taken out of the tray.
    if (target.trayIcon) {
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        while (ShownTrayIcons() > run.iconsBefore) {
            if (MillisecondsSince(start) > kTimeoutMs)
                Fail(target.name + " left its icon in the tray for 10 s after it ended");
            Sleep(1);
        }
    }
    g_children.erase(std::find(g_children.begin(), g_children.end(), run.process.hProcess));
    CloseHandle(run.process.hThread);
    CloseHandle(run.process.hProcess);
}

double TimeOnce(const Target& target, Until until = Until::Window) {
    Running run = Start(target, until);
    CloseAndWait(target, run);
    return run.startMs;
}

// The text of a message box: its static control (id 0xFFFF) is filled after the box appears, so
// wait for it.
std::string BoxText(const Target& target) {
    Running run = Start(target, Until::Window);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    std::vector<char> text(8192);
    while (GetDlgItemTextA(run.window, 0xFFFF, text.data(), int(text.size())) == 0) {
        if (MillisecondsSince(start) > kTimeoutMs)
            Fail("the message box of " + target.name + " shows no text within 10 s");
        Sleep(1);
    }
    CloseAndWait(target, run);
    return text.data();
}

void PrintTimes(const char* figure, const std::string& name, std::vector<double> samples) {
    std::printf("samples %s %s", figure, name.c_str());
    for (double sample : samples) std::printf(" %.2f", sample);
    std::printf("\n");
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    std::printf("%s %s %.2f %.2f %.2f\n", figure, name.c_str(), median, samples.front(),
                samples.back());
}

struct Snapshot {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    ULONGLONG user = 0, kernel = 0;  // 100 ns units, summed over the threads below
    std::vector<DWORD> threads;
};

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// CPU time of another process, added up thread by thread: Wine 8 answers GetProcessTimes about
// another process with the caller's own times, while GetThreadTimes gives each thread's own.
void TakeCpuTimes(const Target& target, DWORD processId, Snapshot& snapshot) {
    HANDLE threads = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (threads == INVALID_HANDLE_VALUE)
        Fail("cannot list the threads (error " + std::to_string(GetLastError()) + ")");
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(threads, &entry); more; more = Thread32Next(threads, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        FILETIME created, ended, kernel, user;
        if (!thread || !GetThreadTimes(thread, &created, &ended, &kernel, &user))
            Fail("cannot read the CPU time of thread " + std::to_string(entry.th32ThreadID) +
                 " of " + target.name + " (error " + std::to_string(GetLastError()) + ")");
        CloseHandle(thread);
        snapshot.user += Ticks(user);
        snapshot.kernel += Ticks(kernel);
        snapshot.threads.push_back(entry.th32ThreadID);
    }
    CloseHandle(threads);
    if (snapshot.threads.empty()) Fail("no thread of " + target.name + " in the thread list");
}

// A thread that ended between two readings takes its time with it: the difference would be short.
void CheckNoThreadEnded(const Target& target, const Snapshot& before, const Snapshot& after) {
    for (DWORD thread : before.threads)
        if (std::find(after.threads.begin(), after.threads.end(), thread) == after.threads.end())
            Fail("thread " + std::to_string(thread) + " of " + target.name +
                 " ended while its CPU time was counted");
}

Snapshot Take(const Target& target, const Running& run, const char* when) {
    if (WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0)
        Fail(target.name + " ended while it was idling (" + when + ")");
    Snapshot snapshot;
    snapshot.memory.cb = sizeof snapshot.memory;
    if (!GetProcessMemoryInfo(run.process.hProcess,
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&snapshot.memory),
                              sizeof snapshot.memory))
        Fail("GetProcessMemoryInfo failed for " + target.name + " (error " +
             std::to_string(GetLastError()) + ")");
    TakeCpuTimes(target, run.process.dwProcessId, snapshot);
    return snapshot;
}

struct Idler {
    const Target* target;
    Until until;
    Running run;
    double readyMs = 0;  // when its window or icon appeared, from the start of the phase
    Snapshot settled, cpuEnd, idleEnd;
};

// Starts every target, one after the other, and leaves them all running: each is weighed
// settleMs after its window or icon appeared, its CPU time taken again cpuSeconds after that and
// its memory idleSeconds after that. Nothing else runs here meanwhile, not even a poll.
void IdleSideBySide(std::vector<Idler>& idlers, DWORD settleMs, int idleSeconds, int cpuSeconds) {
    LARGE_INTEGER phase;
    QueryPerformanceCounter(&phase);
    for (Idler& idler : idlers) {
        idler.run = Start(*idler.target, idler.until);
        idler.readyMs = MillisecondsSince(phase);
    }
    struct Event {
        double atMs;
        Idler* idler;
        Snapshot Idler::*into;
        const char* when;
    };
    std::vector<Event> events;
    for (Idler& idler : idlers) {
        double settled = idler.readyMs + settleMs;
        events.push_back({settled, &idler, &Idler::settled, "just after start"});
        events.push_back(
            {settled + cpuSeconds * 1000.0, &idler, &Idler::cpuEnd, "at the end of the CPU span"});
        events.push_back({settled + idleSeconds * 1000.0, &idler, &Idler::idleEnd,
                          "at the end of the idle span"});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.atMs < b.atMs; });
    std::fprintf(stderr, "nfbench: %zu programs idle side by side for %d s (CPU over %d s)\n",
                 idlers.size(), std::max(idleSeconds, cpuSeconds), cpuSeconds);
    for (const Event& event : events) {
        double wait = event.atMs - MillisecondsSince(phase);
        if (wait > 0) Sleep(DWORD(wait));
        Idler& idler = *event.idler;
        idler.*event.into = Take(*idler.target, idler.run, event.when);
        if (event.into == &Idler::cpuEnd)
            CheckNoThreadEnded(*idler.target, idler.settled, idler.cpuEnd);
    }
    for (auto idler = idlers.rbegin(); idler != idlers.rend(); ++idler)
        CloseAndWait(*idler->target, idler->run);  // the last started first: see iconsBefore
}

void PrintIdle(const Idler& idler, int idleSeconds, int cpuSeconds) {
    const char* name = idler.target->name.c_str();
    const PROCESS_MEMORY_COUNTERS_EX& start = idler.settled.memory;
    const PROCESS_MEMORY_COUNTERS_EX& end = idler.idleEnd.memory;
    std::printf("memory %s %lu %lu %lu\n", name,
                static_cast<unsigned long>(start.PeakWorkingSetSize),
                static_cast<unsigned long>(start.PagefileUsage),
                static_cast<unsigned long>(start.PrivateUsage));
    std::printf("idle %s %d %lu %lu %lu %lu\n", name, idleSeconds,
                static_cast<unsigned long>(start.WorkingSetSize),
                static_cast<unsigned long>(end.WorkingSetSize),
                static_cast<unsigned long>(start.PagefileUsage),
                static_cast<unsigned long>(end.PagefileUsage));
    std::printf("cpu %s %d %.1f %.1f %.1f %.1f %zu\n", name, cpuSeconds,
                double(idler.cpuEnd.user - idler.settled.user) / 10000.0,
                double(idler.cpuEnd.kernel - idler.settled.kernel) / 10000.0,
                double(idler.settled.user) / 10000.0, double(idler.settled.kernel) / 10000.0,
                idler.cpuEnd.threads.size());
}

int ParseCount(const char* text, const char* what, long minimum) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < minimum || value > 86400000L)
        Fail(std::string(what) + " must be a whole number of at least " + std::to_string(minimum) +
             ", not \"" + text + "\"");
    return int(value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr,
                     "usage: nfbench RUNS NIGHTFALL.EXE MINIMAL.EXE MINIMAL_TRAY.EXE "
                     "MINIMAL_MSGBOX.EXE MINIMAL_MSGBOX_MANIFEST.EXE SETTLE_MS IDLE_SECONDS "
                     "CPU_SECONDS\n");
        return 2;
    }
    int runs = ParseCount(argv[1], "RUNS", 1);
    DWORD settleMs = DWORD(ParseCount(argv[7], "SETTLE_MS", 0));
    int idleSeconds = ParseCount(argv[8], "IDLE_SECONDS", 1);
    int cpuSeconds = ParseCount(argv[9], "CPU_SECONDS", 1);
    QueryPerformanceFrequency(&g_frequency);

    const Target usage{"nightfall", argv[2], "/?", "#32770", "Nightfall", true, false};
    const Target resident{"nightfall", argv[2], "",  "NightfallResidentWindow",
                          nullptr,     false,   true};
    const Target minimal{"minimal", argv[3], "", "MinimalWindow", nullptr, false, false};
    const Target minimalTray{"minimal_tray", argv[4], "", "MinimalWindow", nullptr, false, true};
    const Target msgbox{"minimal_msgbox", argv[5], "", "#32770", "Nightfall", true, false};
    const Target msgboxManifest{
        "minimal_msgbox_manifest", argv[6], "", "#32770", "Nightfall", true, false};

    // One run of each first, not counted: the first start of a program pays for cold caches, and
    // the first icon for Wine's tray window. The message boxes' runs also check that the
    // yardsticks show what nightfall shows.
    const std::string usageText = BoxText(usage);
    for (const Target* box : {&msgbox, &msgboxManifest})
        if (BoxText(*box) != usageText)
            Fail(box->name + " shows another text than nightfall /?, which shows:\n" + usageText);
    TimeOnce(resident, Until::TrayIcon);
    TimeOnce(minimal);
    TimeOnce(minimalTray, Until::TrayIcon);

    // Interleaved, so that a slow spell of the machine weighs on every program alike.
    std::vector<double> usageTimes, msgboxTimes, msgboxManifestTimes;
    std::vector<double> residentTimes, minimalBesideResident, trayTimes, minimalTrayTimes;
    for (int i = 0; i < runs; ++i) {
        usageTimes.push_back(TimeOnce(usage));
        msgboxTimes.push_back(TimeOnce(msgbox));
        msgboxManifestTimes.push_back(TimeOnce(msgboxManifest));
        residentTimes.push_back(TimeOnce(resident));
        minimalBesideResident.push_back(TimeOnce(minimal));
        trayTimes.push_back(TimeOnce(resident, Until::TrayIcon));
        minimalTrayTimes.push_back(TimeOnce(minimalTray, Until::TrayIcon));
    }
    PrintTimes("usage", "nightfall", usageTimes);
    PrintTimes("usage", "minimal_msgbox", msgboxTimes);
    PrintTimes("usage", "minimal_msgbox_manifest", msgboxManifestTimes);
    PrintTimes("resident", "nightfall", residentTimes);
    PrintTimes("resident", "minimal", minimalBesideResident);
    PrintTimes("tray", "nightfall", trayTimes);
    PrintTimes("tray", "minimal_tray", minimalTrayTimes);
    std::fflush(stdout);

    std::vector<Idler> idlers{{&resident, Until::TrayIcon, {}, 0, {}, {}, {}},
                              {&minimal, Until::Window, {}, 0, {}, {}, {}},
                              {&minimalTray, Until::TrayIcon, {}, 0, {}, {}, {}}};
    IdleSideBySide(idlers, settleMs, idleSeconds, cpuSeconds);
    for (const Idler& idler : idlers) PrintIdle(idler, idleSeconds, cpuSeconds);
    return 0;
}
