/*
 * Checks the remote shutdown and abort helpers against the fixture's simulated platform, which
 * records each system call as a text in `os.calls`. A local forced request must look up the
 * shutdown privilege, open the process token and adjust it before it asks for the shutdown. A
 * remote request passes its machine, message and timeout straight through. A failure leaves the
 * system's text for the error code in the caller's string, and a failed privilege step stops
 * before any shutdown request is made.
 */
#include "remote/remote.h"

#include "fixture.h"

namespace nf::test {
namespace {

using RemoteTest = SimTest;
using Calls = std::vector<std::string>;

// Only the privilege and shutdown calls, in order.
Calls RemoteCalls(const std::vector<std::string>& calls) {
    // Keeps an entry when it contains any of the three names anywhere, and keeps the order of the
    // log. `CloseHandle` and any other unrelated calls drop out, so the expected lists below hold
    // only the privilege sequence and the request itself.
    Calls out;
    for (const auto& c : calls)
        if (c.find("Privilege") != std::string::npos ||
            c.find("ProcessToken") != std::string::npos ||
            c.find("SystemShutdown") != std::string::npos)
            out.push_back(c);
    return out;
}

// An empty machine name is recorded as null, so this is the local path. The two trailing `true`
// flags show up as the last two 1s of the shutdown call, after the empty message and the 0
// timeout.
TEST_F(RemoteTest, ALocalForcedRequestEnablesThePrivilegeFirst) {
    std::string error;
    RemoteShutdown(ctx, error, 0, "", "", true, true);
    EXPECT_EQ(error, "");
    EXPECT_EQ(
        RemoteCalls(os.calls),
        (Calls{"LookupPrivilegeValue(null,SeShutdownPrivilege)", "OpenProcessToken(0x28)",
               "AdjustTokenPrivileges(0,19,2,16)", "InitiateSystemShutdown(null,\"\",0,1,1)"}));
}

TEST_F(RemoteTest, ARemoteRequestPassesItsValuesAndCanBeAborted) {
    std::string error;
    // Timeout 20, the message and the machine reach the call unchanged. The two `false` flags
    // become the trailing 0,0, and no privilege calls are checked on this path.
    RemoteShutdown(ctx, error, 20, "Going down", "\\\\DESK7", false, false);
    EXPECT_EQ(error, "");
    EXPECT_EQ(CallsStartingWith("InitiateSystemShutdown"),
              (Calls{"InitiateSystemShutdown(\"\\\\DESK7\",\"Going down\",20,0,0)"}));
    // Aborting clears the simulated pending list. The repeat still issues the call and reports
    // nothing, and an empty name is sent as null, giving three recorded aborts.
    RemoteAbort(ctx, "\\\\DESK7");
    EXPECT_TRUE(os.pendingShutdowns.empty());
    RemoteAbort(ctx, "\\\\DESK7");  // nothing pending any more: silent
    RemoteAbort(ctx, "");
    EXPECT_EQ(CallsStartingWith("AbortSystemShutdown"),
              (Calls{"AbortSystemShutdown(\"\\\\DESK7\")", "AbortSystemShutdown(\"\\\\DESK7\")",
                     "AbortSystemShutdown(null)"}));
}

TEST_F(RemoteTest, AFailedRequestGivesTheSystemsText) {
    // The simulation fails requests to this machine with code 53. The helper turns the code into
    // the system's message text, which ends in CR LF as the system gives it.
    os.shutdownErrors["NOWHERE"] = 53;
    std::string error;
    RemoteShutdown(ctx, error, 20, "", "NOWHERE", false, false);
    EXPECT_EQ(error, "The network path was not found.\r\n");
}

TEST_F(RemoteTest, AFailedPrivilegeStepMakesNoRequest) {
    struct Case {
        sim::WinVersion version;
        std::uint32_t adjustError;
        const char* expected;
    } cases[] = {
        {sim::WinVersion::WinXP, 5, "Access is denied.\r\n"},
        // The 9x family has no token: a code the simulated system has no text for.
        {sim::WinVersion::Win98, 0, "Error Description not available"},
    };
    // Each case clears the log and sets the version and the adjust error before the call. With the
    // 9x version no token is opened, so no handle is closed; on XP the opened token is closed even
    // though the adjust step failed.
    for (const Case& c : cases) {
        os.calls.clear();
        os.SetVersion(c.version);
        os.adjustPrivilegesError = c.adjustError;
        std::string error;
        RemoteShutdown(ctx, error, 0, "", "", true, false);
        EXPECT_EQ(error, c.expected);
        EXPECT_TRUE(CallsStartingWith("InitiateSystemShutdown").empty());
        EXPECT_EQ(CallsStartingWith("CloseHandle").size(), c.adjustError ? 1u : 0u)
            << "the token, when one was opened, is closed";
    }
}

TEST_F(RemoteTest, AnErrorTextGivenInStaysOnSuccess) {
    // The string is only written on failure. Success leaves whatever the caller put in, so a
    // caller wanting an empty result must clear it first.
    std::string error = "earlier";
    RemoteShutdown(ctx, error, 0, "", "", true, false);
    EXPECT_EQ(error, "earlier");
}

TEST_F(RemoteTest, ErrorTexts) {
    EXPECT_EQ(ApiErrorText(os, 5), "Access is denied.\r\n");
    // A code the simulated system has no text for yields the fixed fallback string instead of an
    // empty one.
    EXPECT_EQ(ApiErrorText(os, 0xDEAD), "Error Description not available");
}

}  // namespace
}  // namespace nf::test
