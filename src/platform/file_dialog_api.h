// The common file dialogs of comdlg32, looked up when first shown so that the resident program
// does not load them at start.
#pragma once

#include <cstdint>

#include "platform/system_types.h"

namespace nf {

constexpr std::uint32_t kOfnPathMustExist = 0x800;
constexpr std::uint32_t kOfnFileMustExist = 0x1000;

// The fields of the OPENFILENAMEA record the program fills (its 76-byte form).
struct FileDialogRecord {
    Handle owner = 0;
    const char* filter = nullptr;  // pairs ended by NUL, the whole by one more NUL
    char* file = nullptr;
    std::uint32_t fileSize = 0;
    char* fileTitle = nullptr;
    std::uint32_t fileTitleSize = 0;
    const char* initialDir = nullptr;
    const char* title = nullptr;
    std::uint32_t flags = 0;
    const char* defaultExtension = nullptr;
};

class FileDialogApi {
public:
    // GetOpenFileNameA (open) or GetSaveFileNameA: non-zero when the user chose a file.
    virtual int GetFileName(bool open, FileDialogRecord& record) = 0;

protected:
    ~FileDialogApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
