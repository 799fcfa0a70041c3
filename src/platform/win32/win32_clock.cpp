/*
 * Timers run through the system's SetTimer with one shared procedure. Each timer's sink is kept in
 * timerSinks by window and id, and TimerProcedure looks the sink up to call OnTimer. KillTimer
 * removes the entry before stopping the timer.
 */
#include <vector>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {

// The sink of each timer set through SetTimer, by window and id. A handful at most; timer
// procedures run on the one thread that sets them, from its message loop.
struct TimerEntry {
    HWND window;
    UINT_PTR id;
    TimerSink* sink;
};
std::vector<TimerEntry> timerSinks;

TimerEntry* FindTimer(HWND window, UINT_PTR id) {
    for (TimerEntry& entry : timerSinks)
        if (entry.window == window && entry.id == id) return &entry;
    return nullptr;
}

void CALLBACK TimerProcedure(HWND window, UINT, UINT_PTR id, DWORD) {
    if (TimerEntry* entry = FindTimer(window, id))
        entry->sink->OnTimer(reinterpret_cast<Handle>(window), id);
}

}  // namespace

std::uintptr_t Win32Platform::SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                                       TimerSink& sink) {
    HWND owner = reinterpret_cast<HWND>(window);
    UINT_PTR result = ::SetTimer(owner, id, milliseconds, TimerProcedure);
    if (result == 0) return 0;
    // A timer without a window is known by the id the system returns, a windowed one by the id
    // asked for; e.g. a null window with a returned id of 12 is filed under 12.
    UINT_PTR key = owner ? id : result;
    // Setting the same timer again replaces its sink instead of adding a second entry.
    if (TimerEntry* entry = FindTimer(owner, key))
        entry->sink = &sink;
    else
        timerSinks.push_back({owner, key, &sink});
    return result;
}

bool Win32Platform::KillTimer(Handle window, std::uintptr_t id) {
    HWND owner = reinterpret_cast<HWND>(window);
    if (TimerEntry* entry = FindTimer(owner, id)) {
        *entry = timerSinks.back();
        timerSinks.pop_back();
    }
    return ::KillTimer(owner, id) != 0;
}

std::uint32_t Win32Platform::GetTickCount() { return ::GetTickCount(); }

void Win32Platform::GetLocalTime(LocalTime& out) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    out = {now.wYear, now.wMonth,  now.wDayOfWeek, now.wDay,
           now.wHour, now.wMinute, now.wSecond,    now.wMilliseconds};
}

}  // namespace nf
