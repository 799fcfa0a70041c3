// The shell: opening files and addresses in their programs, the special folders, deleting
// through the shell, the Recycle Bin, the recent documents, and shortcut files.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_types.h"

namespace nf {

constexpr std::uint32_t kFoDelete = 3;
constexpr std::uint16_t kFofSilent = 0x4;
constexpr std::uint16_t kFofNoConfirmation = 0x10;
constexpr std::uint16_t kFofNoErrorUi = 0x400;
constexpr std::uint32_t kSherbNoConfirmation = 0x1;
constexpr std::uint32_t kSherbNoProgressUi = 0x2;
constexpr std::uint32_t kSherbNoSound = 0x4;
constexpr int kCsidlDesktop = 0x00;
constexpr int kCsidlBitBucket = 0x0A;
constexpr int kCsidlHistory = 0x22;
constexpr int kCsidlProfile = 0x28;

// What a shortcut file holds, in the order the shell link object is given it.
struct ShellLinkFields {
    std::string linkFile;  // where it is saved
    std::string iconFile;
    int iconIndex = 0;
    std::string target;
    std::string workingDirectory;
    std::string arguments;
    std::string description;
    int showCommand = 0;
};

class ShellApi {
public:
    // verb and directory may be null, as ShellExecuteA allows.
    virtual std::intptr_t ShellExecute(Handle owner, const char* verb, const std::string& file,
                                       const std::string& parameters, const char* directory,
                                       int show) = 0;
    // SHGetSpecialFolderLocation then SHGetPathFromIDListA into a buffer of bufferLength.
    // Returns -1 when the location fails, else the result of the path call.
    virtual int GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) = 0;

    // SHFileOperationA with no owner, no destination; from is a list ended by two NULs.
    virtual int ShellFileOperation(std::uint32_t function, const char* from,
                                   std::uint16_t flags) = 0;
    // SHEmptyRecycleBinA, which shell32 has from 4.71 on: false when it is missing.
    virtual bool EmptyRecycleBin(Handle owner, const char* root, std::uint32_t flags) = 0;
    virtual void AddToRecentDocs(std::uint32_t flags, const char* path) = 0;
    // The shell link object through IShellLinkA, Resolve(no window, SLR_UPDATE) and
    // IPersistFile::Save, with COM loaded for the call alone. False at the first failing step.
    virtual bool SaveShellLink(const ShellLinkFields& fields) = 0;

protected:
    ~ShellApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
