// Times the opening of nightfall.exe's options window beside the opening of a standard Win32
// dialog (bench/standard_dialog.cpp), from inside Wine, the way a user opens them: the tray
// callback (message 1025, lParam WM_RBUTTONUP) is posted to each program's hidden window, which
// shows its tray menu with TrackPopupMenu; the menu is then driven with the keys it reads from
// its thread's queue (Down to "Options...", then Enter). Neither program opens its options
// from any other message: the menu returns the command to the code that showed it.
// scripts/bench.sh runs it and makes the table.
//
//   options_bench RUNS NIGHTFALL.EXE STANDARD_DIALOG.EXE
//
// Prints one line per figure, "FIGURE PROGRAM VALUES...":
//   visible NAME MEDIAN_MS MIN_MS MAX_MS   Enter posted to the menu -> the window is visible
//   painted NAME MEDIAN_MS MIN_MS MAX_MS   Enter posted -> the screen shows the window's final
//                                          picture (see ChooseOptions)
//   controls NAME CHILDREN SHOWN           child windows of the options window, and how many
//                                          of them are visible once it is open
//   method options MENU_SETTLE_MS STABLE_MS MAX_DIFFERENT_PERCENT   the constants below
//   copy screen MEDIAN_MS MIN_MS MAX_MS    one copy of the windows' place on the screen, the
//                                          cost of each poll for the picture
//   samples FIGURE NAME MS...              every timed opening, in the order they ran
// Any menu, window or picture that does not appear, or window that does not close, within 10 s
// is a failure, and so is a picture that is not the one of the first opening: the reason goes
// to stderr, both programs are ended and the exit code is 1.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr DWORD kTimeoutMs = 10000;
constexpr UINT kTrayCallbackMessage = WM_USER + 1;
// "Options..." is the sixth item that takes the selection (separators do not) in both menus.
constexpr int kDownsToOptions = 6;
constexpr char kOptionsShown[] = "visible options window after Enter on the menu's sixth item";
// Time left for the Down keys to be handled before Enter is posted and the clock starts.
constexpr DWORD kMenuSettleMs = 100;
// The picture counts as final once it has not changed for this long.
constexpr double kStableMs = 300;
// At most this share of the pixels may differ from the first opening's picture (a focus
// rectangle moved, say); more means the program showed something else. Only the client area
// counts.
constexpr double kMaxDifferentShare = 0.05;

LARGE_INTEGER g_frequency;
std::vector<HANDLE> g_children;

[[noreturn]] void Fail(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "options_bench: %s\n", what.c_str());
    for (HANDLE child : g_children) TerminateProcess(child, 1);
    for (HANDLE child : g_children) WaitForSingleObject(child, kTimeoutMs);
    std::exit(1);
}

double Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(g_frequency.QuadPart);
}

// A copy of the screen's pixels in a rectangle, read with BitBlt from the screen's DC: what the
// X server shows there, whichever window it belongs to.
class ScreenGrab {
public:
    explicit ScreenGrab(const RECT& r) : rect_(r) {
        width_ = r.right - r.left;
        height_ = r.bottom - r.top;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        screen_ = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen_);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_) Fail("cannot make a bitmap to copy the screen into");
        old_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<const DWORD*>(bits);
    }
    ~ScreenGrab() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
        ReleaseDC(nullptr, screen_);
    }
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    std::vector<DWORD> Take() {
        double start = Now();
        if (!BitBlt(dc_, 0, 0, width_, height_, screen_, rect_.left, rect_.top, SRCCOPY))
            Fail("cannot copy the screen (error " + std::to_string(GetLastError()) + ")");
        GdiFlush();
        std::vector<DWORD> picture(bits_, bits_ + std::size_t(width_) * std::size_t(height_));
        durations.push_back(Now() - start);
        return picture;
    }

    std::vector<double> durations;  // of every copy, in milliseconds

private:
    RECT rect_;
    int width_ = 0, height_ = 0;
    HDC screen_ = nullptr, dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const DWORD* bits_ = nullptr;
};

