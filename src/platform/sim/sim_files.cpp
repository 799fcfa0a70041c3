#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/probes.h"
#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

constexpr int kShellErrorSharing = 32;

// The disk's key for a path: upper case, without a trailing "\".
std::string DiskKey(const std::string& path) {
    std::string key = ToUpper(path);
    while (key.size() > 3 && key.back() == '\\') key.pop_back();
    return key;
}

std::string ParentOf(const std::string& key) {
    auto slash = key.rfind('\\');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    auto slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint32_t CopyOut(const std::string& text, char* buffer, std::uint32_t size) {
    if (text.size() + 1 > size) return static_cast<std::uint32_t>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<std::uint32_t>(text.size());
}

FindData Found(const std::string& name, std::uint32_t attributes) {
    FindData data;
    data.attributes = attributes;
    std::strncpy(data.fileName, name.c_str(), sizeof(data.fileName) - 1);
    return data;
}

}  // namespace

void SimPlatform::AddFolder(const std::string& path, std::uint32_t attributes) {
    disk[DiskKey(path)] = SimFile{path, attributes | kFileAttributeDirectory, {}, false, {}};
}

void SimPlatform::AddFile(const std::string& path, const std::string& content,
                          std::uint32_t attributes) {
    disk[DiskKey(path)] = SimFile{path, attributes, content, false, {}};
}

void SimPlatform::AddFolderLink(const std::string& path, const std::string& target) {
    disk[DiskKey(path)] =
        SimFile{path, kFileAttributeDirectory | kFileAttributeReparsePoint, {}, false, target};
}

const SimFile* SimPlatform::FindItem(const std::string& path) const {
    auto it =
        disk.find(DiskKey(FollowLinks(ParentOf(DiskKey(path))) + "\\" + NameOf(DiskKey(path))));
    return it == disk.end() ? nullptr : &it->second;
}

bool SimPlatform::Exists(const std::string& path) const { return FindItem(path) != nullptr; }

