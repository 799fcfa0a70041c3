// Whether the settings can be written now: the options are stored only when they all can be,
// so that a user without write access is told instead of losing them silently.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace nf {

// 0 when the key can be written to (opened with KEY_SET_VALUE), else the system's error. A
// missing key is made first, as storing would make it.
long KeyWriteError(Platform& os, std::uint32_t root, const std::string& path);

// The same for the keys the options are stored in: the Options key, then the Run key.
long SettingsWriteError(Platform& os);

}  // namespace nf
