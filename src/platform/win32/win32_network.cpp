#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

// Both are missing from advapi32 on the 9x family: looked up, so that the program starts there.

bool Win32Platform::InitiateSystemShutdown(const char* computer, const char* message,
                                           std::uint32_t timeoutSeconds, bool forceAppsClosed,
                                           bool rebootAfter) {
    using Fn = BOOL(WINAPI*)(LPSTR, LPSTR, DWORD, BOOL, BOOL);
    auto fn = Lookup<Fn>("advapi32.dll", "InitiateSystemShutdownA");
    if (!fn) {
        ::SetLastError(kErrorCallNotImplemented);
        return false;
    }
    return fn(const_cast<LPSTR>(computer), const_cast<LPSTR>(message), timeoutSeconds,
              forceAppsClosed, rebootAfter) != 0;
}

bool Win32Platform::AbortSystemShutdown(const char* computer) {
    using Fn = BOOL(WINAPI*)(LPSTR);
    auto fn = Lookup<Fn>("advapi32.dll", "AbortSystemShutdownA");
    if (!fn) {
        ::SetLastError(kErrorCallNotImplemented);
        return false;
    }
    return fn(const_cast<LPSTR>(computer)) != 0;
}

std::uint32_t Win32Platform::GetLastError() { return ::GetLastError(); }

}  // namespace nf
