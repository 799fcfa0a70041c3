// Files and folders: the system's folders, searching a folder, attributes, removing links, and
// sequential access to one file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_types.h"

namespace nf {

constexpr std::uint32_t kFileAttributeReadOnly = 0x01;
constexpr std::uint32_t kFileAttributeHidden = 0x02;
constexpr std::uint32_t kFileAttributeDirectory = 0x10;
constexpr std::uint32_t kFileAttributeNormal = 0x80;
constexpr std::uint32_t kFileAttributeReparsePoint = 0x400;
constexpr std::uint32_t kInvalidFileAttributes = 0xFFFFFFFFu;
constexpr Handle kInvalidHandleValue = ~Handle(0);
constexpr std::uint32_t kFileBegin = 0;
constexpr std::uint32_t kFileEnd = 2;
constexpr std::uint32_t kInvalidSetFilePointer = 0xFFFFFFFFu;

// One found item of a folder search, as WIN32_FIND_DATAA gives it.
struct FindData {
    std::uint32_t attributes = 0;
    char fileName[260] = {};
};

class FilesApi {
public:
    // The folder calls fill buffer and return the length, as the A functions do.
    virtual std::uint32_t GetTempPath(std::uint32_t size, char* buffer) = 0;
    virtual std::uint32_t GetSystemDirectory(char* buffer, std::uint32_t size) = 0;
    virtual std::uint32_t GetWindowsDirectory(char* buffer, std::uint32_t size) = 0;

    // kInvalidHandleValue when nothing matches or the folder cannot be searched.
    virtual Handle FindFirstFile(const std::string& pattern, FindData& found) = 0;
    virtual bool FindNextFile(Handle search, FindData& found) = 0;
    virtual bool FindClose(Handle search) = 0;

    virtual std::uint32_t GetFileAttributes(const std::string& path) = 0;
    virtual bool SetFileAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // Remove one entry without following it: a folder link (an empty folder) or a file.
    virtual bool RemoveDirectory(const std::string& path) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;

    // A file opened to read and write, created when missing, shared for reading only.
    virtual Handle OpenFileForAppend(const std::string& path) = 0;
    virtual std::uint32_t SetFilePointer(Handle file, std::int32_t distance,
                                         std::uint32_t method) = 0;
    virtual bool ReadFile(Handle file, void* buffer, std::uint32_t size, std::uint32_t& read) = 0;
    virtual bool WriteFile(Handle file, const void* data, std::uint32_t size,
                           std::uint32_t& written) = 0;
    virtual bool CloseFile(Handle file) = 0;

    // LocalAlloc(LMEM_FIXED) and LocalFree: null when the block cannot be had.
    virtual void* LocalAlloc(std::uint32_t size) = 0;
    virtual void LocalFree(void* block) = 0;

protected:
    ~FilesApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