std::string SimPlatform::FollowLinks(const std::string& path) const {
    std::string key = DiskKey(path);
    // Replace the longest linked prefix, then look again: links may lead to links.
    for (int depth = 0; depth < 16; ++depth) {
        bool replaced = false;
        for (std::string prefix = key; !prefix.empty(); prefix = ParentOf(prefix)) {
            auto it = disk.find(prefix);
            if (it != disk.end() && !it->second.linkTarget.empty()) {
                key = DiskKey(it->second.linkTarget) + key.substr(prefix.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) break;
    }
    return key;
}

std::vector<std::string> SimPlatform::ChildrenOf(const std::string& folderKey) const {
    std::vector<std::string> children;
    for (const auto& [key, item] : disk)
        if (ParentOf(key) == folderKey) children.push_back(key);
    return children;
}

std::uint32_t SimPlatform::GetTempPath(std::uint32_t size, char* buffer) {
    return CopyOut(tempPath, buffer, size);
}

std::uint32_t SimPlatform::GetSystemDirectory(char* buffer, std::uint32_t size) {
    return CopyOut(systemDirectory, buffer, size);
}

std::uint32_t SimPlatform::GetWindowsDirectory(char* buffer, std::uint32_t size) {
    return CopyOut(windowsDirectory, buffer, size);
}

Handle SimPlatform::FindFirstFile(const std::string& pattern, FindData& found) {
    calls.push_back("FindFirstFile(" + pattern + ")");
    auto slash = pattern.rfind('\\');
    if (slash == std::string::npos) return kInvalidHandleValue;
    std::string folder = FollowLinks(pattern.substr(0, slash));
    std::string mask = pattern.substr(slash + 1);
    auto it = disk.find(folder);
    bool isRoot = folder.size() == 2 && folder[1] == ':';
    if (!isRoot && (it == disk.end() || !(it->second.attributes & kFileAttributeDirectory)))
        return kInvalidHandleValue;
    // Only the masks the program uses: everything.
    if (mask != "*" && mask != "*.*") return kInvalidHandleValue;
    Search search;
    if (!isRoot) {
        search.items.push_back(Found(".", kFileAttributeDirectory));
        search.items.push_back(Found("..", kFileAttributeDirectory));
    }
    for (const std::string& child : ChildrenOf(folder)) {
        const SimFile& item = disk.at(child);
        search.items.push_back(Found(NameOf(item.path), item.attributes));
    }
    if (search.items.empty()) return kInvalidHandleValue;
    found = search.items[0];
    search.next = 1;
    Handle handle = NewHandle();
    searches_[handle] = std::move(search);
    return handle;
}

bool SimPlatform::FindNextFile(Handle search, FindData& found) {
    auto it = searches_.find(search);
    if (it == searches_.end() || it->second.next >= it->second.items.size()) return false;
    found = it->second.items[it->second.next++];
    return true;
}

bool SimPlatform::FindClose(Handle search) { return searches_.erase(search) != 0; }

std::uint32_t SimPlatform::GetFileAttributes(const std::string& path) {
    const SimFile* item = FindItem(path);
    return item ? item->attributes : kInvalidFileAttributes;
}

bool SimPlatform::SetFileAttributes(const std::string& path, std::uint32_t attributes) {
    calls.push_back("SetFileAttributes(" + path + "," + Hex(attributes) + ")");
    auto it = disk.find(FollowLinks(path));
    if (it == disk.end()) return false;
    std::uint32_t kept =
        it->second.attributes & (kFileAttributeDirectory | kFileAttributeReparsePoint);
    attributes &= ~(kFileAttributeDirectory | kFileAttributeReparsePoint);
    if (attributes == kFileAttributeNormal && kept) attributes = 0;
    it->second.attributes = kept | attributes;
    return true;
}

bool SimPlatform::RemoveDirectory(const std::string& path) {
    calls.push_back("RemoveDirectory(" + path + ")");
    std::string key = DiskKey(FollowLinks(ParentOf(DiskKey(path))) + "\\" + NameOf(DiskKey(path)));
    auto it = disk.find(key);
    if (it == disk.end() || !(it->second.attributes & kFileAttributeDirectory)) return false;
    // A link goes alone; a real folder only when empty.
    if (it->second.linkTarget.empty() && !ChildrenOf(key).empty()) return false;
    disk.erase(it);
    return true;
}

bool SimPlatform::DeleteFile(const std::string& path) {
    calls.push_back("DeleteFile(" + path + ")");
    auto it = disk.find(FollowLinks(path));
    if (it == disk.end() || (it->second.attributes & kFileAttributeDirectory)) return false;
    if (it->second.inUse || (it->second.attributes & kFileAttributeReadOnly)) return false;
    disk.erase(it);
    return true;
}

bool SimPlatform::ShellDelete(const std::string& key) {
    auto it = disk.find(key);
    if (it == disk.end()) return false;
    bool all = true;
    if (it->second.attributes & kFileAttributeDirectory) {
        // The shell walks into a link as into any folder: its target is emptied.
        std::string contents = it->second.linkTarget.empty() ? key : FollowLinks(key);
        for (const std::string& child : ChildrenOf(contents))
            if (!ShellDelete(child)) all = false;
        if (all) disk.erase(key);
        return all;
    }
    if (it->second.inUse) return false;
    disk.erase(it);
    return true;
}

int SimPlatform::ShellFileOperation(std::uint32_t function, const char* from, std::uint16_t flags) {
    std::string path = from ? from : "";
    calls.push_back("SHFileOperation(" + std::to_string(function) + "," + path + "," + Hex(flags) +
                    ")");
    if (function != kFoDelete) return 0x7C;  // only deletion is simulated
    auto it = disk.find(FollowLinks(path));
    if (it == disk.end()) return 2;
    bool deleted = ShellDelete(it->first);
    if (deleted) return 0;
    // The shell stops on its own modal error box unless asked not to show one.
    if (!(flags & kFofNoErrorUi)) unexpected.push_back("shell error box deleting " + path);
    return kShellErrorSharing;
}

Handle SimPlatform::OpenFileForAppend(const std::string& path) {
    calls.push_back("OpenFileForAppend(" + path + ")");
    std::string key = FollowLinks(path);
    auto it = disk.find(key);
    if (it != disk.end()) {
        const SimFile& item = it->second;
        if (item.inUse || (item.attributes & (kFileAttributeReadOnly | kFileAttributeDirectory)))
            return kInvalidHandleValue;
    } else {
        std::string parent = ParentOf(key);
        bool parentIsRoot = parent.size() == 2 && parent[1] == ':';
        auto p = disk.find(parent);
        if (!parentIsRoot && (p == disk.end() || !(p->second.attributes & kFileAttributeDirectory)))
            return kInvalidHandleValue;
        disk[key] = SimFile{path, 0x20, {}, false, {}};  // archive
    }
    Handle handle = NewHandle();
    openFiles_[handle] = OpenFile{key, 0};
    return handle;
}

std::uint32_t SimPlatform::SetFilePointer(Handle file, std::int32_t distance,
                                          std::uint32_t method) {
    auto it = openFiles_.find(file);
    if (it == openFiles_.end()) return kInvalidSetFilePointer;
    std::int64_t base = method == kFileEnd
                            ? static_cast<std::int64_t>(disk[it->second.key].content.size())
                        : method == kFileBegin ? 0
                                               : it->second.position;
    std::int64_t position = base + distance;
    if (position < 0) return kInvalidSetFilePointer;
    it->second.position = static_cast<std::uint32_t>(position);
    return it->second.position;
}

bool SimPlatform::ReadFile(Handle file, void* buffer, std::uint32_t size, std::uint32_t& read) {
    read = 0;
    auto it = openFiles_.find(file);
    if (it == openFiles_.end()) return false;
    const std::string& content = disk[it->second.key].content;
    if (it->second.position < content.size()) {
        read = std::min<std::uint32_t>(
            size, static_cast<std::uint32_t>(content.size()) - it->second.position);
        std::memcpy(buffer, content.data() + it->second.position, read);
        it->second.position += read;
    }
    return true;
}

bool SimPlatform::WriteFile(Handle file, const void* data, std::uint32_t size,
                            std::uint32_t& written) {
    written = 0;
    auto it = openFiles_.find(file);
    if (it == openFiles_.end()) return false;
    std::string& content = disk[it->second.key].content;
    if (content.size() < it->second.position + size) content.resize(it->second.position + size);
    std::memcpy(content.data() + it->second.position, data, size);
    it->second.position += size;
    written = size;
    return true;
}

bool SimPlatform::CloseFile(Handle file) { return openFiles_.erase(file) != 0; }

void* SimPlatform::LocalAlloc(std::uint32_t size) {
    if (allocationsLeft == 0) return nullptr;
    if (allocationsLeft > 0) --allocationsLeft;
    void* block = std::malloc(size ? size : 1);
    if (block) ++liveAllocations;
    return block;
}

void SimPlatform::LocalFree(void* block) {
    if (!block) return;
    --liveAllocations;
    std::free(block);
}

int SimPlatform::GetFileName(bool open, FileDialogRecord& record) {
    ShownFileDialog dialog;
    dialog.open = open;
    dialog.owner = record.owner;
    if (record.filter) {
        const char* p = record.filter;
        while (*p) {
            std::size_t length = std::strlen(p);
            dialog.filter.append(p, length + 1);
            p += length + 1;
        }
        dialog.filter += '\0';
    }
    if (record.file)
        dialog.initialFile = std::string(record.file, strnlen(record.file, record.fileSize));
    dialog.fileSize = record.fileSize;
    dialog.fileTitleSize = record.fileTitleSize;
    dialog.initialDir = record.initialDir ? record.initialDir : "";
    dialog.title = record.title ? record.title : "";
    dialog.flags = record.flags;
    dialog.defaultExtension = record.defaultExtension ? record.defaultExtension : "";
    fileDialogs.push_back(dialog);
    if (fileDialogAnswers.empty()) {
        unexpected.push_back("file dialog \"" + dialog.title + "\"");
        return 0;
    }
    std::string answer = fileDialogAnswers.front();
    fileDialogAnswers.pop_front();
    if (answer.empty() || answer.size() + 1 > record.fileSize) return 0;
    std::memcpy(record.file, answer.c_str(), answer.size() + 1);
    return 1;
}

}  // namespace nf::sim
