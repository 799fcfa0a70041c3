#include <cstring>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

std::intptr_t SimPlatform::ShellExecute(Handle owner, const char* verb, const std::string& file,
                                        const std::string& parameters, const char* directory,
                                        int show) {
    auto quoted = [](const char* text) {
        return text ? "\"" + std::string(text) + "\"" : std::string("null");
    };
    calls.push_back("ShellExecute(" + Hex(owner) + "," + quoted(verb) + ",\"" + file + "\",\"" +
                    parameters + "\"," + quoted(directory) + "," + std::to_string(show) + ")");
    return 42;
}

int SimPlatform::GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) {
    auto it = specialFolders.find(csidl);
    if (it == specialFolders.end()) return -1;
    if (it->second.size() + 1 > bufferLength) return 0;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return 1;
}

}  // namespace nf::sim
