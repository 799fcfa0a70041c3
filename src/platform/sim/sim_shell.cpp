/*
 * Simulated shell calls that record each call in calls and keep their effects in members the test
 * can inspect: special folders are read from specialFolders and saved links go into shellLinks.
 */
#include <cstring>

#include "platform/probes.h"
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
    // A fixed result; ShellExecute's callers read values above 32 as success.
    return 42;
}

int SimPlatform::GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) {
    auto it = specialFolders.find(csidl);
    // Returns -1 for an unknown folder, 0 when the path and its terminator do not fit, and 1 on
    // success; e.g. a 10-character path needs bufferLength 11.
    if (it == specialFolders.end()) return -1;
    if (it->second.size() + 1 > bufferLength) return 0;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return 1;
}

bool SimPlatform::EmptyRecycleBin(Handle owner, const char* root, std::uint32_t flags) {
    // When the entry point is absent, the call fails without being recorded in calls.
    if (!hasEmptyRecycleBin) return false;
    calls.push_back("SHEmptyRecycleBin(" + Hex(owner) + "," +
                    (root ? "\"" + std::string(root) + "\"" : std::string("null")) + "," +
                    Hex(flags) + ")");
    return true;
}

void SimPlatform::AddToRecentDocs(std::uint32_t flags, const char* path) {
    calls.push_back("SHAddToRecentDocs(" + Hex(flags) + "," + (path ? path : "null") + ")");
}

bool SimPlatform::SaveShellLink(const ShellLinkFields& fields) {
    calls.push_back("SaveShellLink(" + fields.linkFile + ")");
    if (shellLinksFail) return false;
    // Keyed by the upper-cased path, so saving the same link in another letter case replaces the
    // earlier one.
    shellLinks[ToUpper(fields.linkFile)] = fields;
    return true;
}

}  // namespace nf::sim
