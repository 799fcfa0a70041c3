// Registry access: every stored setting is read and written through these eight routines.
// None reports an error: an absent key or value, or a value of another type, reads as 0 or
// as empty text, and a failed write is lost.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace nf {

using RegPair = std::pair<std::string, std::string>;  // (value name, data)

std::int32_t ReadRegNumber(Platform& os, std::uint32_t root, const std::string& path,
                           const std::string& name);
std::string ReadRegString(Platform& os, std::uint32_t root, const std::string& path,
                          const std::string& name);
void WriteRegNumber(Platform& os, std::uint32_t root, const std::string& path,
                    const std::string& name, std::int32_t value);
void WriteRegString(Platform& os, std::uint32_t root, const std::string& path,
                    const std::string& name, const std::string& text);
void DeleteRegValue(Platform& os, std::uint32_t root, const std::string& path,
                    const std::string& name);
long DeleteRegKey(Platform& os, std::uint32_t root, const std::string& path);
void CreateRegKey(Platform& os, std::uint32_t root, const std::string& path);
// The pairs in the order the registry enumerates them; the count is the vector's size.
std::vector<RegPair> EnumRegValues(Platform& os, std::uint32_t root, const std::string& path);

}  // namespace nf
