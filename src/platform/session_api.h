// Ending and suspending the session: privileges, ExitWindowsEx, the workstation lock, the
// power state and what the power service allows.
#pragma once

#include <cstdint>

#include "platform/system_types.h"

namespace nf {

class SessionApi {
public:
    // The token of the running process; close it with ProcessApi::CloseHandle.
    virtual bool OpenProcessToken(std::uint32_t access, Handle& token) = 0;
    virtual bool LookupPrivilegeValue(const char* system, const char* name,
                                      std::uint64_t& luid) = 0;
    virtual bool AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                                       std::uint32_t attributes, std::uint32_t previousLength) = 0;
    virtual bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) = 0;
    // LockWorkStation is missing before NT 5; false when it is missing or fails.
    virtual bool LockWorkStation() = 0;
    virtual bool SetSystemPowerState(bool suspend, bool force) = 0;
    // powrprof; a missing entry point reads as not allowed.
    virtual bool IsPwrSuspendAllowed() = 0;
    virtual bool IsPwrHibernateAllowed() = 0;

protected:
    ~SessionApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