// Pixels that differ between two pictures of one place, counted within part of it (in the
// pictures' own coordinates); the whole picture when part is empty.
std::size_t Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b, LONG width,
                      const RECT& part = {}) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const LONG x = LONG(i % std::size_t(width)), y = LONG(i / std::size_t(width));
        if (!IsRectEmpty(&part) &&
            (x < part.left || x >= part.right || y < part.top || y >= part.bottom))
            continue;
        count += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    }
    return count;
}

struct Target {
    Target(std::string name_, std::string exe_, const char* hostClass_, const char* optionsClass_,
           const char* optionsTitle_, bool optionsIsHost_)
        : name(std::move(name_)),
          exe(std::move(exe_)),
          hostClass(hostClass_),
          optionsClass(optionsClass_),
          optionsTitle(optionsTitle_),
          optionsIsHost(optionsIsHost_) {}
    std::string name;
    std::string exe;
    const char* hostClass;     // the hidden window that gets the tray callback
    const char* optionsClass;  // the options window, by class and title
    const char* optionsTitle;
    bool optionsIsHost;  // nightfall's hidden window is its options window
    // Filled in by Launch and the first opening.
    PROCESS_INFORMATION process{};
    HWND host = nullptr;
    RECT rect{};                    // where the options window shows
    RECT client{};                  // its client area, within rect
    std::vector<DWORD> reference;   // its final picture at the first opening
    std::vector<DWORD> background;  // the screen there while it is closed
    int children = 0, shownChildren = 0;
};

HWND FindOwned(const char* windowClass, const char* title, DWORD processId, bool visible) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, windowClass, title))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && (!visible || IsWindowVisible(window))) return window;
    }
    return nullptr;
}

template <typename Done>
void WaitFor(const Target& target, const std::string& what, Done done) {
    double start = Now();
    while (!done()) {
        if (WaitForSingleObject(target.process.hProcess, 1) == WAIT_OBJECT_0)
            Fail(target.name + " ended while waiting for " + what);
        if (Now() - start > kTimeoutMs)
            Fail("no " + what + " from " + target.name + " within 10 s");
    }
}

void Launch(Target& target) {
    std::string commandLine = "\"" + target.exe + "\"";
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(target.exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &target.process))
        Fail("cannot start " + target.exe + " (error " + std::to_string(GetLastError()) + ")");
    g_children.push_back(target.process.hProcess);
    WaitFor(target, std::string("a window of class ") + target.hostClass, [&] {
        return (target.host = FindOwned(target.hostClass, nullptr, target.process.dwProcessId,
                                        false)) != nullptr;
    });
    if (WaitForInputIdle(target.process.hProcess, kTimeoutMs) != 0)
        Fail(target.name + " did not wait for input within 10 s of its start");
}

HWND OptionsWindow(const Target& target, bool visible) {
    if (target.optionsIsHost)
        return visible && !IsWindowVisible(target.host) ? nullptr : target.host;
    return FindOwned(target.optionsClass, target.optionsTitle, target.process.dwProcessId, visible);
}

// Right-click on the tray icon, then Down to "Options..." in the menu that shows; returns with
// Enter not yet given.
void OpenMenu(const Target& target) {
    PostMessageA(target.host, kTrayCallbackMessage, 0, WM_RBUTTONUP);
    WaitFor(target, "visible tray menu (class #32768)", [&] {
        return FindOwned("#32768", nullptr, target.process.dwProcessId, true) != nullptr;
    });
    // The menu's loop reads every key message of its thread's queue.
    for (int i = 0; i < kDownsToOptions; ++i) PostMessageA(target.host, WM_KEYDOWN, VK_DOWN, 0);
    Sleep(kMenuSettleMs);
    if (OptionsWindow(target, true)) Fail(target.name + "'s options window opened too early");
}

struct Opening {
    double visibleMs = 0, paintedMs = 0;
};

// Only the client area: a dialog's caption shows active at one opening and inactive at another.
std::size_t DifferingFromFirst(const Target& target, const std::vector<DWORD>& picture) {
    return Differing(picture, target.reference, target.rect.right - target.rect.left,
                     target.client);
}

bool LooksAsAtFirst(const Target& target, const std::vector<DWORD>& picture) {
    const RECT& c = target.client;
    std::size_t pixels = std::size_t(c.right - c.left) * std::size_t(c.bottom - c.top);
    return double(DifferingFromFirst(target, picture)) <= kMaxDifferentShare * double(pixels);
}

