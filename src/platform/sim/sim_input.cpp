/*
 * Answers the desktop-input calls from fields that a test sets. Key states come from keysDown and
 * from the read-once keysPressedSince set. The hourglass call and the computer browser are
 * recorded in calls, and the browser takes its answers from browseAnswers in order.
 */
#include <cstring>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

bool SimPlatform::GetCursorPos(ScreenPoint& at) {
    at = cursor;
    return true;
}

std::int16_t SimPlatform::GetAsyncKeyState(int virtualKey) {
    ++keyQueries;
    const bool down = keysDown.count(virtualKey) != 0;
    // erase both reports a press and clears it, so a second query with no new press gets 0 in the
    // low bit.
    const bool pressed = keysPressedSince.erase(virtualKey) != 0;
    return static_cast<std::int16_t>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

void SimPlatform::ShowWaitCursor(bool wait) {
    waitCursor = wait;
    calls.push_back(wait ? "SetCursor(wait)" : "SetCursor(arrow)");
}

bool SimPlatform::BrowseForComputer(Handle owner, const std::string& title, char* displayName) {
    calls.push_back("SHBrowseForFolder(" + Hex(owner) + ",\"" + title + "\")");
    if (browseAnswers.empty()) return false;
    std::optional<std::string> answer = browseAnswers.front();
    browseAnswers.pop_front();
    if (!answer) return false;
    // Keeps at most kBrowseNameSize - 1 characters, so the copy with its NUL fits the caller's
    // buffer.
    std::string name = answer->substr(0, kBrowseNameSize - 1);
    std::memcpy(displayName, name.c_str(), name.size() + 1);
    return true;
}

}  // namespace nf::sim
