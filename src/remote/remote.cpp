/*
 * Asks a computer, or the local one when no name is given, to shut down or restart. The process
 * first enables the shutdown privilege in its own token and only then makes the request. Every
 * failure becomes system error text through ApiErrorText, and an abort request is sent with its
 * result ignored.
 */
#include "remote/remote.h"

namespace nf {

namespace {

// An empty name becomes a null pointer, which both requests take as the local computer.
const char* NameOrLocal(const std::string& computer) {
    return computer.empty() ? nullptr : computer.c_str();
}

}  // namespace

bool EnablePrivilegeForRemote(Context& ctx, std::string& errorText) {
    constexpr std::uint32_t kTokenAdjustPrivilegesAndQuery = 0x28;
    constexpr std::uint32_t kSePrivilegeEnabled = 2;
    constexpr std::uint32_t kPrivilegeRecordLength = 16;
    std::uint64_t luid = 0;
    Handle token = 0;
    // The token is opened only after the lookup succeeds, so when either call fails no handle is
    // left to close.
    if (!ctx.session.LookupPrivilegeValue(nullptr, "SeShutdownPrivilege", luid) ||
        !ctx.session.OpenProcessToken(kTokenAdjustPrivilegesAndQuery, token)) {
        errorText = ApiErrorText(ctx.process, ctx.network.GetLastError());
        return false;
    }
    // Also a success when the system could not assign every privilege asked for.
    const bool enabled = ctx.session.AdjustTokenPrivileges(token, false, luid, kSePrivilegeEnabled,
                                                           kPrivilegeRecordLength);
    if (!enabled) errorText = ApiErrorText(ctx.process, ctx.network.GetLastError());
    // The token is closed whether or not the adjustment succeeded.
    ctx.process.CloseHandle(token);
    return enabled;
}

void RemoteShutdown(Context& ctx, std::string& errorText, std::uint32_t timeoutSeconds,
                    const std::string& message, const std::string& computer, bool force,
                    bool restart) {
    // A privilege failure leaves its own error text and no request is sent.
    if (!EnablePrivilegeForRemote(ctx, errorText)) return;
    if (!ctx.network.InitiateSystemShutdown(NameOrLocal(computer), message.c_str(), timeoutSeconds,
                                            force, restart))
        errorText = ApiErrorText(ctx.process, ctx.network.GetLastError());
}

std::string ApiErrorText(ProcessApi& process, std::uint32_t code) {
    constexpr std::uint32_t kBufferSize = 256;
    char buffer[kBufferSize] = {};
    const std::uint32_t length = process.FormatMessage(kFormatMessageSystemText, code,
                                                       kLanguageUserDefault, buffer, kBufferSize);
    // A length of zero, or more than the buffer holds, gives the fallback text.
    if (length == 0 || length > kBufferSize) return "Error Description not available";
    return std::string(buffer, length);
}

void RemoteAbort(Context& ctx, const std::string& computer) {
    ctx.network.AbortSystemShutdown(NameOrLocal(computer));
}

}  // namespace nf
