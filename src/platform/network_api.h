// Shutting down a computer over the network, or the local one: InitiateSystemShutdownA, its
// abort, and the last error that tells why a call failed.
#pragma once

#include <cstdint>

namespace nf {

// The last error of a call the system does not have (ERROR_CALL_NOT_IMPLEMENTED).
constexpr std::uint32_t kErrorCallNotImplemented = 120;

class NetworkApi {
public:
    // InitiateSystemShutdownA; a null computer name addresses the local computer. False when it
    // fails, the reason in the last error; the 9x family has no such call (error 120).
    virtual bool InitiateSystemShutdown(const char* computer, const char* message,
                                        std::uint32_t timeoutSeconds, bool forceAppsClosed,
                                        bool rebootAfter) = 0;
    // AbortSystemShutdownA; as above.
    virtual bool AbortSystemShutdown(const char* computer) = 0;
    // The calling thread's last error, as the failing call left it.
    virtual std::uint32_t GetLastError() = 0;

protected:
    ~NetworkApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
