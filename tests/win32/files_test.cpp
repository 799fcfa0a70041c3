// The clean-up, the shortcut writer and the cache walk against the real calls under Wine.
// FileWalk needs a tree with a host symbolic link to a folder (Windows' junctions cannot be
// made under Wine): tests/win32/with-link-tree.sh makes it and names it in NF_LINK_TREE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "actions/catalogue.h"
#include "actions/privacy.h"
#include "app/context.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"
#include "shell/shell_link.h"
// Only after windows_lean.h: it drops the macros that would rename the platform interface.
// clang-format off
#include <wininet.h>
// clang-format on

namespace {

using nf::Win32Platform;

// A path counts as present when its attributes can be read, whether it is a file, a folder or a
// link.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The helper has the same name as the system function, so the write inside calls ::WriteFile to
// reach the Win32 one. If the open fails, the assertion ends the helper before anything is
// written.
void WriteFile(const std::string& path, const char* text = "x") {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

// The walk must clear temp of every entry, hidden files and whole sub-trees included. It must keep
// temp itself, skip the one file another handle holds, and leave both the link's target and a file
// beside temp untouched.
TEST(FileWalk, EmptiesTheFolderButLeavesFilesInUseAndNeverFollowsALink) {
    const char* tree = std::getenv("NF_LINK_TREE");
    ASSERT_NE(tree, nullptr) << "run through tests/win32/with-link-tree.sh";
    const std::string root = tree;
    const std::string temp = root + "\\temp\\";
    // The link is the host's: it reads as a folder and a reparse point.
    ASSERT_EQ(GetFileAttributesA((temp + "link").c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    // This is checked before the walk, so its survival afterwards shows that the link was not
    // followed.
    ASSERT_TRUE(Exists(root + "\\target\\precious.txt"));

    WriteFile(temp + "a.txt");
    WriteFile(temp + "hidden.txt");
    SetFileAttributesA((temp + "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryA((temp + "sub").c_str(), nullptr);
    CreateDirectoryA((temp + "sub\\deep").c_str(), nullptr);
    WriteFile(temp + "sub\\deep\\c.txt");
    WriteFile(temp + "held.txt");
    WriteFile(root + "\\beside.txt");
    // The file is opened with no sharing, so nothing can delete held.txt while this handle lives.
    // The handle is closed only after the walk has run.
    HANDLE held = CreateFileA((temp + "held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    Win32Platform os;
    nf::DeleteFolderContents(os, os, temp, "*.*");
    CloseHandle(held);

    EXPECT_TRUE(Exists(temp));
    EXPECT_FALSE(Exists(temp + "a.txt"));
    EXPECT_FALSE(Exists(temp + "hidden.txt"));
    // sub held a file two folders down, so its absence shows that the whole tree went, not just
    // the top folder.
    EXPECT_FALSE(Exists(temp + "sub"));
    EXPECT_TRUE(Exists(temp + "held.txt"));
    EXPECT_TRUE(Exists(root + "\\target\\precious.txt"));
    EXPECT_TRUE(Exists(root + "\\beside.txt"));
}

TEST(Shortcut, WrittenOnTheDesktopAndReadBackFieldByField) {
    Win32Platform os;
    nf::Context ctx{os, {}, nullptr, nullptr};
    char desktop[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, TRUE));
    const std::string linkFile = std::string(desktop) + "\\Restart.LNK";
    // Any leftover shortcut is removed first, so the existence check below proves that this run
    // wrote the file.
    DeleteFileA(linkFile.c_str());
    nf::CreateActionShortcut(ctx, nf::kRestart);
    nf::CreateActionShortcut(ctx, nf::kRestart);  // the same name replaces it
    ASSERT_TRUE(Exists(linkFile));

    // COM must be initialised on this thread before the shell link object can be created.
    // CoUninitialize at the end undoes it.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    IShellLinkA* link = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IShellLinkA, reinterpret_cast<void**>(&link))));
    IPersistFile* file = nullptr;
    ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))));
    wchar_t wide[MAX_PATH] = {};
    // IPersistFile::Load takes a wide path, so the ANSI path is converted with the ANSI code page
    // that the A functions use.
    MultiByteToWideChar(CP_ACP, 0, linkFile.c_str(), -1, wide, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(file->Load(wide, STGM_READ)));

    char exe[MAX_PATH] = {}, system[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    std::string folder(exe);
    // Cutting at the last backslash leaves the folder without its trailing one. For example,
    // C:\t\win32_tests.exe gives C:\t, which is the form the working directory is compared in.
    folder.erase(folder.rfind('\\'));
    char text[MAX_PATH] = {};
    int number = 0;
    link->GetPath(text, MAX_PATH, nullptr, 0);
    // The comparison ignores case, since the stored path may differ from the module name in case
    // alone.
    EXPECT_STRCASEEQ(text, exe);
    link->GetArguments(text, MAX_PATH);
    EXPECT_STREQ(text, "/restart");
    link->GetWorkingDirectory(text, MAX_PATH);
    EXPECT_STRCASEEQ(text, folder.c_str());
    link->GetDescription(text, MAX_PATH);
    EXPECT_STREQ(text, "Restart Windows");
    link->GetIconLocation(text, MAX_PATH, &number);
    EXPECT_STRCASEEQ(text, (std::string(system) + "\\shell32.dll").c_str());
    EXPECT_EQ(number, 27);
    // The file keeps only normal, maximised and minimised: SW_SHOW is stored as normal.
    link->GetShowCmd(&number);
    EXPECT_EQ(number, SW_SHOWNORMAL);
    file->Release();
    link->Release();
    CoUninitialize();
    // The shortcut is deleted again so that the test leaves nothing on the desktop.
    DeleteFileA(linkFile.c_str());
}

// Creating a cache entry only reserves a local file. The entry is listed once that file has
// content and is committed with the given type flags. The zeroed times leave expiry and last
// modification unset.
void Plant(const char* url, DWORD type) {
    char local[MAX_PATH] = {};
    ASSERT_TRUE(CreateUrlCacheEntryA(url, 0, "txt", local, 0)) << url;
    WriteFile(local);
    FILETIME none{};
    ASSERT_TRUE(CommitUrlCacheEntryA(url, local, none, none, type, nullptr, 0, nullptr, nullptr))
        << url;
}

// With no buffer, the query fails with ERROR_INSUFFICIENT_BUFFER only when the entry exists. A
// missing entry fails with a different code, so the result is false.
bool InCache(const char* url) {
    DWORD size = 0;
    GetUrlCacheEntryInfoA(url, nullptr, &size);
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// The page's URL also contains the word Cookie. Its survival of the cookie pass shows that cookies
// are not picked by that word in the URL alone.
TEST(UrlCache, CookiesAloneThenEverythingElse) {
    const char* cookie = "Cookie:jsmith@example.com/";
    const char* page = "http://example.com/Cookie-recipes.html";
    const char* image = "http://example.com/a.gif";
    Plant(cookie, NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY);
    Plant(page, NORMAL_CACHE_ENTRY);
    Plant(image, NORMAL_CACHE_ENTRY);
    ASSERT_TRUE(InCache(cookie) && InCache(page) && InCache(image));

    Win32Platform os;
    nf::ClearUrlCache(os, os, nf::kCacheCookies);
    EXPECT_FALSE(InCache(cookie));
    EXPECT_TRUE(InCache(page));
    EXPECT_TRUE(InCache(image));

    // The cookie is planted again so that the second pass has a cookie to leave alone.
    Plant(cookie, NORMAL_CACHE_ENTRY | COOKIE_CACHE_ENTRY);
    nf::ClearUrlCache(os, os, nf::kCacheAllButCookies);
    EXPECT_TRUE(InCache(cookie));
    EXPECT_FALSE(InCache(page));
    EXPECT_FALSE(InCache(image));

    nf::ClearUrlCache(os, os, nf::kCacheAll);
    EXPECT_FALSE(InCache(cookie));
    nf::ClearUrlCache(os, os, nf::kCacheAll);  // an empty cache ends at the first probe
}

}  // namespace
