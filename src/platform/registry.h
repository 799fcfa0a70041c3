// Registry access: every stored setting is read and written through these eight routines.
// None reports an error: an absent key or value, or a value of another type, reads as 0 or
// as empty text, and a failed write is lost.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry_api.h"

namespace nf {

using RegPair = std::pair<std::string, std::string>;  // (value name, data)

std::int32_t ReadRegNumber(RegistryApi& registry, std::uint32_t root, const std::string& path,
                           const std::string& name);
std::string ReadRegString(RegistryApi& registry, std::uint32_t root, const std::string& path,
                          const std::string& name);
void WriteRegNumber(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name, std::int32_t value);
void WriteRegString(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name, const std::string& text);
void DeleteRegValue(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name);
long DeleteRegKey(RegistryApi& registry, std::uint32_t root, const std::string& path);
void CreateRegKey(RegistryApi& registry, std::uint32_t root, const std::string& path);
// The pairs in the order the registry enumerates them; the count is the vector's size.
std::vector<RegPair> EnumRegValues(RegistryApi& registry, std::uint32_t root,
                                   const std::string& path);

}  // namespace nf
