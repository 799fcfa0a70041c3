#include "platform/registry.h"

#include <algorithm>

#include "platform/probes.h"

namespace nf {

std::int32_t ReadRegNumber(RegistryApi& registry, std::uint32_t root, const std::string& path,
                           const std::string& name) {
    Handle key = 0;
    registry.RegOpenKey(root, path, key);  // a failed open leaves key 0 and the query fails
    std::uint8_t buffer[4] = {};
    std::uint32_t type = kRegNone;
    std::uint32_t size = sizeof buffer;
    long result = registry.RegQueryValueEx(key, name, &type, buffer, &size);
    std::int32_t value = 0;
    if (result == kErrorSuccess && type == kRegDword) {
        std::uint32_t raw = std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8 |
                            std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24;
        value = static_cast<std::int32_t>(raw);
    }
    if (key != 0) registry.RegCloseKey(key);
    return value;
}

std::string ReadRegString(RegistryApi& registry, std::uint32_t root, const std::string& path,
                          const std::string& name) {
    Handle key = 0;
    registry.RegOpenKey(root, path, key);
    std::string text;
    std::uint32_t type = kRegNone;
    std::uint32_t size = 0;
    if (registry.RegQueryValueEx(key, name, &type, nullptr, &size) == kErrorSuccess &&
        type != kRegNone && size > 0) {
        std::vector<std::uint8_t> buffer(size);
        if (registry.RegQueryValueEx(key, name, &type, buffer.data(), &size) == kErrorSuccess) {
            size = std::min<std::uint32_t>(size, std::uint32_t(buffer.size()));
            text = CutAtNul(std::string(buffer.begin(), buffer.begin() + size));
        }
    }
    if (key != 0) registry.RegCloseKey(key);
    return text;
}

void WriteRegNumber(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name, std::int32_t value) {
    Handle key = 0;
    registry.RegCreateKey(root, path, key);
    auto raw = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {std::uint8_t(raw), std::uint8_t(raw >> 8),
                                   std::uint8_t(raw >> 16), std::uint8_t(raw >> 24)};
    registry.RegSetValueEx(key, name, kRegDword, bytes, 4);
    if (key != 0) registry.RegCloseKey(key);
}

void WriteRegString(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name, const std::string& text) {
    Handle key = 0;
    registry.RegCreateKey(root, path, key);
    // The length of the text, without a terminator.
    registry.RegSetValueEx(key, name, kRegSz, reinterpret_cast<const std::uint8_t*>(text.data()),
                           std::uint32_t(text.size()));
    if (key != 0) registry.RegCloseKey(key);
}

void DeleteRegValue(RegistryApi& registry, std::uint32_t root, const std::string& path,
                    const std::string& name) {
    Handle key = 0;
    registry.RegOpenKey(root, path, key);
    registry.RegDeleteValue(key, name);
    if (key != 0) registry.RegCloseKey(key);
}

long DeleteRegKey(RegistryApi& registry, std::uint32_t root, const std::string& path) {
    return registry.RegDeleteKey(root, path);
}

void CreateRegKey(RegistryApi& registry, std::uint32_t root, const std::string& path) {
    Handle key = 0;
    registry.RegCreateKey(root, path, key);
    if (key != 0) registry.RegCloseKey(key);
}

std::vector<RegPair> EnumRegValues(RegistryApi& registry, std::uint32_t root,
                                   const std::string& path) {
    std::vector<RegPair> pairs;
    Handle key = 0;
    if (registry.RegOpenKeyEx(root, path, kKeyQueryValue, key) != kErrorSuccess) return pairs;
    for (std::uint32_t index = 0;; ++index) {
        char name[255] = {};
        std::uint8_t data[255] = {};
        std::uint32_t nameLength = sizeof name;
        std::uint32_t dataLength = sizeof data;
        std::uint32_t type = kRegNone;
        if (registry.RegEnumValue(key, index, name, nameLength, &type, data, dataLength) !=
            kErrorSuccess)
            break;
        nameLength = std::min<std::uint32_t>(nameLength, sizeof name);
        dataLength = std::min<std::uint32_t>(dataLength, sizeof data);
        pairs.emplace_back(CutAtNul(std::string(name, nameLength)),
                           CutAtNul(std::string(data, data + dataLength)));
    }
    registry.RegCloseKey(key);
    return pairs;
}

}  // namespace nf
