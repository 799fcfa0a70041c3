// The shell: opening files and addresses in their programs, and the special folders.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_types.h"

namespace nf {

class ShellApi {
public:
    // verb and directory may be null, as ShellExecuteA allows.
    virtual std::intptr_t ShellExecute(Handle owner, const char* verb, const std::string& file,
                                       const std::string& parameters, const char* directory,
                                       int show) = 0;
    // SHGetSpecialFolderLocation then SHGetPathFromIDListA into a buffer of bufferLength.
    // Returns -1 when the location fails, else the result of the path call.
    virtual int GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) = 0;

protected:
    ~ShellApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
