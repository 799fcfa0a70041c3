// What a dialog asks of the desktop while it works: the hourglass pointer and the system's
// computer browser.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_types.h"

namespace nf {

// SHBrowseForFolderA's flag that lets only a computer be chosen, and the Network folder.
constexpr std::uint32_t kBifBrowseForComputer = 0x1000;
constexpr int kCsidlNetwork = 0x12;
constexpr std::size_t kBrowseNameSize = 260;

class DesktopApi {
public:
    // The hourglass (true) or the arrow again (false).
    virtual void ShowWaitCursor(bool wait) = 0;
    // The system's folder browser rooted at the Network folder (no root when it cannot be
    // found), with BIF_BROWSEFORCOMPUTER; displayName receives at most kBrowseNameSize
    // characters with its NUL. False when the user cancelled.
    virtual bool BrowseForComputer(Handle owner, const std::string& title, char* displayName) = 0;

protected:
    ~DesktopApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
