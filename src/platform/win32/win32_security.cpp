// The security package's calls go through the table secur32 hands out: the DLL is loaded when
// the first check runs, so the program also starts where it is missing (Windows 95).
#define SECURITY_WIN32
#include "platform/win32/windows_lean.h"

#include <security.h>
#include <sspi.h>

#undef AcquireCredentialsHandle
#undef InitializeSecurityContext
#undef QuerySecurityPackageInfo
#undef QueryContextAttributes

#include <cstring>

#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"

namespace nf {

namespace {

// The table is built once, on first use; a C++ static local is initialized a single time even with
// concurrent callers. When Lookup gives no InitSecurityInterfaceA, the table stays null for the
// life of the process, and every wrapper below returns kNoPackage.
PSecurityFunctionTableA Table() {
    static PSecurityFunctionTableA table = [] {
        auto init = Lookup<INIT_SECURITY_INTERFACE_A>("secur32.dll", "InitSecurityInterfaceA");
        return init ? init() : nullptr;
    }();
    return table;
}

// CredHandle and CtxtHandle are both SecHandle, so ToCred serves context handles too. The two
// halves are copied field for field between the system handle and SecHandleValue.
CredHandle ToCred(const SecHandleValue& h) { return {h.lower, h.upper}; }
SecHandleValue FromHandle(const SecHandle& h) { return {h.dwLower, h.dwUpper}; }

// Returned in place of a real status when the table, or the entry a wrapper needs, is absent, so
// callers see one code for a missing security package.
constexpr std::int32_t kNoPackage = static_cast<std::int32_t>(0x80090305u);

// One token in one buffer, as the handshake passes them.
struct TokenBuffer {
    SecBuffer buffer{};
    SecBufferDesc desc{};
    // desc points at this object's own buffer member, so a TokenBuffer works only where it was
    // built: a copy's desc would still point at the original. The memory at data is borrowed, and
    // cbBuffer tells the package how much room it has.
    TokenBuffer(void* data, std::size_t size) {
        buffer.cbBuffer = static_cast<unsigned long>(size);
        buffer.BufferType = SECBUFFER_TOKEN;
        buffer.pvBuffer = data;
        desc.ulVersion = SECBUFFER_VERSION;
        desc.cBuffers = 1;
        desc.pBuffers = &buffer;
    }
};

}  // namespace

// On success maxToken is the package's largest token size, a size callers can give the output
// vectors of the context calls below. It is left untouched on any failure.
std::int32_t Win32Platform::QuerySecurityPackageMaxToken(const std::string& package,
                                                         std::uint32_t& maxToken) {
    PSecurityFunctionTableA table = Table();
    if (!table || !table->QuerySecurityPackageInfoA) return kNoPackage;
    PSecPkgInfoA info = nullptr;
    SECURITY_STATUS status =
        table->QuerySecurityPackageInfoA(const_cast<SEC_CHAR*>(package.c_str()), &info);
    // A success status with no info is still reported as kNoPackage, so SEC_E_OK comes back only
    // when maxToken was written.
    if (status != SEC_E_OK || !info) return status != SEC_E_OK ? status : kNoPackage;
    maxToken = info->cbMaxToken;
    // The info record belongs to the package and goes back through the table's FreeContextBuffer.
    table->FreeContextBuffer(info);
    return SEC_E_OK;
}

// With identity null the package uses the logged-on user's credentials. Otherwise user, domain and
// password are passed as ANSI pointers into the caller's strings, with their lengths. credentials
// is written whatever the status, starting from a zeroed handle.
std::int32_t Win32Platform::AcquireCredentialsHandle(const std::string& package, std::uint32_t use,
                                                     const LogonIdentity* identity,
                                                     SecHandleValue& credentials) {
    PSecurityFunctionTableA table = Table();
    if (!table) return kNoPackage;
    SEC_WINNT_AUTH_IDENTITY_A id{};
    if (identity) {
        id.User = reinterpret_cast<unsigned char*>(const_cast<char*>(identity->user.c_str()));
        id.UserLength = static_cast<unsigned long>(identity->user.size());
        id.Domain = reinterpret_cast<unsigned char*>(const_cast<char*>(identity->domain.c_str()));
        id.DomainLength = static_cast<unsigned long>(identity->domain.size());
        id.Password =
            reinterpret_cast<unsigned char*>(const_cast<char*>(identity->password.c_str()));
        id.PasswordLength = static_cast<unsigned long>(identity->password.size());
        id.Flags = SEC_WINNT_AUTH_IDENTITY_ANSI;
    }
    CredHandle handle{};
    TimeStamp expiry{};
    SECURITY_STATUS status = table->AcquireCredentialsHandleA(
        nullptr, const_cast<SEC_CHAR*>(package.c_str()), use, nullptr, identity ? &id : nullptr,
        nullptr, nullptr, &handle, &expiry);
    credentials = FromHandle(handle);
    return status;
}

// Runs the client side of the handshake one step per call. The first call passes context null, and
// the input token is then left out. Each later call passes the previous context and the server's
// reply. The caller sizes output beforehand. After a non-negative status, which includes the
// continue codes, output is cut to the bytes written: 12000 bytes of room and a 350-byte token
// leave 350.
std::int32_t Win32Platform::InitializeSecurityContext(const SecHandleValue& credentials,
                                                      const SecHandleValue* context,
                                                      const std::vector<std::uint8_t>& input,
                                                      SecHandleValue& newContext,
                                                      std::vector<std::uint8_t>& output) {
    PSecurityFunctionTableA table = Table();
    if (!table) return kNoPackage;
    CredHandle cred = ToCred(credentials);
    CtxtHandle current = context ? ToCred(*context) : CtxtHandle{};
    CtxtHandle made{};
    // A SecBuffer takes a non-const pointer and input is const, so the input is copied.
    std::vector<std::uint8_t> in = input;
    TokenBuffer inToken(in.data(), in.size()), outToken(output.data(), output.size());
    unsigned long attributes = 0;
    TimeStamp expiry{};
    SECURITY_STATUS status = table->InitializeSecurityContextA(
        &cred, context ? &current : nullptr, nullptr, 0, 0, SECURITY_NATIVE_DREP,
        context ? &inToken.desc : nullptr, 0, &made, &outToken.desc, &attributes, &expiry);
    newContext = FromHandle(made);
    if (status >= 0) output.resize(outToken.buffer.cbBuffer);
    return status;
}

// Runs the server side of the same exchange. The client's token is always passed as input, and the
// first call has context null. newContext and output follow the same rules as
// InitializeSecurityContext.
std::int32_t Win32Platform::AcceptSecurityContext(const SecHandleValue& credentials,
                                                  const SecHandleValue* context,
                                                  const std::vector<std::uint8_t>& input,
                                                  SecHandleValue& newContext,
                                                  std::vector<std::uint8_t>& output) {
    PSecurityFunctionTableA table = Table();
    if (!table) return kNoPackage;
    CredHandle cred = ToCred(credentials);
    CtxtHandle current = context ? ToCred(*context) : CtxtHandle{};
    CtxtHandle made{};
    std::vector<std::uint8_t> in = input;
    TokenBuffer inToken(in.data(), in.size()), outToken(output.data(), output.size());
    unsigned long attributes = 0;
    TimeStamp expiry{};
    SECURITY_STATUS status = table->AcceptSecurityContext(
        &cred, context ? &current : nullptr, &inToken.desc, 0, SECURITY_NATIVE_DREP, &made,
        &outToken.desc, &attributes, &expiry);
    newContext = FromHandle(made);
    if (status >= 0) output.resize(outToken.buffer.cbBuffer);
    return status;
}

// The package works on the token in output in place, with the vector's full current size, and the
// vector's length is not changed.
std::int32_t Win32Platform::CompleteAuthToken(const SecHandleValue& context,
                                              std::vector<std::uint8_t>& output) {
    PSecurityFunctionTableA table = Table();
    if (!table || !table->CompleteAuthToken) return kNoPackage;
    CtxtHandle handle = ToCred(context);
    TokenBuffer token(output.data(), output.size());
    return table->CompleteAuthToken(&handle, &token.desc);
}

// userName changes only when the package reports a name; a success with no name keeps the previous
// value. The name's memory belongs to the package and is freed right after the copy.
std::int32_t Win32Platform::QueryContextUserName(const SecHandleValue& context,
                                                 std::string& userName) {
    PSecurityFunctionTableA table = Table();
    if (!table || !table->QueryContextAttributesA) return kNoPackage;
    CtxtHandle handle = ToCred(context);
    SecPkgContext_NamesA names{};
    SECURITY_STATUS status = table->QueryContextAttributesA(&handle, SECPKG_ATTR_NAMES, &names);
    if (status != SEC_E_OK) return status;
    if (names.sUserName) {
        userName = names.sUserName;
        table->FreeContextBuffer(names.sUserName);
    }
    return SEC_E_OK;
}

// The caller's SecHandleValue is left as it was after the handle is deleted.
std::int32_t Win32Platform::DeleteSecurityContext(const SecHandleValue& context) {
    PSecurityFunctionTableA table = Table();
    if (!table) return kNoPackage;
    CtxtHandle handle = ToCred(context);
    return table->DeleteSecurityContext(&handle);
}

// The credentials come from AcquireCredentialsHandle; the caller's value is left unchanged.
std::int32_t Win32Platform::FreeCredentialsHandle(const SecHandleValue& credentials) {
    PSecurityFunctionTableA table = Table();
    if (!table) return kNoPackage;
    CredHandle handle = ToCred(credentials);
    return table->FreeCredentialsHandle(&handle);
}

}  // namespace nf
