/*
 * Thin wrappers over the ANSI file, directory and search calls. Handles travel as the opaque
 * Handle number and are turned back into HANDLE on each call. Results and sentinel values, such as
 * INVALID_HANDLE_VALUE from FindFirstFile or the failure values of GetFileAttributes and
 * SetFilePointer, pass through unchanged for the caller to test.
 */
#include <cstring>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {
HANDLE Native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
Handle ToHandle(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

void CopyFound(const WIN32_FIND_DATAA& data, FindData& found) {
    found.attributes = data.dwFileAttributes;
    // The build fails if the name arrays differ in size, so the copy always takes the whole array,
    // terminator included.
    static_assert(sizeof(found.fileName) == sizeof(data.cFileName));
    std::memcpy(found.fileName, data.cFileName, sizeof(found.fileName));
}
}  // namespace

std::uint32_t Win32Platform::GetTempPath(std::uint32_t size, char* buffer) {
    return ::GetTempPathA(size, buffer);
}

std::uint32_t Win32Platform::GetSystemDirectory(char* buffer, std::uint32_t size) {
    return ::GetSystemDirectoryA(buffer, size);
}

std::uint32_t Win32Platform::GetWindowsDirectory(char* buffer, std::uint32_t size) {
    return ::GetWindowsDirectoryA(buffer, size);
}

Handle Win32Platform::FindFirstFile(const std::string& pattern, FindData& found) {
    WIN32_FIND_DATAA data{};
    HANDLE search = ::FindFirstFileA(pattern.c_str(), &data);
    // found is written only on success; the caller compares the returned handle with
    // INVALID_HANDLE_VALUE.
    if (search != INVALID_HANDLE_VALUE) CopyFound(data, found);
    return ToHandle(search);
}

bool Win32Platform::FindNextFile(Handle search, FindData& found) {
    WIN32_FIND_DATAA data{};
    if (!::FindNextFileA(Native(search), &data)) return false;
    CopyFound(data, found);
    return true;
}

bool Win32Platform::FindClose(Handle search) { return ::FindClose(Native(search)) != FALSE; }

std::uint32_t Win32Platform::GetFileAttributes(const std::string& path) {
    return ::GetFileAttributesA(path.c_str());
}

bool Win32Platform::SetFileAttributes(const std::string& path, std::uint32_t attributes) {
    return ::SetFileAttributesA(path.c_str(), attributes) != FALSE;
}

bool Win32Platform::RemoveDirectory(const std::string& path) {
    return ::RemoveDirectoryA(path.c_str()) != FALSE;
}

bool Win32Platform::DeleteFile(const std::string& path) {
    return ::DeleteFileA(path.c_str()) != FALSE;
}

Handle Win32Platform::OpenFileForAppend(const std::string& path) {
    // OPEN_ALWAYS opens the file or creates it. The pointer starts at the beginning, so appending
    // needs a SetFilePointer to the end. Other processes may read the file meanwhile but not write
    // it.
    return ToHandle(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::uint32_t Win32Platform::SetFilePointer(Handle file, std::int32_t distance,
                                            std::uint32_t method) {
    // Only a 32-bit distance is passed; the result is the new position or the failure value for
    // the caller to check.
    return ::SetFilePointer(Native(file), distance, nullptr, method);
}

bool Win32Platform::ReadFile(Handle file, void* buffer, std::uint32_t size, std::uint32_t& read) {
    DWORD count = 0;
    BOOL ok = ::ReadFile(Native(file), buffer, size, &count, nullptr);
    // read takes the reported count even when the call fails.
    read = count;
    return ok != FALSE;
}

bool Win32Platform::WriteFile(Handle file, const void* data, std::uint32_t size,
                              std::uint32_t& written) {
    DWORD count = 0;
    BOOL ok = ::WriteFile(Native(file), data, size, &count, nullptr);
    written = count;
    return ok != FALSE;
}

bool Win32Platform::CloseFile(Handle file) { return ::CloseHandle(Native(file)) != FALSE; }

// With LMEM_FIXED the result points at the block itself; it is given back with LocalFree.
void* Win32Platform::LocalAlloc(std::uint32_t size) { return ::LocalAlloc(LMEM_FIXED, size); }

void Win32Platform::LocalFree(void* block) { ::LocalFree(block); }

}  // namespace nf
