#include "platform/sim/sim_platform.h"

namespace nf::sim {

bool SimPlatform::SystemParametersInfo(std::uint32_t action, std::uint32_t param,
                                       std::uint32_t* value, std::uint32_t winIni) {
    calls.push_back("SystemParametersInfo(" + Hex(action) + "," + std::to_string(param) + "," +
                    (value ? "&value" : "null") + "," + std::to_string(winIni) + ")");
    if (action != kSpiSetScreenSaverRunning) return false;
    if (value) *value = screenSaverRunning ? 1 : 0;
    screenSaverRunning = param != 0;
    return true;
}

bool SimPlatform::MessageBeep(std::uint32_t type) {
    calls.push_back("MessageBeep(" + Hex(type) + ")");
    ++beeps;
    return true;
}

}  // namespace nf::sim
