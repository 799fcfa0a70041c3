/*
 * Tests the system probes on the simulated system. It checks the version family answers for each
 * simulated version and the all-false result when the version call fails. It also checks the
 * user-name length limit, the program path and name, NUL cutting, decimal text and special folder
 * paths. Last, it checks the calls made only on systems that offer them.
 */
#include "platform/probes.h"
#include "fixture.h"
#include "param_names.h"

namespace nf::test {
namespace {

using sim::WinVersion;

// One row of expected probe answers for a simulated version.
struct ProbeCase {
    WinVersion version;
    bool ntFamily, nt4OrOlder, nt5, ntAbove5, win95, win98OrMe;
};

class ProbeTest : public SimTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, EachFamilyAnswersItsProbes) {
    const ProbeCase& c = GetParam();
    os.SetVersion(c.version);
    EXPECT_EQ(IsNTFamily(os), c.ntFamily);
    EXPECT_EQ(IsNT4OrOlder(os), c.nt4OrOlder);
    EXPECT_EQ(IsNT5(os), c.nt5);
    EXPECT_EQ(IsNTAbove5(os), c.ntAbove5);
    EXPECT_EQ(IsWin95(os), c.win95);
    EXPECT_EQ(IsWin98OrMe(os), c.win98OrMe);
}

INSTANTIATE_TEST_SUITE_P(Families, ProbeTest,
                         ::testing::Values(
                             // version          NT     NT4-   NT5    NT5+   95     98/ME
                             ProbeCase{WinVersion::Win95, false, false, false, false, true, false},
                             ProbeCase{WinVersion::Win98, false, false, false, false, false, true},
                             ProbeCase{WinVersion::WinMe, false, false, false, false, false, true},
                             ProbeCase{WinVersion::NT4, true, true, false, false, false, false},
                             ProbeCase{WinVersion::Win2000, true, false, true, false, false, false},
                             ProbeCase{WinVersion::WinXP, true, false, true, false, false, false},
                             ProbeCase{WinVersion::Win2003, true, false, true, false, false, false},
                             ProbeCase{WinVersion::Later, true, false, false, true, false, false}),
                         [](const ::testing::TestParamInfo<ProbeCase>& testCase) {
                             // Each instance is named after its version, so a failure names the
                             // system.
                             return VersionName(testCase.param.version);
                         });

// With the version unknown, no probe claims any family.
TEST_F(SimTest, AFailedVersionCallAnswersFalseEverywhere) {
    os.versionCallFails = true;
    EXPECT_FALSE(IsNTFamily(os) || IsNT4OrOlder(os) || IsNT5(os) || IsNTAbove5(os) || IsWin95(os) ||
                 IsWin98OrMe(os));
}

TEST_F(SimTest, UserNameFitsOnlyBelowFiftyCharacters) {
    os.userName = "jsmith";
    EXPECT_EQ(GetCurrentUserName(os), "jsmith");
    // 49 characters still fit while 50 give an empty name, so the name and its terminator must fit
    // in 50.
    os.userName = std::string(49, 'u');
    EXPECT_EQ(GetCurrentUserName(os), std::string(49, 'u'));
    os.userName = std::string(50, 'u');  // with its terminator it needs 51
    EXPECT_EQ(GetCurrentUserName(os), "");
    os.userName = "";
    EXPECT_EQ(GetCurrentUserName(os), "");
}

// Only the extension is lowered and the name keeps its case. A file at the drive root gets a
// single backslash, and a dot in a folder name is not taken as the extension.
TEST_F(SimTest, ExePathHasOneSeparatorAndALowerCaseExtension) {
    os.moduleFileName = "C:\\NIGHTFALL.EXE";
    EXPECT_EQ(GetExePath(os), "C:\\NIGHTFALL.exe");
    EXPECT_EQ(GetExeName(os), "NIGHTFALL");
    os.moduleFileName = "C:\\Program Files\\Night.fall\\nightfall.exe";
    EXPECT_EQ(GetExePath(os), "C:\\Program Files\\Night.fall\\nightfall.exe");
}

TEST(CutAtNul, CutsAtTheFirstNulOnly) {
    EXPECT_EQ(CutAtNul("plain"), "plain");
    // A leading NUL gives an empty string, and everything after the first NUL is dropped.
    EXPECT_EQ(CutAtNul(std::string("\0abc", 4)), "");
    EXPECT_EQ(CutAtNul(std::string("ab\0c\0", 5)), "ab");
    EXPECT_EQ(CutAtNul(""), "");
}

TEST(DecimalText, ReadsAsTheLibraryWritesIt) {
    // The lowest value is written as -max - 1 because 9223372036854775808 does not fit a long long
    // literal.
    for (long long value : {0LL, 7LL, -7LL, 10LL, 1000000000000000LL, -2147483648LL,
                            9223372036854775807LL, -9223372036854775807LL - 1})
        EXPECT_EQ(DecimalText(value), std::to_string(value));
}

TEST_F(SimTest, SpecialFolderIsTrimmedAndEmptyOnFailure) {
    os.specialFolders[0] = "C:\\users\\jsmith\\Desktop";
    EXPECT_EQ(GetSpecialFolderPath(os, 0), "C:\\users\\jsmith\\Desktop");
    EXPECT_EQ(GetSpecialFolderPath(os, 10), "");  // no path, like the Recycle Bin
}

// The exact call list shows that only the Windows 98 calls were made: Windows 95 makes no
// SetMenuInfo call and XP no RegisterServiceProcess call.
TEST_F(SimTest, TaskListAndMenuBackgroundOnlyWhereTheSystemHasThem) {
    os.SetVersion(WinVersion::Win98);
    HideFromTaskList(os, true);
    SetMenuBackground(kit, 0x40);
    os.SetVersion(WinVersion::Win95);
    SetMenuBackground(kit, 0x40);  // no SetMenuInfo: keeps the system colours
    os.SetVersion(WinVersion::WinXP);
    HideFromTaskList(os, false);  // no RegisterServiceProcess on NT
    EXPECT_EQ(os.calls, (std::vector<std::string>{"RegisterServiceProcess(1234,1)",
                                                  "SetMenuInfo(0x40,background 0xC0C0C0)"}));
}

}  // namespace
}  // namespace nf::test
