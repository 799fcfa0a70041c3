/*
 * Builds the text of the logon Run entry from the executable's path, and checks a stored entry
 * against the wanted path and hide setting. The check parses a stored entry either as a quoted
 * path followed by a tail, or as an unquoted path with an optional trailing " /hide".
 */
#include "settings/run_entry.h"

#include <string_view>

#include "platform/probes.h"

namespace nf {

namespace {

constexpr std::string_view kHideSwitch = " /hide";

bool HasBlank(const std::string& path) { return path.find(' ') != std::string::npos; }

bool IsHideSwitch(const std::string& rest) {
    return ToUpper(rest) == ToUpper(std::string(kHideSwitch));
}

}  // namespace

std::string RunEntryText(const std::string& exePath, bool hide) {
    std::string text = HasBlank(exePath) ? "\"" + exePath + "\"" : exePath;
    if (hide) text += kHideSwitch;
    return text;
}

bool RunEntryCurrent(const std::string& stored, const std::string& exePath, bool hide) {
    std::string path, rest;
    bool quoted = !stored.empty() && stored.front() == '"';
    if (quoted) {
        std::size_t close = stored.find('"', 1);
        if (close == std::string::npos) return false;
        path = stored.substr(1, close - 1);
        rest = stored.substr(close + 1);
    } else {
        path = stored;
        std::size_t tail = kHideSwitch.size();
        // The switch is split off only when the text is longer than it, so a stored " /hide" on
        // its own stays the path.
        if (stored.size() > tail && IsHideSwitch(stored.substr(stored.size() - tail))) {
            path = stored.substr(0, stored.size() - tail);
            rest = stored.substr(stored.size() - tail);
        }
    }
    // An empty tail matches only when hiding is not wanted. A non-empty tail must be the switch,
    // in any letter case; for example, a quoted path followed by " /HIDE" matches when hide is on
    // and fails when it is off.
    if (!(rest.empty() ? !hide : hide && IsHideSwitch(rest))) return false;
    return ToUpper(path) == ToUpper(exePath) && (quoted || !HasBlank(path));
}

}  // namespace nf
