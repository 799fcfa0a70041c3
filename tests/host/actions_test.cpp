/*
 * Tests the action catalogue and how it is carried out. FillActionList builds combo lists from the
 * simulated system version and its suspend/hibernate answers, and each parameterised case pairs
 * those inputs with the exact expected items. PerformAction cases check that the shutdown
 * privilege step runs before the single system call chosen by index, and that indexes outside
 * 0..12 make no call after it. The remaining tests cover selecting by item data, skipping the
 * power query on the oldest systems, case-insensitive switch lookup and the table of forced
 * counterparts.
 */
#include "actions/catalogue.h"
#include "actions/perform.h"
#include "fixture.h"
#include "param_names.h"

namespace nf::test {
namespace {

using sim::WinVersion;

// Joins each item's text and item data with "=", so one comparison checks both the label and the
// action index; {"Restart", 1} becomes "Restart=1".
std::vector<std::string> Texts(const ListModel& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items)
        out.push_back(item.text + "=" + std::to_string(item.itemData));
    return out;
}

struct ListCase {
    WinVersion version;
    bool suspend, hibernate;
    std::vector<std::string> expected;  // without the hot-key list's last item
};

class ActionListTest : public SimTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ActionListTest, OffersWhatTheSystemCanDo) {
    const ListCase& c = GetParam();
    os.SetVersion(c.version);
    os.suspendAllowed = c.suspend;
    os.hibernateAllowed = c.hibernate;
    // The list's name is what differs between the two fills; only the cmbHotAction list gets the
    // extra final item.
    ListModel defaultList{"cmbAction", {}, -1};
    FillActionList(ctx, defaultList);
    EXPECT_EQ(Texts(defaultList), c.expected);

    ListModel hotKeyList{"cmbHotAction", {}, -1};
    FillActionList(ctx, hotKeyList);
    auto withDefault = c.expected;
    // The hot-key list equals the default list plus one entry whose item data 13 is one past the
    // last action index, 12.
    withDefault.push_back("<- Default Action ->=13");
    EXPECT_EQ(Texts(hotKeyList), withDefault);
}

// Item data keeps the catalogue index when actions are left out, so gaps such as missing 2, 5 and
// 6 here mark absent actions rather than renumbering the rest.
const std::vector<std::string> kWin95 = {
    "ShutDown=0",       "Restart=1",       "Lock Workstation=3", "Log Off=4",
    "Force ShutDown=7", "Force Restart=8", "Force Log Off=10"};
const std::vector<std::string> kNT4 = {
    "ShutDown=0",       "Restart=1",       "Power OFF=2",       "Lock Workstation=3", "Log Off=4",
    "Force ShutDown=7", "Force Restart=8", "Force Power OFF=9", "Force Log Off=10"};
const std::vector<std::string> kXPAll = {
    "ShutDown=0",      "Restart=1",         "Power OFF=2",      "Lock Workstation=3",
    "Log Off=4",       "Hibernate=5",       "Standby=6",        "Force ShutDown=7",
    "Force Restart=8", "Force Power OFF=9", "Force Log Off=10", "Force Hibernate=11",
    "Force Standby=12"};
const std::vector<std::string> kXPNoHibernate = {
    "ShutDown=0",        "Restart=1",        "Power OFF=2",      "Lock Workstation=3",
    "Log Off=4",         "Standby=6",        "Force ShutDown=7", "Force Restart=8",
    "Force Power OFF=9", "Force Log Off=10", "Force Standby=12"};
const std::vector<std::string> kWin98Standby = {
    "ShutDown=0",       "Restart=1",       "Lock Workstation=3", "Log Off=4",       "Standby=6",
    "Force ShutDown=7", "Force Restart=8", "Force Log Off=10",   "Force Standby=12"};
const std::vector<std::string> kLaterNoPower = {
    "ShutDown=0",       "Restart=1",       "Power OFF=2",       "Lock Workstation=3", "Log Off=4",
    "Force ShutDown=7", "Force Restart=8", "Force Power OFF=9", "Force Log Off=10"};

