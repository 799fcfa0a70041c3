/*
 * Simulated session and privilege calls: each appends a text record of its call and its arguments
 * to calls, then answers from the simulated Windows version and from flags the test sets, such as
 * adjustPrivilegesError, suspendAllowed and hibernateAllowed. The token from OpenProcessToken is
 * what AdjustTokenPrivileges checks, so the zero token of the Is9xFamily path makes a later
 * adjustment fail with kErrorInvalidHandle.
 */
#include "platform/sim/sim_platform.h"

namespace nf::sim {

bool SimPlatform::OpenProcessToken(std::uint32_t access, Handle& token) {
    calls.push_back("OpenProcessToken(" + Hex(access) + ")");
    if (Is9xFamily()) {  // no security on the 9x family
        // A zero token, so a caller that passes it on to AdjustTokenPrivileges gets the
        // invalid-handle error.
        token = 0;
        lastErrorCode = kErrorCallNotImplemented;
        return false;
    }
    token = NewHandle();
    return true;
}

bool SimPlatform::LookupPrivilegeValue(const char* system, const char* name, std::uint64_t& luid) {
    calls.push_back(std::string("LookupPrivilegeValue(") +
                    (system ? "\"" + std::string(system) + "\"" : "null") + "," +
                    (name ? name : "null") + ")");
    if (Is9xFamily()) {
        lastErrorCode = kErrorCallNotImplemented;
        return false;
    }
    // A fixed value; AdjustTokenPrivileges records whatever luid it is given without checking it.
    luid = 19;
    return true;
}

bool SimPlatform::AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                                        std::uint32_t attributes, std::uint32_t previousLength) {
    calls.push_back("AdjustTokenPrivileges(" + std::to_string(disableAll) + "," +
                    std::to_string(luid) + "," + std::to_string(attributes) + "," +
                    std::to_string(previousLength) + ")");
    if (token == 0) {
        lastErrorCode = std::uint32_t(kErrorInvalidHandle);
        return false;
    }
    // A nonzero adjustPrivilegesError fails the call with that code even for a valid token.
    if (adjustPrivilegesError != 0) {
        lastErrorCode = adjustPrivilegesError;
        return false;
    }
    return true;
}

bool SimPlatform::ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) {
    calls.push_back("ExitWindowsEx(" + Hex(flags) + "," + Hex(reserved) + ")");
    return true;
}

bool SimPlatform::LockWorkStation() {
    calls.push_back("LockWorkStation()");
    return HasNT5Services();  // missing on the 9x family and NT 4
}

bool SimPlatform::SetSystemPowerState(bool suspend, bool force) {
    calls.push_back("SetSystemPowerState(" + std::to_string(suspend) + "," + std::to_string(force) +
                    ")");
    return true;
}

bool SimPlatform::IsPwrSuspendAllowed() {
    calls.push_back("IsPwrSuspendAllowed()");
    // Both conditions must hold; e.g. NT4 with suspendAllowed set still answers false.
    return version_ != WinVersion::Win95 && version_ != WinVersion::NT4 && suspendAllowed;
}

bool SimPlatform::IsPwrHibernateAllowed() {
    calls.push_back("IsPwrHibernateAllowed()");
    return version_ != WinVersion::Win95 && version_ != WinVersion::NT4 && hibernateAllowed;
}

}  // namespace nf::sim