// From Enter: polls every millisecond until the options window is visible, then copies its
// place on the screen at every poll. The picture is final once it stays the same for kStableMs
// and looks as at the first opening; "painted" is the first poll that showed it. A picture that
// stays for kStableMs but is another (the window half painted while the machine stalled) is not
// final: the polls go on until the window shows the right one, or fail after 10 s. The copy
// reads what the X server shows, so the figure also covers Wine handing the painted window to X.
Opening ChooseOptions(const Target& target, ScreenGrab& grab) {
    Opening result;
    double start = Now();
    PostMessageA(target.host, WM_KEYDOWN, VK_RETURN, 0);
    WaitFor(target, kOptionsShown, [&] { return OptionsWindow(target, true); });
    result.visibleMs = Now() - start;
    std::vector<DWORD> last = target.background;
    double changedAt = start, lastPoll = start;
    for (;;) {
        std::vector<DWORD> picture = grab.Take();
        double at = Now();
        if (picture != last) {
            last = std::move(picture);
            changedAt = at;
        }
        lastPoll = at;
        if (lastPoll - changedAt >= kStableMs && LooksAsAtFirst(target, last)) break;
        if (lastPoll - start > kTimeoutMs) {
            const RECT& c = target.client;
            Fail("the options window of " + target.name + " showed no lasting picture like " +
                 "its first opening's within 10 s: the last one differs in " +
                 std::to_string(DifferingFromFirst(target, last)) + " of the " +
                 std::to_string((c.right - c.left) * (c.bottom - c.top)) +
                 " pixels of its client area");
        }
        Sleep(1);
    }
    result.paintedMs = changedAt - start;
    return result;
}

void CloseOptions(const Target& target, ScreenGrab& grab) {
    HWND options = OptionsWindow(target, true);
    if (!options) Fail("the options window of " + target.name + " is not open");
    HWND cancel = FindWindowExA(options, nullptr, nullptr, "Cancel");
    if (!cancel) Fail("the options window of " + target.name + " has no Cancel button");
    PostMessageA(cancel, BM_CLICK, 0, 0);
    WaitFor(target, "closing of its options window", [&] { return !OptionsWindow(target, true); });
    // The next opening starts from the bare screen.
    WaitFor(target, "screen without its options window",
            [&] { return grab.Take() == target.background; });
}

BOOL CALLBACK CountChild(HWND child, LPARAM lParam) {
    auto* counts = reinterpret_cast<int*>(lParam);
    ++counts[0];
    if (IsWindowVisible(child)) ++counts[1];
    return TRUE;
}

