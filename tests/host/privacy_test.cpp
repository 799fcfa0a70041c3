/*
 * Tests the privacy clean-up against the simulated system. It covers the emptying of the temporary
 * folder and its guard, the fixed order of the steps and the recycle bin on older shells. It also
 * covers the clearing of run and typed-address history, the browser cache walk in each mode, and
 * where the clean-up falls inside ExecuteAction. Each test switches steps on through
 * settings.privacy, runs the code, then checks the simulated disk, registry and cache and the call
 * log os.calls, where each system call is recorded as a line of text. TearDown also fails any test
 * that leaves a folder search open or a cache block allocated.
 */
#include "actions/privacy.h"

#include <algorithm>

#include "actions/catalogue.h"
#include "actions/executor.h"
#include "fixture.h"
#include "platform/registry.h"

namespace nf::test {
namespace {

class PrivacyTest : public SimTest {
protected:
    // The temporary folder holds a hidden file, a hidden nested folder, a file held open, a folder
    // whose inner file is held open, and a link to a folder outside it. Files beside and above it
    // must survive.
    PrivacyTest() {
        // A temporary folder with everything a walk meets, beside files it must not touch.
        os.AddFolder("C:\\WINDOWS");
        os.AddFolder("C:\\WINDOWS\\TEMP");
        os.AddFile("C:\\beside.txt");
        os.AddFile("C:\\WINDOWS\\win.ini");
        os.AddFile("C:\\WINDOWS\\TEMP\\a.tmp");
        os.AddFile("C:\\WINDOWS\\TEMP\\hidden.tmp", "", kFileAttributeHidden);
        os.AddFolder("C:\\WINDOWS\\TEMP\\sub");
        os.AddFile("C:\\WINDOWS\\TEMP\\sub\\b.tmp");
        os.AddFolder("C:\\WINDOWS\\TEMP\\sub\\deep", kFileAttributeHidden);
        os.AddFile("C:\\WINDOWS\\TEMP\\sub\\deep\\c.tmp");
        os.AddFile("C:\\WINDOWS\\TEMP\\held.tmp");
        // The disk map is indexed here by the upper-case path; marking the file in use makes it
        // survive the walk, as the first test expects.
        os.disk["C:\\WINDOWS\\TEMP\\HELD.TMP"].inUse = true;
        os.AddFolder("C:\\WINDOWS\\TEMP\\busy");
        os.AddFile("C:\\WINDOWS\\TEMP\\busy\\gone.tmp");
        os.AddFolder("C:\\WINDOWS\\TEMP\\busy\\inner");
        os.AddFile("C:\\WINDOWS\\TEMP\\busy\\inner\\held.log");
        // Because this file stays, its folders busy and inner must stay too, while gone.tmp beside
        // them is removed.
        os.disk["C:\\WINDOWS\\TEMP\\BUSY\\INNER\\HELD.LOG"].inUse = true;
        os.AddFolder("C:\\Data");
        os.AddFile("C:\\Data\\precious.doc");
        os.AddFolderLink("C:\\WINDOWS\\TEMP\\link", "C:\\Data");
        // Only the profile path is registered and no folder is made for it. The history folder
        // does exist, and EveryStepInItsFixedOrder expects index.dat in it to be removed.
        os.specialFolders[kCsidlProfile] = "C:\\WINDOWS\\Profiles\\jsmith";
        os.specialFolders[kCsidlHistory] = "C:\\WINDOWS\\History";
        os.AddFolder("C:\\WINDOWS\\History");
        os.AddFile("C:\\WINDOWS\\History\\index.dat");
    }
    void TearDown() override {
        EXPECT_EQ(os.openSearchCount(), 0u) << "a folder search was left open";
        EXPECT_EQ(os.liveAllocations, 0u) << "a cache block was not freed";
        SimTest::TearDown();
    }
    // Clears every step first so that exactly one is on.
    void Only(PrivacyItem item) {
        settings.privacy = {};
        settings.privacy[item] = true;
    }
    // rfind from position 0 matches only at the start, so this finds the first call beginning with
    // prefix. When no call does, it returns calls.size(), which the ASSERT_LT checks below rely on
    // to catch a missing call.
    std::size_t IndexOf(const std::string& prefix) const {
        auto it = std::find_if(os.calls.begin(), os.calls.end(),
                               [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
        return static_cast<std::size_t>(it - os.calls.begin());
    }
    ResidentSettings settings;
};

TEST_F(PrivacyTest, TemporaryFolderIsEmptiedButForFilesInUseAndNeverThroughALink) {
    Only(kDeleteTmpFiles);
    RunPrivacyCleanUp(ctx, settings);

    // The folder itself is kept; only its contents go, hidden ones included.
    EXPECT_TRUE(os.Exists("C:\\WINDOWS\\TEMP"));
    for (const char* gone : {"a.tmp", "hidden.tmp", "sub", "busy\\gone.tmp", "link"})
        EXPECT_FALSE(os.Exists(std::string("C:\\WINDOWS\\TEMP\\") + gone)) << gone;
    EXPECT_TRUE(os.Exists("C:\\WINDOWS\\TEMP\\held.tmp"));
    EXPECT_TRUE(os.Exists("C:\\WINDOWS\\TEMP\\busy\\inner\\held.log"));
    // The link's target and everything beside the folder are untouched.
    EXPECT_TRUE(os.Exists("C:\\Data\\precious.doc"));
    EXPECT_TRUE(os.Exists("C:\\beside.txt"));
    EXPECT_TRUE(os.Exists("C:\\WINDOWS\\win.ini"));

    for (const std::string& call : CallsStartingWith("SHFileOperation")) {
        EXPECT_EQ(call.find("link"), std::string::npos) << call;     // never handed to the shell
        EXPECT_NE(call.find(",0x414)"), std::string::npos) << call;  // silent, no error boxes
    }
    // The link is removed as a folder entry on its own, once, so its target is never walked.
    EXPECT_EQ(CallsStartingWith("RemoveDirectory"),
              std::vector<std::string>{"RemoveDirectory(C:\\WINDOWS\\TEMP\\link)"});
}

// Runs without the clean-up, to show that handing the link to the shell deletes the target's
// contents.
TEST_F(PrivacyTest, TheShellWouldEmptyALinksTarget) {
    // What the walk avoids: the simulated shell behaves as the real one with a junction.
    ShellDeleteItem(os, "C:\\WINDOWS\\TEMP\\link");
    EXPECT_FALSE(os.Exists("C:\\Data\\precious.doc"));
}

TEST(TempFolderGuard, OnlyAFolderOfItsOwnIsWiped) {
    const std::vector<std::string> kept = {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM32",
                                           "C:\\Documents and Settings\\jsmith",
                                           "C:\\Program Files\\Nightfall"};
    const std::pair<const char*, bool> cases[] = {
        {"C:\\WINDOWS\\TEMP\\", true},
        {"C:\\Documents and Settings\\jsmith\\Local Settings\\Temp\\", true},
        {"d:\\tmp", true},
        {"\\\\server\\share\\temp\\", true},
        {"C:\\WIN\\", true},  // a name that merely begins like a kept folder's
        {"", false},
        {"C:\\", false},
        {"c:", false},
        {"D:\\\\", false},
        {"\\\\server\\share\\", false},
        {"\\\\server\\share", false},
        {"\\\\server\\", false},
        {"C:\\WINDOWS\\", false},
        {"c:\\windows", false},
        {"C:/WINDOWS/", false},
        {"C:\\WINDOWS\\SYSTEM32\\", false},
        {"C:\\Documents and Settings\\", false},
        {"C:\\Documents and Settings\\JSMITH\\", false},
        {"C:\\Program Files\\", false},
        {"C:\\Program Files\\Nightfall", false},
        {"TEMP\\", false},
        {"C:\\WINDOWS\\TEMP\\..\\", false},
    };
    for (const auto& [folder, wiped] : cases)
        EXPECT_EQ(IsWipeableTempFolder(folder, kept), wiped) << folder;
}

TEST_F(PrivacyTest, RefusedTemporaryFolderIsLeftAndTheOtherStepsStillRun) {
    // 3 + 250 + 1 = 254 characters, refused for its length.
    const std::string tooLong = "C:\\" + std::string(250, 'x') + "\\";
    for (const std::string& temp :
         {std::string("C:\\"), std::string("C:\\WINDOWS\\"),
          std::string("C:\\Program Files\\Nightfall\\"), std::string("C:\\WINDOWS\\Profiles\\"),
          std::string(), tooLong}) {
        os.tempPath = temp;
        // Calls and settings are reset on each pass so that each refused path is checked on its
        // own.
        os.calls.clear();
        settings.privacy = {};
        settings.privacy[kDeleteTmpFiles] = settings.privacy[kClearResent] = true;
        RunPrivacyCleanUp(ctx, settings);
        // A refused folder is neither searched nor handed to the shell, yet the recent-documents
        // step still runs once.
        EXPECT_TRUE(CallsStartingWith("FindFirstFile").empty()) << temp;
        EXPECT_TRUE(CallsStartingWith("SHFileOperation").empty()) << temp;
        EXPECT_EQ(CallsStartingWith("SHAddToRecentDocs").size(), 1u) << temp;
    }
    EXPECT_TRUE(os.Exists("C:\\beside.txt"));
    // Every temporary path was refused, so the folder's contents are still there.
    EXPECT_TRUE(os.Exists("C:\\WINDOWS\\TEMP\\a.tmp"));
}

TEST_F(PrivacyTest, EveryStepInItsFixedOrder) {
    // All steps are on; a cache entry and a run-history value give the later steps something to
    // clear.
    settings.privacy.fill(true);
    os.urlCache = {{"http://example.com/a.gif"}};
    os.SetString(kHkeyCurrentUser, kRunHistoryKey, "a", "notepad\\1");
    RunPrivacyCleanUp(ctx, settings);
    const std::size_t order[] = {
        IndexOf("FindFirstFile(C:\\WINDOWS\\TEMP\\*)"),
        IndexOf("FindFirstFile(C:\\WINDOWS\\History\\*)"),
        IndexOf("SHEmptyRecycleBin(0x0,null,0x7)"),
        IndexOf("SHAddToRecentDocs(0x0,null)"),
        IndexOf("FindFirstUrlCacheEntry"),
    };
    // ASSERT_LT first confirms each call happened, since IndexOf gives calls.size() for a missing
    // one; then each call must come after the previous step's.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        ASSERT_LT(order[i], os.calls.size()) << i;
        if (i) {
            EXPECT_LT(order[i - 1], order[i]) << i;
        }
    }
    EXPECT_FALSE(os.Exists("C:\\WINDOWS\\History\\index.dat"));
    EXPECT_TRUE(os.urlCache.empty());
    EXPECT_TRUE(os.ValueNames(kHkeyCurrentUser, kRunHistoryKey).empty());
}

TEST_F(PrivacyTest, RecycleBinIsSkippedWhereTheShellLacksIt) {
    // On the Windows 95 shell the recycle bin step makes no call, while the next step still runs.
    os.SetVersion(sim::WinVersion::Win95);
    settings.privacy[kEmptyRecycle] = settings.privacy[kClearResent] = true;
    RunPrivacyCleanUp(ctx, settings);
    EXPECT_TRUE(CallsStartingWith("SHEmptyRecycleBin").empty());
    EXPECT_EQ(CallsStartingWith("SHAddToRecentDocs").size(), 1u);
}

TEST_F(PrivacyTest, RunHistoryAndTypedAddressesComeBackEmptyWithTheirSubkeysGone) {
    // An MRU list, a value and a nested subkey inside the history key, plus a sibling key outside
    // it that must be left alone.
    os.SetString(kHkeyCurrentUser, kRunHistoryKey, "MRUList", "ba");
    os.SetString(kHkeyCurrentUser, kRunHistoryKey, "a", "regedit\\1");
    os.SetString(kHkeyCurrentUser, std::string(kRunHistoryKey) + "\\Sub\\Deeper", "x", "y");
    os.SetString(kHkeyCurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Kept",
                 "v", "w");
    settings.privacy[kClearRun] = settings.privacy[kClearTypedURLs] = true;
    RunPrivacyCleanUp(ctx, settings);  // the typed-addresses key did not exist before
    // Both keys must exist afterwards with no values; the typed-addresses key is created empty.
    for (const char* key : {kRunHistoryKey, kTypedUrlsKey}) {
        EXPECT_TRUE(os.KeyExists(kHkeyCurrentUser, key)) << key;
        EXPECT_TRUE(os.ValueNames(kHkeyCurrentUser, key).empty()) << key;
    }
    EXPECT_FALSE(os.KeyExists(kHkeyCurrentUser, std::string(kRunHistoryKey) + "\\Sub"));
    EXPECT_TRUE(os.KeyExists(kHkeyCurrentUser,
                             "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Kept"));
}

// One cache mode and the addresses expected to remain, in cache order.
struct CacheCase {
    int mode;
    std::vector<std::string> kept;
};

class CacheWalkTest : public PrivacyTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CacheWalkTest, DeletesByModeAndKeepsWhatItMustNotTouch) {
    // These entries pin the cookie match to the start of the address and to its exact case. Only
    // the Cookie: entry counts as a cookie; the page with Cookie in its path and the lower-case
    // cookie: entry are handled as ordinary entries.
    os.urlCache = {
        {"Cookie:jsmith@example.com/"},
        {"http://example.com/Cookie-recipes.html"},  // a page, not a cookie
        {"http://example.com/a.gif"},
        {"cookie:lower@example.com/"},
        {"http://example.com/sticky.css", 0x4},  // no normal-entry bit: never deleted
        {"", 0x1, false},                        // no address at all
    };
    ClearUrlCache(os, os, GetParam().mode);
    std::vector<std::string> left;
    // Entries without an address are left out of the comparison.
    for (const auto& e : os.urlCache)
        if (e.hasUrl) left.push_back(e.url);
    EXPECT_EQ(left, GetParam().kept);
    // Each walk closes its search exactly once.
    EXPECT_EQ(CallsStartingWith("FindCloseUrlCache").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CacheWalkTest,
    ::testing::Values(CacheCase{kCacheCookies,
                                {"http://example.com/Cookie-recipes.html",
                                 "http://example.com/a.gif", "cookie:lower@example.com/",
                                 "http://example.com/sticky.css"}},
                      CacheCase{kCacheAllButCookies,
                                {"Cookie:jsmith@example.com/", "http://example.com/sticky.css"}},
                      CacheCase{kCacheAll, {"http://example.com/sticky.css"}}));

TEST_F(PrivacyTest, CacheWalkEndsOnAnythingButBufferTooSmall) {
    // The combined mode of the two options.
    EXPECT_EQ(CacheMode(true, true), kCacheAll);
    EXPECT_EQ(CacheMode(true, false), kCacheCookies);
    EXPECT_EQ(CacheMode(false, true), kCacheAllButCookies);
    EXPECT_EQ(CacheMode(false, false), 0);

    // No browser, or an empty cache: one probe and nothing else.
    os.urlCache = {{"http://example.com/a.gif"}};
    // Whether the cache library is missing or the first probe reports no more items, the walk
    // makes its single probe call and deletes nothing.
    for (bool missing : {true, false}) {
        os.calls.clear();
        os.wininetMissing = missing;
        os.probeError = missing ? 0 : static_cast<std::uint32_t>(kErrorNoMoreItems);
        ClearUrlCache(os, os, kCacheAll);
        EXPECT_EQ(os.calls.size(), 1u) << missing;
        EXPECT_EQ(os.urlCache.size(), 1u);
    }
    os.wininetMissing = false;
    os.probeError = 0;

    // Memory runs out after the first entry: the walk stops and closes its search.
    os.calls.clear();
    os.urlCache = {{"http://a/"}, {"http://b/"}, {"http://c/"}};
    // One allocation is left: the first entry is deleted, the next allocation fails, and the walk
    // stops with two entries remaining.
    os.allocationsLeft = 1;
    ClearUrlCache(os, os, kCacheAll);
    EXPECT_EQ(os.urlCache.size(), 2u);
    EXPECT_EQ(CallsStartingWith("FindCloseUrlCache").size(), 1u);

    // No memory at all: the search is never opened.
    os.calls.clear();
    os.allocationsLeft = 0;
    ClearUrlCache(os, os, kCacheAll);
    EXPECT_EQ(os.urlCache.size(), 2u);
    // The single call is the probe; no search is opened, so none needs closing.
    EXPECT_EQ(os.calls.size(), 1u);
}

class CleanUpInExecutorTest : public PrivacyTest {
protected:
    // Only the recent-documents step is on, with a command that is run and waited for, so
    // CreateProcess marks the command in the log.
    CleanUpInExecutorTest() {
        settings.privacy[kClearResent] = true;
        settings.RunComand = settings.WaitForComand = true;
        settings.CmdText = "backup.cmd";
    }
};

TEST_F(CleanUpInExecutorTest, RunsAfterTheCommandAndBeforeTheActionButNeverForALock) {
    ctx.state.IsNT = true;
    // Every action except locking the workstation runs the clean-up after the command and before
    // whichever of ExitWindowsEx or SetSystemPowerState it calls.
    for (int index = 0; index < kActionCount; ++index) {
        os.calls.clear();
        ExecuteAction(ctx, settings, index, "");
        bool cleaned = !CallsStartingWith("SHAddToRecentDocs").empty();
        EXPECT_EQ(cleaned, index != kLockWorkstation) << index;
        if (!cleaned) continue;
        std::size_t clean = IndexOf("SHAddToRecentDocs");
        EXPECT_LT(IndexOf("CreateProcess"), clean) << index;
        // The one of the two that was not called gives calls.size(), so min picks the one that
        // was; the ASSERT catches an action that called neither.
        std::size_t action = std::min(IndexOf("ExitWindowsEx"), IndexOf("SetSystemPowerState"));
        ASSERT_LT(action, os.calls.size()) << index;
        EXPECT_LT(clean, action) << index;
    }
}

TEST_F(CleanUpInExecutorTest, AllOffGoesStraightFromTheCommandToTheAction) {
    // With every step off, no clean-up call appears between the command and the action.
    settings.privacy = {};
    ExecuteAction(ctx, settings, kShutDown, "");
    EXPECT_TRUE(CallsStartingWith("SHAddToRecentDocs").empty());
    EXPECT_TRUE(CallsStartingWith("FindFirst").empty());
}

}  // namespace
}  // namespace nf::test