// The Win98 case with both answers false gives the same list as Win95; the Later case with suspend
// false and hibernate true drops both Standby and Hibernate.
INSTANTIATE_TEST_SUITE_P(
    Systems, ActionListTest,
    ::testing::Values(
        // Windows 95 and NT 4 never ask the power service, whatever it would say.
        ListCase{WinVersion::Win95, true, true, kWin95},
        ListCase{WinVersion::NT4, true, true, kNT4},
        ListCase{WinVersion::Win98, false, false, kWin95},
        ListCase{WinVersion::WinMe, true, true, kWin98Standby},  // no hibernation outside NT 5
        ListCase{WinVersion::WinXP, true, true, kXPAll},
        ListCase{WinVersion::Win2003, true, false, kXPNoHibernate},
        ListCase{WinVersion::Later, false, true, kLaterNoPower}),  // hibernation needs NT 5
    [](const ::testing::TestParamInfo<ListCase>& testCase) {
        // Test names must be unique, so the suffixes separate cases that share a version; WinXP
        // with both answers true becomes VersionName(WinXP) + "_Suspend_Hibernate".
        const ListCase& c = testCase.param;
        return VersionName(c.version) + (c.suspend ? "_Suspend" : "") +
               (c.hibernate ? "_Hibernate" : "");
    });

TEST_F(SimTest, PowerServiceIsNotAskedOnWindows95OrNT4) {
    for (WinVersion v : {WinVersion::Win95, WinVersion::NT4}) {
        os.SetVersion(v);
        // Both flags are set to true first, so the test proves RefreshPowerCaps clears them rather
        // than leaving them as they were.
        ctx.state.CanSuspend = ctx.state.CanHibernate = true;
        RefreshPowerCaps(ctx);
        EXPECT_FALSE(ctx.state.CanSuspend);
        EXPECT_FALSE(ctx.state.CanHibernate);
    }
    // Across both old versions not a single platform call was recorded.
    EXPECT_TRUE(os.calls.empty());
    os.SetVersion(WinVersion::Win98);
    RefreshPowerCaps(ctx);
    // From Win98 on, both questions are asked, suspend first.
    EXPECT_EQ(os.calls,
              (std::vector<std::string>{"IsPwrSuspendAllowed()", "IsPwrHibernateAllowed()"}));
}

TEST(SelectByItemData, FirstMatchFromTheTopElseTheFirstItem) {
    // Items 1 and 2 share data 7, so the search must take the first from the top.
    ListModel list{"cmbAction", {{"a", 5}, {"b", 7}, {"c", 7}}, -1};
    SelectByItemData(list, 7);
    EXPECT_EQ(list.selected, 1);
    SelectByItemData(list, 5);
    EXPECT_EQ(list.selected, 0);
    list.selected = 2;
    // Data with no match falls back to item 0, replacing the earlier selection of 2.
    SelectByItemData(list, 11);  // e.g. hibernate after it was switched off
    EXPECT_EQ(list.selected, 0);
    ListModel empty{"cmbAction", {}, 0};
    // An empty list ends at -1 even though it started at 0.
    SelectByItemData(empty, 0);
    EXPECT_EQ(empty.selected, -1);
}

// The privilege prefix expected on NT systems; token access 0x28 is TOKEN_ADJUST_PRIVILEGES |
// TOKEN_QUERY.
const std::vector<std::string> kPrivilegeNT = {"OpenProcessToken(0x28)",
                                               "LookupPrivilegeValue(\"\",SeShutdownPrivilege)",
                                               "AdjustTokenPrivileges(0,19,2,16)"};

struct PerformCase {
    int index;
    std::string call;  // the one call after the privilege step, or empty
};

class PerformTest : public SimTest, public ::testing::WithParamInterface<PerformCase> {};

