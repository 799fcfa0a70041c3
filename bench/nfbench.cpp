// Times and weighs nightfall.exe beside the minimal Win32 program, from inside Wine: every child
// is started with CreateProcess here, so the start-up of the `wine` command itself is paid once,
// by this program, and counted in no figure. scripts/bench.sh runs it and makes the table.
//
//   nfbench RUNS NIGHTFALL.EXE MINIMAL.EXE [SETTLE_MS]
//
// Prints one line per figure, "FIGURE PROGRAM VALUES...":
//   usage NAME MEDIAN_MS MIN_MS MAX_MS       nightfall "/?" to its message box; minimal to its window
//   resident NAME MEDIAN_MS MIN_MS MAX_MS    nightfall without arguments to its hidden window
//   memory NAME PEAK_WORKING_SET PAGEFILE_USAGE PRIVATE_USAGE   (bytes, SETTLE_MS after start)
//   samples FIGURE NAME MS...                every timed start, in the order they ran
// Any window that does not appear, or process that does not end, within 10 s is a failure: the
// reason goes to stderr, the child is ended and the exit code is 1.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 10000;

struct Target {
    std::string name;
    std::string exe;
    std::string arguments;
    const char* windowClass;
    const char* windowTitle;  // nullptr: any title
    bool pressOk;             // a message box: press OK; otherwise post WM_CLOSE
};

struct Running {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    double startMs = 0;
};

HANDLE g_child = nullptr;  // ended on failure so that no copy outlives the run
LARGE_INTEGER g_frequency;

[[noreturn]] void Fail(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "nfbench: %s\n", what.c_str());
    if (g_child) {
        TerminateProcess(g_child, 1);
        WaitForSingleObject(g_child, kTimeoutMs);
    }
    std::exit(1);
}

double MillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(g_frequency.QuadPart);
}

// Starts the target and polls every millisecond for its window; the time runs from just before
// CreateProcess to the first poll that finds the window.
Running Start(const Target& target) {
    std::string commandLine = "\"" + target.exe + "\"";
    if (!target.arguments.empty()) commandLine += " " + target.arguments;
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    Running run;

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(target.exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &run.process))
        Fail("cannot start " + target.exe + " (error " + std::to_string(GetLastError()) + ")");
    g_child = run.process.hProcess;
    for (;;) {
        HWND window = FindWindowA(target.windowClass, target.windowTitle);
        DWORD owner = 0;
        if (window) GetWindowThreadProcessId(window, &owner);
        if (window && owner == run.process.dwProcessId) {
            run.startMs = MillisecondsSince(start);
            run.window = window;
            return run;
        }
        // Doubles as the 1 ms pause between polls.
        if (WaitForSingleObject(run.process.hProcess, 1) == WAIT_OBJECT_0)
            Fail(target.name + " ended before a window of class \"" + target.windowClass +
                 "\" appeared");
        if (MillisecondsSince(start) > kTimeoutMs)
            Fail("no window of class \"" + std::string(target.windowClass) + "\" from " +
                 target.name + " within 10 s");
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
    CloseHandle(run.process.hThread);
    CloseHandle(run.process.hProcess);
    g_child = nullptr;
}

double TimeOnce(const Target& target) {
    Running run = Start(target);
    CloseAndWait(target, run);
    return run.startMs;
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

void Weigh(const Target& target, DWORD settleMs) {
    Running run = Start(target);
    Sleep(settleMs);
    if (WaitForSingleObject(run.process.hProcess, 0) == WAIT_OBJECT_0)
        Fail(target.name + " ended while it was being weighed");
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(run.process.hProcess,
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        Fail("GetProcessMemoryInfo failed for " + target.name + " (error " +
             std::to_string(GetLastError()) + ")");
    std::printf("memory %s %lu %lu %lu\n", target.name.c_str(),
                static_cast<unsigned long>(counters.PeakWorkingSetSize),
                static_cast<unsigned long>(counters.PagefileUsage),
                static_cast<unsigned long>(counters.PrivateUsage));
    CloseAndWait(target, run);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: nfbench RUNS NIGHTFALL.EXE MINIMAL.EXE [SETTLE_MS]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    if (runs < 1) Fail("RUNS must be at least 1");
    DWORD settleMs = argc == 5 ? DWORD(std::strtoul(argv[4], nullptr, 10)) : 2000;
    QueryPerformanceFrequency(&g_frequency);

    const Target usage{"nightfall", argv[2], "/?", "#32770", "Nightfall", true};
    const Target resident{"nightfall", argv[2], "", "NightfallResidentWindow", nullptr, false};
    const Target minimal{"minimal", argv[3], "", "MinimalWindow", nullptr, false};

    // One run of each first, not counted: the first start of a program pays for cold caches.
    TimeOnce(usage);
    TimeOnce(resident);
    TimeOnce(minimal);

    // Interleaved, so that a slow spell of the machine weighs on both programs alike.
    std::vector<double> usageTimes, residentTimes, minimalBesideUsage, minimalBesideResident;
    for (int i = 0; i < runs; ++i) {
        usageTimes.push_back(TimeOnce(usage));
        minimalBesideUsage.push_back(TimeOnce(minimal));
        residentTimes.push_back(TimeOnce(resident));
        minimalBesideResident.push_back(TimeOnce(minimal));
    }
    PrintTimes("usage", "nightfall", usageTimes);
    PrintTimes("usage", "minimal", minimalBesideUsage);
    PrintTimes("resident", "nightfall", residentTimes);
    PrintTimes("resident", "minimal", minimalBesideResident);
    Weigh(resident, settleMs);
    Weigh(minimal, settleMs);
    return 0;
}
