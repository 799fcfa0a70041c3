// The NTLM handshake through the real security package under Wine: the tokens travel between
// the two roles, and Wine's package refuses the final answer of every logon (its last step), so
// only the refusal can be seen here; the accepted path is tested with the simulated package.
#include <gtest/gtest.h>

#include "app/context.h"
#include "platform/win32/win32_platform.h"
#include "security/auto_login.h"

namespace {

TEST(SecurityPackage, TokensTravelBetweenTheTwoRolesAndTheLogonIsRefused) {
    nf::Win32Platform os;
    std::uint32_t maxToken = 0;
    ASSERT_EQ(os.QuerySecurityPackageMaxToken("NTLM", maxToken), nf::kSecEOk);
    ASSERT_GT(maxToken, 0u);

    nf::LogonIdentity identity{"nobody", "", "wrong"};
    nf::SecHandleValue clientCred, serverCred, client, server;
    ASSERT_GE(os.AcquireCredentialsHandle("NTLM", nf::kSecpkgCredOutbound, &identity, clientCred),
              0);
    ASSERT_GE(os.AcquireCredentialsHandle("NTLM", nf::kSecpkgCredInbound, nullptr, serverCred), 0);
    std::vector<std::uint8_t> clientToken(maxToken), serverToken(maxToken);
    EXPECT_EQ(os.InitializeSecurityContext(clientCred, nullptr, {}, client, clientToken),
              nf::kSecIContinueNeeded);
    ASSERT_FALSE(clientToken.empty());
    ASSERT_LE(clientToken.size(), maxToken);
    EXPECT_EQ(os.AcceptSecurityContext(serverCred, nullptr, clientToken, server, serverToken),
              nf::kSecIContinueNeeded);
    ASSERT_FALSE(serverToken.empty());
    std::vector<std::uint8_t> answer(maxToken);
    EXPECT_GE(os.InitializeSecurityContext(clientCred, &client, serverToken, client, answer), 0);
    ASSERT_FALSE(answer.empty());
    std::vector<std::uint8_t> last(maxToken);
    nf::SecHandleValue unchanged;  // a failed step leaves the context that was made before
    EXPECT_LT(os.AcceptSecurityContext(serverCred, &server, answer, unchanged, last), 0);

    EXPECT_EQ(os.DeleteSecurityContext(client), nf::kSecEOk);
    EXPECT_EQ(os.DeleteSecurityContext(server), nf::kSecEOk);
    EXPECT_EQ(os.FreeCredentialsHandle(clientCred), nf::kSecEOk);
    EXPECT_EQ(os.FreeCredentialsHandle(serverCred), nf::kSecEOk);
}

TEST(SecurityPackage, TheCheckRefusesWhatWineRefuses) {
    nf::Win32Platform os;
    nf::Context ctx{os, {}, nullptr, nullptr};
    EXPECT_FALSE(nf::CheckLogonCredentials(ctx, "", "nobody", "wrong"));
}

}  // namespace
