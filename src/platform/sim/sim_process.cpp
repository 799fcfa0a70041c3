/*
 * Simulates a handful of Windows process and system calls for tests: a fixed version table, a
 * stored user name, mutexes, process launch, waits and message texts. Several calls append a text
 * line to calls, so a test can check which calls were made, in what order and with what arguments.
 * Handles handed out here come from NewHandle. Flags such as versionCallFails and processesStart
 * decide whether the matching call fails.
 */
#include <cstring>
#include <map>
#include <string>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

// Each version maps to one fixed triple, and Later reports a single triple for every newer system.
// With versionCallFails set, the call fails and leaves out untouched.
bool SimPlatform::GetVersionEx(OsVersion& out) {
    if (versionCallFails) return false;
    switch (version_) {
    case WinVersion::Win95:
        out = {1, 4, 0};
        break;
    case WinVersion::Win98:
        out = {1, 4, 10};
        break;
    case WinVersion::WinMe:
        out = {1, 4, 90};
        break;
    case WinVersion::NT4:
        out = {2, 4, 0};
        break;
    case WinVersion::Win2000:
        out = {2, 5, 0};
        break;
    case WinVersion::WinXP:
        out = {2, 5, 1};
        break;
    case WinVersion::Win2003:
        out = {2, 5, 2};
        break;
    case WinVersion::Later:
        out = {2, 6, 1};
        break;
    }
    return true;
}

bool SimPlatform::GetUserName(char* buffer, std::uint32_t& size) {
    // needed counts the terminator, so a five-character name needs a size of 6. An empty name
    // fails just like a short buffer and reports a size of 1.
    std::uint32_t needed = std::uint32_t(userName.size()) + 1;
    if (userName.empty() || needed > size) {
        size = needed;  // with ERROR_INSUFFICIENT_BUFFER as the last error
        return false;
    }
    std::memcpy(buffer, userName.c_str(), needed);
    size = needed;
    return true;
}

bool SimPlatform::RegisterServiceProcess(std::uint32_t id, std::uint32_t type) {
    if (!Is9xFamily()) return false;  // not exported on the NT family
    // Only registrations that succeed are logged.
    calls.push_back("RegisterServiceProcess(" + std::to_string(id) + "," + std::to_string(type) +
                    ")");
    return true;
}

Handle SimPlatform::CreateMutex(bool initialOwner, const std::string& name,
                                std::uint32_t& lastError) {
    calls.push_back("CreateMutex(" + std::to_string(initialOwner) + "," + name + ")");
    // insert reports whether the name is new. The first CreateMutex of a name gets 0, and every
    // later one gets kErrorAlreadyExists, yet each call still receives a fresh handle. CloseHandle
    // below does not remove the name.
    lastError = mutexes.insert(name).second ? 0 : kErrorAlreadyExists;
    return NewHandle();
}

void SimPlatform::CloseHandle(Handle handle) {
    // Only records the call; no handle or mutex state changes.
    calls.push_back("CloseHandle(" + Hex(handle) + ")");
}

bool SimPlatform::CreateProcess(const std::string& commandLine, bool inheritHandles,
                                std::uint32_t creationFlags, Handle& process, Handle& thread) {
    calls.push_back("CreateProcess(\"" + commandLine + "\"," + std::to_string(inheritHandles) +
                    "," + Hex(creationFlags) + ")");
    // With processesStart off, both handles come back as 0 along with the failure.
    if (!processesStart) {
        process = thread = 0;
        return false;
    }
    process = NewHandle();
    thread = NewHandle();
    return true;
}

std::uint32_t SimPlatform::WaitForSingleObject(Handle handle, std::uint32_t milliseconds) {
    calls.push_back("WaitForSingleObject(" + Hex(handle) + "," + std::to_string(milliseconds) +
                    ")");
    // Returns 0 at once, whatever the handle or timeout, without any waiting.
    return 0;
}

std::uint32_t SimPlatform::FormatMessage(std::uint32_t, std::uint32_t messageId, std::uint32_t,
                                         char* buffer, std::uint32_t size) {
    // The texts as Windows gives them, each ending in a line break.
    static const std::map<std::uint32_t, std::string> kTexts = {
        {2, "The system cannot find the file specified.\r\n"},
        {5, "Access is denied.\r\n"},
    };
    auto it = kTexts.find(messageId);
    // Unknown ids fail with 0, and so do buffers without room for both the text and its
    // terminator. "Access is denied.\r\n" is 19 characters, so size must be at least 20, and the
    // call then returns 19.
    if (it == kTexts.end() || it->second.size() + 1 > size) return 0;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return std::uint32_t(it->second.size());
}

}  // namespace nf::sim
