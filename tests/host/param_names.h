// Readable names for the cases of parameterised tests (GoogleTest allows letters, digits and
// underscores only).
#pragma once

#include <cctype>
#include <string>

#include "platform/sim/sim_platform.h"

namespace nf::test {

inline std::string VersionName(sim::WinVersion version) {
    switch (version) {
    case sim::WinVersion::Win95:
        return "Win95";
    case sim::WinVersion::Win98:
        return "Win98";
    case sim::WinVersion::WinMe:
        return "WinMe";
    case sim::WinVersion::NT4:
        return "NT4";
    case sim::WinVersion::Win2000:
        return "Win2000";
    case sim::WinVersion::WinXP:
        return "WinXP";
    case sim::WinVersion::Win2003:
        return "Win2003";
    case sim::WinVersion::Later:
        return "Later";
    }
    return "Unknown";
}

// Letters and digits as they are, blanks as underscores, anything else left out.
inline std::string NameOf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (c == ' ' || c == '\t')
            out += '_';
    }
    return out.empty() ? "Empty" : out;
}

}  // namespace nf::test
