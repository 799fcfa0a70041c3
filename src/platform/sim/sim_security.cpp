// A small NTLM: negotiate, challenge, then an answer that carries the identity; the server
// role accepts the answer when the account and password match, or as Guest when it is on.
#include "platform/probes.h"
#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {
// Reported as the package's maximum token size.
constexpr std::uint32_t kSimMaxToken = 64;

// Tokens are compared and built as plain text.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Writes a token into the caller's buffer as the package does: never past its size.
std::int32_t Put(std::vector<std::uint8_t>& output, const std::string& token) {
    // output's current size is the caller's capacity. An empty vector rejects every non-empty
    // token, and on success the vector shrinks to the token's length.
    if (token.size() > output.size()) return static_cast<std::int32_t>(0x80090321u);  // too small
    output.assign(token.begin(), token.end());
    return kSecEOk;
}
}  // namespace

bool SimPlatform::SspiCallFails(const std::string& name) {
    // Calls are counted per name for the whole object. failingSspiCall equal to the bare name
    // fails every such call, while "Name#2" fails only the second one.
    int n = ++sspiCallCounts_[name];
    return failingSspiCall == name || failingSspiCall == name + "#" + std::to_string(n);
}

std::int32_t SimPlatform::QuerySecurityPackageMaxToken(const std::string& package,
                                                       std::uint32_t& maxToken) {
    calls.push_back("QuerySecurityPackageInfo(" + package + ")");
    // The short-circuit means the failure counter only advances for an "NTLM" request when NTLM is
    // present.
    if (ntlmMissing || package != "NTLM" || SspiCallFails("QuerySecurityPackageInfo"))
        return kSecESecpkgNotFound;
    maxToken = kSimMaxToken;
    return kSecEOk;
}

std::int32_t SimPlatform::AcquireCredentialsHandle(const std::string& package, std::uint32_t use,
                                                   const LogonIdentity* identity,
                                                   SecHandleValue& credentials) {
    calls.push_back("AcquireCredentialsHandle(" + package + "," + std::to_string(use) + ")");
    if (SspiCallFails("AcquireCredentialsHandle")) return kSecESecpkgNotFound;
    credentials = {NewHandle(), 1};
    // The identity is kept by value under the handle's lower part, and a null identity becomes an
    // empty one. liveSecurityHandles counts it until FreeCredentialsHandle.
    secCredentials_[credentials.lower] = identity ? *identity : LogonIdentity{};
    ++liveSecurityHandles;
    return kSecEOk;
}

std::int32_t SimPlatform::InitializeSecurityContext(const SecHandleValue& credentials,
                                                    const SecHandleValue* context,
                                                    const std::vector<std::uint8_t>& input,
                                                    SecHandleValue& newContext,
                                                    std::vector<std::uint8_t>& output) {
    calls.push_back("InitializeSecurityContext");
    if (SspiCallFails("InitializeSecurityContext")) return kSecELogonDenied;
    // With no context, this is the first leg: it creates a context and sends NEGOTIATE. A later
    // call must pass that context and the server's CHALLENGE.
    if (!context) {
        newContext = {NewHandle(), 2};
        secContexts_[newContext.lower] = {};
        ++liveSecurityHandles;
        return Put(output, "NEGOTIATE") == kSecEOk ? kSecIContinueNeeded : kSecELogonDenied;
    }
    newContext = *context;
    if (Text(input) != "CHALLENGE") return kSecELogonDenied;
    // Credentials that were never acquired give an empty identity.
    const LogonIdentity& id = secCredentials_[credentials.lower];
    // The answer holds the identity; a real one holds a response computed from the password.
    std::int32_t put = Put(output, "AUTH\n" + id.user + "\n" + id.password);
    // On success, the caller must still call CompleteAuthToken. A buffer too small for the answer
    // returns Put's error code instead.
    return put == kSecEOk ? kSecICompleteNeeded : put;
}

std::int32_t SimPlatform::AcceptSecurityContext(const SecHandleValue&,
                                                const SecHandleValue* context,
                                                const std::vector<std::uint8_t>& input,
                                                SecHandleValue& newContext,
                                                std::vector<std::uint8_t>& output) {
    calls.push_back("AcceptSecurityContext");
    if (SspiCallFails("AcceptSecurityContext")) return kSecELogonDenied;
    std::string token = Text(input);
    if (!context) {
        // The first leg accepts only NEGOTIATE and answers with CHALLENGE in a new context.
        if (token != "NEGOTIATE") return kSecELogonDenied;
        newContext = {NewHandle(), 3};
        secContexts_[newContext.lower] = {};
        ++liveSecurityHandles;
        std::int32_t put = Put(output, "CHALLENGE");
        return put == kSecEOk ? kSecIContinueNeeded : put;
    }
    newContext = *context;
    if (token.rfind("AUTH\n", 0) != 0) return kSecELogonDenied;
    // The user runs up to the first line break, and the password is everything after it. For
    // example, "AUTH\nbob\npw" gives user "bob" and password "pw".
    std::string rest = token.substr(5);
    std::string user = rest.substr(0, rest.find('\n'));
    std::string password = rest.substr(rest.find('\n') + 1);
    // The final leg sends back no token.
    output.clear();
    SimSecContext& c = secContexts_[context->lower];
    for (const auto& [name, secret] : accounts) {
        // Account names match without regard to case, while passwords must match exactly. The
        // recorded name uses the account's own spelling.
        if (ToUpper(name) == ToUpper(user) && secret == password) {
            c.authenticated = computerName + "\\" + name;
            return kSecEOk;
        }
    }
    // Any answer that matches no account, a wrong password included, is taken as Guest when
    // guestEnabled is set.
    if (!guestEnabled) return kSecELogonDenied;
    c.authenticated = computerName + "\\Guest";
    return kSecEOk;
}

std::int32_t SimPlatform::CompleteAuthToken(const SecHandleValue&, std::vector<std::uint8_t>&) {
    calls.push_back("CompleteAuthToken");
    // Only logs the call and applies any injected failure; the token is left untouched.
    return SspiCallFails("CompleteAuthToken") ? kSecELogonDenied : kSecEOk;
}

std::int32_t SimPlatform::QueryContextUserName(const SecHandleValue& context, std::string& name) {
    calls.push_back("QueryContextAttributes");
    auto it = secContexts_.find(context.lower);
    // A context that has not finished authentication has an empty name and fails here. In that
    // case the injected-failure counter is not advanced.
    if (it == secContexts_.end() || it->second.authenticated.empty() ||
        SspiCallFails("QueryContextAttributes"))
        return kSecELogonDenied;
    name = it->second.authenticated;
    return kSecEOk;
}

std::int32_t SimPlatform::DeleteSecurityContext(const SecHandleValue& context) {
    calls.push_back("DeleteSecurityContext");
    // The count drops only when something was erased, so freeing the same handle twice lowers it
    // once. Every call reports success.
    if (secContexts_.erase(context.lower) != 0) --liveSecurityHandles;
    return kSecEOk;
}

std::int32_t SimPlatform::FreeCredentialsHandle(const SecHandleValue& credentials) {
    calls.push_back("FreeCredentialsHandle");
    if (secCredentials_.erase(credentials.lower) != 0) --liveSecurityHandles;
    return kSecEOk;
}

}  // namespace nf::sim
