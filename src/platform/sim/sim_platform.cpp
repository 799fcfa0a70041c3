/*
 * Holds the version-dependent state of the simulated machine and the Hex formatter for recorded
 * calls. SetVersion derives the recycle-bin capability and the system directory, and Is9xFamily
 * and HasNT5Services test the stored version.
 */
#include "platform/sim/sim_platform.h"

#include <sstream>

namespace nf::sim {

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    // No padding: 4096 gives "0x1000".
    out << "0x" << std::uppercase << std::hex << value;
    return out.str();
}

void SimPlatform::SetVersion(WinVersion version) {
    version_ = version;
    // shell32 4.71 came with 98 and 2000; a plain 95 or NT 4 has an older one.
    hasEmptyRecycleBin = version != WinVersion::Win95 && version != WinVersion::NT4;
    // Set here, so a test that changes systemDirectory must do it after SetVersion.
    systemDirectory = Is9xFamily() ? "C:\\WINDOWS\\SYSTEM" : "C:\\WINDOWS\\system32";
}

bool SimPlatform::Is9xFamily() const {
    return version_ == WinVersion::Win95 || version_ == WinVersion::Win98 ||
           version_ == WinVersion::WinMe;
}

// True for 2000 and later only: neither 9x nor NT 4.
bool SimPlatform::HasNT5Services() const { return !Is9xFamily() && version_ != WinVersion::NT4; }

}  // namespace nf::sim
