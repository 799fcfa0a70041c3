#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

std::intptr_t Win32Platform::ShellExecute(Handle owner, const char* verb, const std::string& file,
                                          const std::string& parameters, const char* directory,
                                          int show) {
    return reinterpret_cast<std::intptr_t>(::ShellExecuteA(
        reinterpret_cast<HWND>(owner), verb, file.c_str(), parameters.c_str(), directory, show));
}

int Win32Platform::GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) {
    if (bufferLength < MAX_PATH) return 0;
    LPITEMIDLIST list = nullptr;
    if (::SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK || !list) return -1;
    int result = ::SHGetPathFromIDListA(list, buffer);
    // The shell's own allocator made the list: on 95/98/ME it is not OLE's until ole32 is loaded,
    // and asking shell32 for it keeps ole32 out of the program.
    IMalloc* shellMalloc = nullptr;
    if (::SHGetMalloc(&shellMalloc) == S_OK && shellMalloc) {
        shellMalloc->Free(list);
        shellMalloc->Release();
    }
    return result;
}

}  // namespace nf
