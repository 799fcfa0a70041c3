// Wiping the traces of use before an action: the temporary folder, the browser's history, the
// Recycle Bin, the recent documents, the browser cache and cookies, the Run history and the
// typed addresses, each when its option is on, in that fixed order, reporting nothing.
#pragma once

#include <string>
#include <vector>

#include "app/context.h"
#include "settings/resident_settings.h"

namespace nf {

constexpr const char* kRunHistoryKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
constexpr const char* kTypedUrlsKey = "Software\\Microsoft\\Internet Explorer\\TypedURLs";

// Browser-cache modes.
constexpr int kCacheCookies = 1;
constexpr int kCacheAllButCookies = 2;
constexpr int kCacheAll = 3;

// Runs every enabled operation in order; owner is the main window (for the Recycle Bin).
void RunPrivacyCleanUp(Context& ctx, const ResidentSettings& settings);

// Deletes what matches pattern in folder and below it. Folder links are never followed nor
// handed to the shell: only the link itself is removed.
void DeleteFolderContents(FilesApi& files, ShellApi& shell, const std::string& folder,
                          const std::string& pattern);
// One file, or one folder with everything in it, through the shell, without its boxes.
void ShellDeleteItem(ShellApi& shell, const std::string& path);
// Walks the browser cache and deletes entries by mode (1 cookies, 2 all but cookies, 3 all).
void ClearUrlCache(UrlCacheApi& cache, FilesApi& files, int mode);
// The cache mode for the two browser options; 0 when both are off.
int CacheMode(bool delCookies, bool delIEFiles);
// The temporary folder is wiped only when it is a folder of its own: not a drive or share
// root, and neither one of the protected folders nor above one of them.
bool IsWipeableTempFolder(const std::string& folder, const std::vector<std::string>& kept);
// The temporary folder to wipe, or empty text when it must be left alone.
std::string TempFolderToWipe(Context& ctx);
// Deletes a key with every subkey below it (the NT family refuses a key that has subkeys).
void DeleteRegKeyTree(RegistryApi& registry, std::uint32_t root, const std::string& path);

}  // namespace nf
