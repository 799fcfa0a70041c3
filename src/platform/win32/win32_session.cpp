/*
 * Wraps the calls for process-token privileges, shutdown, logoff, workstation locking and power
 * states, turning each BOOL or BOOLEAN result into bool. Handles cross the interface as the
 * program's Handle integer. Calls that some Windows versions lack are looked up by name when made,
 * and report false if the function cannot be found. AdjustTokenPrivileges takes the token from
 * OpenProcessToken and the 64-bit LUID packed by LookupPrivilegeValue.
 */
#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

bool Win32Platform::OpenProcessToken(std::uint32_t access, Handle& token) {
    HANDLE result = nullptr;
    BOOL ok = ::OpenProcessToken(::GetCurrentProcess(), access, &result);
    // On failure the token is reported as 0, never as a leftover value.
    token = ok ? reinterpret_cast<Handle>(result) : 0;
    return ok != 0;
}

bool Win32Platform::LookupPrivilegeValue(const char* system, const char* name,
                                         std::uint64_t& luid) {
    LUID value{};
    BOOL ok = ::LookupPrivilegeValueA(system, name, &value);
    // HighPart goes through uint32 so a negative value cannot sign-extend into the upper half. For
    // example, HighPart 1 and LowPart 5 give 0x100000005. AdjustTokenPrivileges splits it back the
    // same way.
    luid = (std::uint64_t(std::uint32_t(value.HighPart)) << 32) | value.LowPart;
    return ok != 0;
}

bool Win32Platform::AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                                          std::uint32_t attributes, std::uint32_t previousLength) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Luid.LowPart = DWORD(luid);
    privileges.Privileges[0].Luid.HighPart = LONG(luid >> 32);
    privileges.Privileges[0].Attributes = attributes;
    // Room for the previous state, aligned so it can be read as a TOKEN_PRIVILEGES. It stays
    // local; the previous state never reaches the caller.
    alignas(8) unsigned char previous[64] = {};
    DWORD returned = 0;
    // The call is never told of more room than the 64 bytes that exist.
    if (previousLength > sizeof previous) previousLength = sizeof previous;
    return ::AdjustTokenPrivileges(reinterpret_cast<HANDLE>(token), disableAll, &privileges,
                                   previousLength, reinterpret_cast<PTOKEN_PRIVILEGES>(previous),
                                   &returned) != 0;
}

bool Win32Platform::ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) {
    return ::ExitWindowsEx(flags, reserved) != 0;
}

bool Win32Platform::LockWorkStation() {
    using Fn = BOOL(WINAPI*)();
    auto fn = Lookup<Fn>("user32.dll", "LockWorkStation");
    return fn && fn() != 0;
}

bool Win32Platform::SetSystemPowerState(bool suspend, bool force) {
    // Windows 95 and 98 have it, NT 4 does not: looked up, so the program still starts there.
    using Fn = BOOL(WINAPI*)(BOOL, BOOL);
    auto fn = Lookup<Fn>("kernel32.dll", "SetSystemPowerState");
    return fn && fn(suspend, force) != 0;
}

// Both power checks count a missing powrprof.dll or export as "not allowed".
bool Win32Platform::IsPwrSuspendAllowed() {
    using Fn = BOOLEAN(WINAPI*)();
    auto fn = Lookup<Fn>("powrprof.dll", "IsPwrSuspendAllowed");
    return fn && fn() != 0;
}

bool Win32Platform::IsPwrHibernateAllowed() {
    using Fn = BOOLEAN(WINAPI*)();
    auto fn = Lookup<Fn>("powrprof.dll", "IsPwrHibernateAllowed");
    return fn && fn() != 0;
}

}  // namespace nf
