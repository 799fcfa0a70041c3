// The registry, as raw advapi32 calls. The rules of reading and writing settings live in the
// registry routines (platform/registry.h) on top of these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system_types.h"

namespace nf {

// Predefined root keys, by their numbers.
constexpr std::uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr std::uint32_t kHkeyLocalMachine = 0x80000002u;

// Value types and access rights the routines use.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kKeyQueryValue = 0x0001;
constexpr std::uint32_t kKeySetValue = 0x0002;

class RegistryApi {
public:
    // Roots are the predefined numbers above.
    virtual long RegOpenKey(Handle root, const std::string& path, Handle& key) = 0;
    virtual long RegOpenKeyEx(Handle root, const std::string& path, std::uint32_t access,
                              Handle& key) = 0;
    virtual long RegCreateKey(Handle root, const std::string& path, Handle& key) = 0;
    // data may be null (size query); size is in and out as in RegQueryValueExA.
    virtual long RegQueryValueEx(Handle key, const std::string& name, std::uint32_t* type,
                                 std::uint8_t* data, std::uint32_t* size) = 0;
    virtual long RegSetValueEx(Handle key, const std::string& name, std::uint32_t type,
                               const std::uint8_t* data, std::uint32_t size) = 0;
    virtual long RegDeleteValue(Handle key, const std::string& name) = 0;
    virtual long RegDeleteKey(Handle root, const std::string& path) = 0;
    // nameLength counts characters without the terminator; dataLength bytes.
    virtual long RegEnumValue(Handle key, std::uint32_t index, char* name,
                              std::uint32_t& nameLength, std::uint32_t* type, std::uint8_t* data,
                              std::uint32_t& dataLength) = 0;
    // RegEnumKeyA: the name of subkey index into name (nameSize bytes with its terminator).
    virtual long RegEnumKey(Handle key, std::uint32_t index, char* name,
                            std::uint32_t nameSize) = 0;
    virtual long RegCloseKey(Handle key) = 0;

protected:
    ~RegistryApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
