// The system's security packages (secur32), as raw calls: enough to run an NTLM handshake
// between a client and a server role inside this process and to ask whom it authenticated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_types.h"

namespace nf {

// A credentials or context handle of the security package (its two words).
struct SecHandleValue {
    std::uintptr_t lower = 0;
    std::uintptr_t upper = 0;
};

// The logon identity, single-byte form; the domain may be empty.
struct LogonIdentity {
    std::string user;
    std::string domain;
    std::string password;
};

constexpr std::int32_t kSecEOk = 0;
constexpr std::int32_t kSecIContinueNeeded = 0x00090312;
constexpr std::int32_t kSecICompleteNeeded = 0x00090313;
constexpr std::int32_t kSecICompleteAndContinue = 0x00090314;
constexpr std::int32_t kSecELogonDenied = static_cast<std::int32_t>(0x8009030Cu);
constexpr std::int32_t kSecESecpkgNotFound = static_cast<std::int32_t>(0x80090305u);
constexpr std::uint32_t kSecpkgCredInbound = 1;
constexpr std::uint32_t kSecpkgCredOutbound = 2;

class SecurityApi {
public:
    // QuerySecurityPackageInfoA, then FreeContextBuffer of the information: its cbMaxToken.
    virtual std::int32_t QuerySecurityPackageMaxToken(const std::string& package,
                                                      std::uint32_t& maxToken) = 0;
    // AcquireCredentialsHandleA; identity only for the outbound (client) role.
    virtual std::int32_t AcquireCredentialsHandle(const std::string& package, std::uint32_t use,
                                                  const LogonIdentity* identity,
                                                  SecHandleValue& credentials) = 0;
    // InitializeSecurityContextA with no target, requirements 0 and the native representation.
    // context null on the first call; input empty then. output holds the buffer and its size
    // in, the bytes written out.
    virtual std::int32_t InitializeSecurityContext(const SecHandleValue& credentials,
                                                   const SecHandleValue* context,
                                                   const std::vector<std::uint8_t>& input,
                                                   SecHandleValue& newContext,
                                                   std::vector<std::uint8_t>& output) = 0;
    virtual std::int32_t AcceptSecurityContext(const SecHandleValue& credentials,
                                               const SecHandleValue* context,
                                               const std::vector<std::uint8_t>& input,
                                               SecHandleValue& newContext,
                                               std::vector<std::uint8_t>& output) = 0;
    virtual std::int32_t CompleteAuthToken(const SecHandleValue& context,
                                           std::vector<std::uint8_t>& output) = 0;
    // QueryContextAttributesA(SECPKG_ATTR_NAMES): the name the context authenticated, as
    // "DOMAIN\\user" or "user".
    virtual std::int32_t QueryContextUserName(const SecHandleValue& context,
                                              std::string& userName) = 0;
    virtual std::int32_t DeleteSecurityContext(const SecHandleValue& context) = 0;
    virtual std::int32_t FreeCredentialsHandle(const SecHandleValue& credentials) = 0;

protected:
    ~SecurityApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