// The first opening, not counted: it pays for cold caches, and gives the place, the bare
// screen there and the final picture that every timed opening must show again.
void FirstOpening(Target& target) {
    RECT full{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::vector<DWORD> before = ScreenGrab(full).Take();
    OpenMenu(target);
    PostMessageA(target.host, WM_KEYDOWN, VK_RETURN, 0);
    WaitFor(target, kOptionsShown, [&] { return OptionsWindow(target, true); });
    HWND options = OptionsWindow(target, true);
    GetWindowRect(options, &target.rect);
    if (target.rect.left < 0 || target.rect.top < 0 || target.rect.right > full.right ||
        target.rect.bottom > full.bottom)
        Fail("the options window of " + target.name + " is not wholly on the screen");
    GetClientRect(options, &target.client);
    MapWindowPoints(options, nullptr, reinterpret_cast<POINT*>(&target.client), 2);
    OffsetRect(&target.client, -target.rect.left, -target.rect.top);
    if (IsRectEmpty(&target.client))
        Fail("the options window of " + target.name + " has no client area");
    // The bare screen at that place: from before the menu showed.
    {
        const LONG width = target.rect.right - target.rect.left;
        target.background.clear();
        for (LONG y = target.rect.top; y < target.rect.bottom; ++y) {
            const DWORD* row = before.data() + std::size_t(y) * std::size_t(full.right);
            target.background.insert(target.background.end(), row + target.rect.left,
                                     row + target.rect.left + width);
        }
    }
    ScreenGrab grab(target.rect);
    // Settle as a timed opening would, then keep the picture.
    double changedAt = Now();
    std::vector<DWORD> last;
    while (Now() - changedAt < kStableMs * 2) {
        std::vector<DWORD> picture = grab.Take();
        if (picture != last) {
            last = std::move(picture);
            changedAt = Now();
        }
        Sleep(1);
    }
    target.reference = last;
    std::size_t covered =
        Differing(target.reference, target.background, target.rect.right - target.rect.left);
    if (double(covered) < 0.5 * double(target.reference.size()))
        Fail("the options window of " + target.name + " does not show on the screen: only " +
             std::to_string(covered) + " of " + std::to_string(target.reference.size()) +
             " pixels differ from the bare screen");
    int counts[2] = {0, 0};
    EnumChildWindows(options, CountChild, reinterpret_cast<LPARAM>(counts));
    target.children = counts[0];
    target.shownChildren = counts[1];
    CloseOptions(target, grab);
}

void Quit(Target& target) {
    PostMessageA(target.host, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(target.process.hProcess, kTimeoutMs) != WAIT_OBJECT_0)
        Fail(target.name + " did not end within 10 s of being closed");
    DWORD code = 0;
    GetExitCodeProcess(target.process.hProcess, &code);
    if (code != 0) Fail(target.name + " ended with code " + std::to_string(code));
    g_children.erase(std::find(g_children.begin(), g_children.end(), target.process.hProcess));
    CloseHandle(target.process.hThread);
    CloseHandle(target.process.hProcess);
}

void PrintTimes(const char* figure, const std::string& name, std::vector<double> samples,
                bool withSamples = true) {
    if (withSamples) {
        std::printf("samples %s %s", figure, name.c_str());
        for (double sample : samples) std::printf(" %.2f", sample);
        std::printf("\n");
    }
    std::sort(samples.begin(), samples.end());
    std::size_t n = samples.size();
    double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    std::printf("%s %s %.2f %.2f %.2f\n", figure, name.c_str(), median, samples.front(),
                samples.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: options_bench RUNS NIGHTFALL.EXE STANDARD_DIALOG.EXE\n");
        return 2;
    }
    char* end = nullptr;
    long runs = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || runs < 1 || runs > 100000)
        Fail(std::string("RUNS must be a whole number of at least 1, not \"") + argv[1] + "\"");
    QueryPerformanceFrequency(&g_frequency);

    // The menus open at the pointer: bottom left, clear of the options windows (centred) and of
    // Wine's tray window (top left).
    SetCursorPos(2, GetSystemMetrics(SM_CYSCREEN) - 10);

    Target nightfall{"nightfall", argv[2], "NightfallResidentWindow", nullptr, nullptr, true};
    Target standard{"standard_dialog", argv[3], "StandardDialogHost", "#32770", "Options", false};
    Launch(nightfall);
    Launch(standard);
    FirstOpening(nightfall);
    FirstOpening(standard);
    if (std::memcmp(&nightfall.rect, &standard.rect, sizeof(RECT)) != 0)
        Fail("the two options windows are not at the same place and size");
    ScreenGrab grab(nightfall.rect);

    // Interleaved, so that a slow spell of the machine weighs on both alike.
    std::vector<double> visible[2], painted[2];
    Target* targets[2] = {&nightfall, &standard};
    for (long i = 0; i < runs; ++i)
        for (int t = 0; t < 2; ++t) {
            Target& target = *targets[t];
            OpenMenu(target);
            Opening opening = ChooseOptions(target, grab);
            visible[t].push_back(opening.visibleMs);
            painted[t].push_back(opening.paintedMs);
            CloseOptions(target, grab);
        }
    for (int t = 0; t < 2; ++t) {
        PrintTimes("visible", targets[t]->name, visible[t]);
        PrintTimes("painted", targets[t]->name, painted[t]);
        std::printf("controls %s %d %d\n", targets[t]->name.c_str(), targets[t]->children,
                    targets[t]->shownChildren);
    }
    PrintTimes("copy", "screen", grab.durations, false);
    std::printf("method options %lu %.0f %.0f\n", static_cast<unsigned long>(kMenuSettleMs),
                kStableMs, kMaxDifferentShare * 100);
    std::fflush(stdout);
    Quit(standard);
    Quit(nightfall);
    return 0;
}
