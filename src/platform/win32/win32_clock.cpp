#include <map>
#include <utility>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {

// The sink of each timer set through SetTimer, by window and id. Timer procedures run on the
// one thread that sets them, from its message loop.
std::map<std::pair<HWND, UINT_PTR>, TimerSink*> timerSinks;

void CALLBACK TimerProcedure(HWND window, UINT, UINT_PTR id, DWORD) {
    auto found = timerSinks.find({window, id});
    if (found != timerSinks.end()) found->second->OnTimer(reinterpret_cast<Handle>(window), id);
}

}  // namespace

std::uintptr_t Win32Platform::SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                                       TimerSink& sink) {
    HWND owner = reinterpret_cast<HWND>(window);
    UINT_PTR result = ::SetTimer(owner, id, milliseconds, TimerProcedure);
    if (result != 0) timerSinks[{owner, owner ? id : result}] = &sink;
    return result;
}

bool Win32Platform::KillTimer(Handle window, std::uintptr_t id) {
    HWND owner = reinterpret_cast<HWND>(window);
    timerSinks.erase({owner, id});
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