TEST_P(PerformTest, PrivilegeFirstThenTheExactCall) {
    os.SetVersion(WinVersion::WinXP);
    PerformAction(ctx, GetParam().index);
    std::vector<std::string> expected = kPrivilegeNT;
    // The token handle is closed before the action call, so the privilege step is complete even
    // for indexes that make no call.
    expected.push_back("CloseHandle(0x1004)");
    if (!GetParam().call.empty()) expected.push_back(GetParam().call);
    EXPECT_EQ(os.calls, expected);
    // On XP, index 3 uses LockWorkStation, so the lock screen is never shown.
    EXPECT_EQ(lockScreen.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryIndex, PerformTest,
    ::testing::Values(
        PerformCase{0, "ExitWindowsEx(0x1,0xFFFFFFFF)"},
        PerformCase{1, "ExitWindowsEx(0x2,0xFFFFFFFF)"},
        PerformCase{2, "ExitWindowsEx(0x8,0xFFFFFFFF)"}, PerformCase{3, "LockWorkStation()"},
        PerformCase{4, "ExitWindowsEx(0x0,0xFFFFFFFF)"}, PerformCase{5, "SetSystemPowerState(0,0)"},
        PerformCase{6, "SetSystemPowerState(1,0)"}, PerformCase{7, "ExitWindowsEx(0x5,0xFFFFFFFF)"},
        PerformCase{8, "ExitWindowsEx(0x7,0xFFFFFFFF)"},
        PerformCase{9, "ExitWindowsEx(0xC,0xFFFFFFFF)"},
        PerformCase{10, "ExitWindowsEx(0x4,0xFFFFFFFF)"},
        PerformCase{11, "SetSystemPowerState(0,1)"}, PerformCase{12, "SetSystemPowerState(1,1)"},
        PerformCase{-1, ""}, PerformCase{13, ""}, PerformCase{99, ""}),
    [](const ::testing::TestParamInfo<PerformCase>& testCase) {
        const PerformCase& c = testCase.param;
        // Test names allow only letters, digits and underscores, so -1 becomes "Minus1".
        std::string index =
            c.index < 0 ? "Minus" + std::to_string(-c.index) : std::to_string(c.index);
        // The call is cut at its first '(' before naming, so "ExitWindowsEx(0x1,0xFFFFFFFF)" is
        // named from "ExitWindowsEx".
        std::string call = c.call.empty() ? "Nothing" : NameOf(c.call.substr(0, c.call.find('(')));
        return "Index" + index + "_" + call;
    });

TEST_F(SimTest, LockOnThe9xFamilyShowsTheLockScreenInstead) {
    os.SetVersion(WinVersion::Win98);
    // Both the simulated version and the context flag are set to the 9x family here.
    ctx.state.Is9x = true;
    PerformAction(ctx, kLockWorkstation);
    EXPECT_EQ(lockScreen.shown, 1);
    EXPECT_TRUE(CallsStartingWith("LockWorkStation").empty());
    // The token calls fail on 9x and are ignored; the privilege step still runs first.
    EXPECT_EQ(os.calls, (std::vector<std::string>{"OpenProcessToken(0x28)",
                                                  "LookupPrivilegeValue(\"\",SeShutdownPrivilege)",
                                                  "AdjustTokenPrivileges(0,0,2,16)"}));
}

TEST(Catalogue, SwitchesMapBothWaysWithoutRegardToCase) {
    for (int i = 0; i < kActionCount; ++i) {
        EXPECT_EQ(ActionFromSwitch(kActions[i].switchText), i);
        std::string upper(kActions[i].switchText);
        for (char& ch : upper) ch = char(std::toupper(ch));
        EXPECT_EQ(ActionFromSwitch(upper), i);
    }
    // Only a whole string that matches one switch yields an action: extra words, the bare "/force"
    // and empty text all give none.
    EXPECT_FALSE(ActionFromSwitch("/shutdown /force"));
    EXPECT_FALSE(ActionFromSwitch("/force"));
    EXPECT_FALSE(ActionFromSwitch(""));
}

TEST(Catalogue, ForcedCounterparts) {
    // Only indexes 7 to 12 have a counterpart: 0, 1, 2, 4, 5 and 6 in that order. Lock (3) and the
    // plain actions hold -1.
    const int forcedOf[kActionCount] = {-1, -1, -1, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6};
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(kActions[i].forcedOf, forcedOf[i]) << i;
}

}  // namespace
}  // namespace nf::test
