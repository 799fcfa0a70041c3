// The probes and process facts through the real Win32 layer. WindowsVersion runs once per
// emulated Windows version: ctest starts this program with NF_EXPECT_VERSION set to the name
// that scripts/wine-run gave Wine (win95, win98, ..., win7).
#include "platform/probes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"
// Only after windows_lean.h: it drops the macros that would rename the platform interface.
// clang-format off
#include <shlobj.h>
// clang-format on

namespace {

struct VersionCase {
    const char* name;  // as Wine names it
    DWORD platformId, major, minor;
    bool ntFamily, nt4OrOlder, nt5, ntAbove5, win95, win98OrMe;
};

constexpr VersionCase kVersions[] = {
    {"win95", 1, 4, 0, false, false, false, false, true, false},
    {"win98", 1, 4, 10, false, false, false, false, false, true},
    {"winme", 1, 4, 90, false, false, false, false, false, true},
    {"nt40", 2, 4, 0, true, true, false, false, false, false},
    {"win2k", 2, 5, 0, true, false, true, false, false, false},
    {"winxp", 2, 5, 1, true, false, true, false, false, false},
    {"win2003", 2, 5, 2, true, false, true, false, false, false},
    {"win7", 2, 6, 1, true, false, false, true, false, false},
};

TEST(WindowsVersion, ProbesAnswerForTheEmulatedVersion) {
    const char* expected = std::getenv("NF_EXPECT_VERSION");
    ASSERT_NE(expected, nullptr) << "set NF_EXPECT_VERSION to the version Wine emulates";
    const VersionCase* version = nullptr;
    for (const VersionCase& candidate : kVersions)
        if (std::strcmp(candidate.name, expected) == 0) version = &candidate;
    ASSERT_NE(version, nullptr) << "no expectations for version " << expected;

    // First make sure Wine really reports that version, or the probes below prove nothing.
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    ASSERT_TRUE(GetVersionExA(&info));
#pragma GCC diagnostic pop
    ASSERT_EQ(info.dwPlatformId, version->platformId);
    ASSERT_EQ(info.dwMajorVersion, version->major);
    ASSERT_EQ(info.dwMinorVersion, version->minor);

    nf::Win32Platform os;
    EXPECT_EQ(nf::IsNTFamily(os), version->ntFamily);
    EXPECT_EQ(nf::IsNT4OrOlder(os), version->nt4OrOlder);
    EXPECT_EQ(nf::IsNT5(os), version->nt5);
    EXPECT_EQ(nf::IsNTAbove5(os), version->ntAbove5);
    EXPECT_EQ(nf::IsWin95(os), version->win95);
    EXPECT_EQ(nf::IsWin98OrMe(os), version->win98OrMe);
}

// The power entry points behind the standby and hibernate capabilities, and the workstation
// lock, are found and called; Wine answers them with fixed results.
TEST(PowerEntryPoints, AreFoundAndAnswerWithWinesFixedResults) {
    HMODULE powrprof = LoadLibraryA("powrprof.dll");
    ASSERT_NE(powrprof, nullptr);
    EXPECT_NE(GetProcAddress(powrprof, "IsPwrSuspendAllowed"), nullptr);
    EXPECT_NE(GetProcAddress(powrprof, "IsPwrHibernateAllowed"), nullptr);

    nf::Win32Platform os;
    EXPECT_FALSE(os.IsPwrSuspendAllowed());
    EXPECT_TRUE(os.IsPwrHibernateAllowed());
    SetLastError(0);
    EXPECT_FALSE(os.LockWorkStation());
    // ERROR_CALL_NOT_IMPLEMENTED from the call itself; a missing entry point would leave
    // ERROR_PROC_NOT_FOUND.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CALL_NOT_IMPLEMENTED));
    FreeLibrary(powrprof);
}

TEST(ProcessFacts, ExePathIsTheFolderTheBaseNameAndExe) {
    char raw[MAX_PATH * 4] = {};
    DWORD length = GetModuleFileNameA(nullptr, raw, sizeof raw);
    ASSERT_GT(length, 0u);
    const std::string module(raw, length);
    const std::string folder = module.substr(0, module.rfind('\\') + 1);
    ASSERT_GE(folder.size(), 3u) << module;

    nf::Win32Platform os;
    const std::string path = nf::GetExePath(os);
    EXPECT_EQ(path, folder + "win32_tests.exe");
    EXPECT_EQ(path.find("\\\\"), std::string::npos) << path;
    EXPECT_EQ(path[1], ':') << path;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_EQ(nf::GetExeName(os), "win32_tests");
}

TEST(ProcessFacts, CurrentUserNameIsTheLogonName) {
    char raw[256] = {};
    DWORD size = sizeof raw;
    ASSERT_TRUE(GetUserNameA(raw, &size));
    nf::Win32Platform os;
    const std::string name = nf::GetCurrentUserName(os);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, std::string(raw));
}

TEST(ProcessFacts, SpecialFolderPaths) {
    nf::Win32Platform os;
    char raw[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, raw, CSIDL_DESKTOP, FALSE));
    const std::string desktop = nf::GetSpecialFolderPath(os, CSIDL_DESKTOP);
    EXPECT_FALSE(desktop.empty());
    EXPECT_EQ(desktop, std::string(raw));
    DWORD attributes = GetFileAttributesA(desktop.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        << desktop;
    // The Recycle Bin is a shell folder without a file-system path.
    EXPECT_EQ(nf::GetSpecialFolderPath(os, CSIDL_BITBUCKET), "");
}

}  // namespace
