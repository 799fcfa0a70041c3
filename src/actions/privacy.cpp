#include "actions/privacy.h"

#include <algorithm>

#include "platform/probes.h"
#include "platform/registry.h"

namespace nf {

namespace {

constexpr std::uint32_t kTempPathBuffer = 250;
constexpr std::string_view kCookiePrefix = "Cookie:";
constexpr std::uint32_t kRecycleFlags = kSherbNoConfirmation | kSherbNoProgressUi | kSherbNoSound;

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// The names a search finds, "." and ".." left out; nothing when the folder cannot be searched.
template <typename Visit>
void ForEachFound(FilesApi& files, const std::string& pattern, Visit visit) {
    FindData found;
    Handle search = files.FindFirstFile(pattern, found);
    if (search == kInvalidHandleValue) return;
    do {
        std::string name = CutAtNul(std::string(found.fileName, sizeof(found.fileName)));
        if (!IsDotEntry(name)) visit(name);
    } while (files.FindNextFile(search, found));
    files.FindClose(search);
}

bool IsLink(std::uint32_t attributes) {
    return attributes != kInvalidFileAttributes && (attributes & kFileAttributeReparsePoint);
}

// A path as compared: upper case, "\" as separator, ending with "\".
std::string Comparable(const std::string& path) {
    std::string out = ToUpper(path);
    std::replace(out.begin(), out.end(), '/', '\\');
    return WithBackslash(out);
}

std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string SystemFolderText(FilesApi& files, bool windowsFolder) {
    char buffer[260] = {};
    std::uint32_t length = windowsFolder ? files.GetWindowsDirectory(buffer, sizeof(buffer))
                                         : files.GetSystemDirectory(buffer, sizeof(buffer));
    if (length == 0 || length >= sizeof(buffer)) return {};
    return CutAtNul(std::string(buffer, length));
}

}  // namespace

void ShellDeleteItem(ShellApi& shell, const std::string& path) {
    std::string from = path;
    from += '\0';
    from += '\0';
    // Without error boxes: a file in use must not stop an unattended shut down on a modal box.
    shell.ShellFileOperation(kFoDelete, from.c_str(),
                             kFofSilent | kFofNoConfirmation | kFofNoErrorUi);
}

void DeleteFolderContents(FilesApi& files, ShellApi& shell, const std::string& folderPath,
                          const std::string& pattern) {
    // A folder the shell cannot name stays empty text: never completed to the drive's root.
    if (folderPath.empty()) return;
    const std::string folder = WithBackslash(folderPath);

    std::vector<std::string> subfolders;
    ForEachFound(files, folder + "*", [&](const std::string& name) {
        std::uint32_t attributes = files.GetFileAttributes(folder + name);
        if (attributes == kInvalidFileAttributes || IsLink(attributes)) return;
        if (attributes & kFileAttributeDirectory) subfolders.push_back(name);
    });

    ForEachFound(files, folder + pattern, [&](const std::string& name) {
        std::string path = folder + name;
        std::uint32_t attributes = files.GetFileAttributes(path);
        if (IsLink(attributes)) {
            // A junction or symbolic link: the shell would empty its target. The link alone
            // goes; when it cannot, it stays.
            if (attributes & kFileAttributeDirectory)
                files.RemoveDirectory(path);
            else
                files.DeleteFile(path);
            return;
        }
        ShellDeleteItem(shell, path);
    });

    // With "*.*" the folders went with their contents; those that survive (a file in use) are
    // visited for what else they hold.
    for (const std::string& name : subfolders)
        DeleteFolderContents(files, shell, folder + name + "\\", pattern);
}

int CacheMode(bool delCookies, bool delIEFiles) {
    if (delCookies && delIEFiles) return kCacheAll;
    if (delCookies) return kCacheCookies;
    if (delIEFiles) return kCacheAllButCookies;
    return 0;
}

void ClearUrlCache(UrlCacheApi& cache, FilesApi& files, int mode) {
    // A block that holds at least the record's head, with its size written in.
    auto allocate = [&](std::uint32_t& size) -> UrlCacheEntryHeader* {
        size = std::max<std::uint32_t>(size, sizeof(UrlCacheEntryHeader));
        auto* block = static_cast<UrlCacheEntryHeader*>(files.LocalAlloc(size));
        if (block) block->structSize = size;
        return block;
    };
    auto decide = [&](const UrlCacheEntryHeader& entry) {
        if (!(entry.cacheEntryType & kNormalCacheEntry)) return;
        if (!entry.sourceUrlName || !*entry.sourceUrlName) return;
        std::string url(entry.sourceUrlName);
        bool cookie = url.compare(0, kCookiePrefix.size(), kCookiePrefix) == 0;
        bool remove = mode == kCacheAll || (mode == kCacheCookies && cookie) ||
                      (mode == kCacheAllButCookies && !cookie);
        if (remove) cache.DeleteUrlCacheEntry(url.c_str());
    };

    std::uint32_t size = 0, lastError = 0;
    Handle search = cache.FindFirstUrlCacheEntry(nullptr, nullptr, size, lastError);
    if (search) {
        cache.FindCloseUrlCache(search);
        return;
    }
    // Anything but "buffer too small" (an empty cache, no wininet) ends the walk here.
    if (lastError != kErrorInsufficientBuffer) return;
    UrlCacheEntryHeader* block = allocate(size);
    if (!block) return;
    search = cache.FindFirstUrlCacheEntry(nullptr, block, size, lastError);
    if (!search) {
        files.LocalFree(block);
        return;
    }
    for (;;) {
        decide(*block);
        files.LocalFree(block);
        block = nullptr;
        size = 0;
        if (cache.FindNextUrlCacheEntry(search, nullptr, size, lastError) ||
            lastError != kErrorInsufficientBuffer)
            break;
        block = allocate(size);
        if (!block) break;
        if (!cache.FindNextUrlCacheEntry(search, block, size, lastError)) break;
    }
    if (block) files.LocalFree(block);
    cache.FindCloseUrlCache(search);
}

bool IsWipeableTempFolder(const std::string& folderPath, const std::vector<std::string>& kept) {
    if (folderPath.empty()) return false;
    const std::string folder = Comparable(folderPath);
    std::vector<std::string> parts = PartsOf(folder);
    for (const std::string& part : parts)
        if (part == "." || part == "..") return false;
    bool unc = folder.rfind("\\\\", 0) == 0;
    bool drive = folder.size() >= 3 && folder[0] >= 'A' && folder[0] <= 'Z' && folder[1] == ':' &&
                 folder[2] == '\\';
    if (!unc && !drive) return false;  // relative or odd: no telling what it names
    // Named parts below the root: "C:\" has none; "\\server\share\" has none.
    std::size_t rootParts = unc ? 4 : 1;  // "", "", server, share / "C:"
    std::size_t named = 0;
    for (std::size_t i = rootParts; i < parts.size(); ++i)
        if (!parts[i].empty()) ++named;
    if (unc && (parts.size() < 4 || parts[2].empty() || parts[3].empty())) return false;
    if (named == 0) return false;
    for (const std::string& keep : kept) {
        if (keep.empty()) continue;
        // Equal to a protected folder, or above it.
        if (Comparable(keep).rfind(folder, 0) == 0) return false;
    }
    return true;
}

std::string TempFolderToWipe(Context& ctx) {
    char buffer[kTempPathBuffer] = {};
    std::uint32_t length = ctx.files.GetTempPath(kTempPathBuffer, buffer);
    if (length == 0 || length >= kTempPathBuffer) return {};  // none, or it does not fit
    std::string folder = CutAtNul(std::string(buffer, length));
    std::vector<std::string> kept = {
        SystemFolderText(ctx.files, true),
        SystemFolderText(ctx.files, false),
        GetSpecialFolderPath(ctx.shell, kCsidlProfile),
        FolderOf(GetExePath(ctx.process)),
    };
    return IsWipeableTempFolder(folder, kept) ? folder : std::string();
}

void DeleteRegKeyTree(RegistryApi& registry, std::uint32_t root, const std::string& path) {
    Handle key = 0;
    if (registry.RegOpenKey(root, path, key) == kErrorSuccess && key != 0) {
        // Always the first subkey left: each one deleted moves the next one up. A subkey that
        // cannot go is stepped over.
        std::uint32_t index = 0;
        char name[256] = {};
        while (registry.RegEnumKey(key, index, name, sizeof(name)) == kErrorSuccess) {
            std::string child = path + "\\" + CutAtNul(std::string(name, sizeof(name)));
            DeleteRegKeyTree(registry, root, child);
            Handle probe = 0;
            if (registry.RegOpenKey(root, child, probe) == kErrorSuccess) {
                if (probe) registry.RegCloseKey(probe);
                ++index;
            }
        }
        registry.RegCloseKey(key);
    }
    DeleteRegKey(registry, root, path);
}

void RunPrivacyCleanUp(Context& ctx, const ResidentSettings& settings) {
    const auto& on = settings.privacy;
    if (on[kDeleteTmpFiles])
        DeleteFolderContents(ctx.files, ctx.shell, TempFolderToWipe(ctx), "*.*");
    if (on[kClearHistory])
        DeleteFolderContents(ctx.files, ctx.shell, GetSpecialFolderPath(ctx.shell, kCsidlHistory),
                             "*.*");
    if (on[kEmptyRecycle]) {
        // The bin has no file-system path: the shell then empties it on every drive.
        std::string bin = GetSpecialFolderPath(ctx.shell, kCsidlBitBucket);
        ctx.shell.EmptyRecycleBin(ctx.state.mainWindow, bin.empty() ? nullptr : bin.c_str(),
                                  kRecycleFlags);
    }
    if (on[kClearResent]) ctx.shell.AddToRecentDocs(0, nullptr);
    if (int mode = CacheMode(on[kDelCookies], on[kDelIEFiles]); mode != 0)
        ClearUrlCache(ctx.urlCache, ctx.files, mode);
    if (on[kClearRun]) {
        DeleteRegKeyTree(ctx.registry, kHkeyCurrentUser, kRunHistoryKey);
        CreateRegKey(ctx.registry, kHkeyCurrentUser, kRunHistoryKey);
    }
    if (on[kClearTypedURLs]) {
        DeleteRegKeyTree(ctx.registry, kHkeyCurrentUser, kTypedUrlsKey);
        CreateRegKey(ctx.registry, kHkeyCurrentUser, kTypedUrlsKey);
    }
}

}  // namespace nf
