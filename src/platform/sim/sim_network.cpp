/*
 * Simulates shutting down computers over the network. Each call is recorded with its arguments and
 * fails on the 9x family with kErrorCallNotImplemented. Otherwise it works on pendingShutdowns,
 * keyed by computer name with "" for null. Failures leave their code in lastErrorCode for
 * GetLastError.
 */
#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

constexpr std::uint32_t kErrorNoShutdownInProgress = 1116;

// Writes null apart from an empty name, so records tell the two cases apart.
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

}  // namespace

bool SimPlatform::InitiateSystemShutdown(const char* computer, const char* message,
                                         std::uint32_t timeoutSeconds, bool forceAppsClosed,
                                         bool rebootAfter) {
    calls.push_back("InitiateSystemShutdown(" + Quoted(computer) + "," + Quoted(message) + "," +
                    std::to_string(timeoutSeconds) + "," + std::to_string(forceAppsClosed) + "," +
                    std::to_string(rebootAfter) + ")");
    if (Is9xFamily()) {
        lastErrorCode = kErrorCallNotImplemented;
        return false;
    }
    // Checked before storing, so a refusing computer never gets a pending request.
    auto failure = shutdownErrors.find(computer ? computer : "");
    if (failure != shutdownErrors.end()) {
        lastErrorCode = failure->second;
        return false;
    }
    // A set: a repeated request adds nothing, and one abort cancels it.
    pendingShutdowns.insert(computer ? computer : "");
    return true;
}

bool SimPlatform::AbortSystemShutdown(const char* computer) {
    calls.push_back("AbortSystemShutdown(" + Quoted(computer) + ")");
    if (Is9xFamily()) {
        lastErrorCode = kErrorCallNotImplemented;
        return false;
    }
    // erase gives 0 when no request is pending under that name.
    if (pendingShutdowns.erase(computer ? computer : "") == 0) {
        lastErrorCode = kErrorNoShutdownInProgress;
        return false;
    }
    return true;
}

}  // namespace nf::sim
