#include "platform/sim/sim_platform.h"

#include <sstream>

namespace nf::sim {

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << value;
    return out.str();
}

void SimPlatform::SetVersion(WinVersion version) { version_ = version; }

bool SimPlatform::Is9xFamily() const {
    return version_ == WinVersion::Win95 || version_ == WinVersion::Win98 ||
           version_ == WinVersion::WinMe;
}

bool SimPlatform::HasNT5Services() const { return !Is9xFamily() && version_ != WinVersion::NT4; }

}  // namespace nf::sim
