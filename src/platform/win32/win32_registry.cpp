#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

namespace {
HKEY Key(Handle handle) { return reinterpret_cast<HKEY>(handle); }
Handle ToHandle(HKEY key) { return reinterpret_cast<Handle>(key); }
}  // namespace

long Win32Platform::RegOpenKey(Handle root, const std::string& path, Handle& key) {
    HKEY result = nullptr;
    long rc = ::RegOpenKeyA(Key(root), path.c_str(), &result);
    key = rc == ERROR_SUCCESS ? ToHandle(result) : 0;
    return rc;
}

long Win32Platform::RegOpenKeyEx(Handle root, const std::string& path, std::uint32_t access,
                                 Handle& key) {
    HKEY result = nullptr;
    long rc = ::RegOpenKeyExA(Key(root), path.c_str(), 0, access, &result);
    key = rc == ERROR_SUCCESS ? ToHandle(result) : 0;
    return rc;
}

long Win32Platform::RegCreateKey(Handle root, const std::string& path, Handle& key) {
    HKEY result = nullptr;
    long rc = ::RegCreateKeyA(Key(root), path.c_str(), &result);
    key = rc == ERROR_SUCCESS ? ToHandle(result) : 0;
    return rc;
}

long Win32Platform::RegQueryValueEx(Handle key, const std::string& name, std::uint32_t* type,
                                    std::uint8_t* data, std::uint32_t* size) {
    DWORD t = 0, s = size ? *size : 0;
    long rc = ::RegQueryValueExA(Key(key), name.c_str(), nullptr, &t, data, size ? &s : nullptr);
    if (type) *type = t;
    if (size) *size = s;
    return rc;
}

long Win32Platform::RegSetValueEx(Handle key, const std::string& name, std::uint32_t type,
                                  const std::uint8_t* data, std::uint32_t size) {
    return ::RegSetValueExA(Key(key), name.c_str(), 0, type, data, size);
}

long Win32Platform::RegDeleteValue(Handle key, const std::string& name) {
    return ::RegDeleteValueA(Key(key), name.c_str());
}

long Win32Platform::RegDeleteKey(Handle root, const std::string& path) {
    return ::RegDeleteKeyA(Key(root), path.c_str());
}

long Win32Platform::RegEnumValue(Handle key, std::uint32_t index, char* name,
                                 std::uint32_t& nameLength, std::uint32_t* type, std::uint8_t* data,
                                 std::uint32_t& dataLength) {
    DWORD n = nameLength, d = dataLength, t = 0;
    long rc = ::RegEnumValueA(Key(key), index, name, &n, nullptr, &t, data, &d);
    nameLength = n;
    dataLength = d;
    if (type) *type = t;
    return rc;
}

long Win32Platform::RegEnumKey(Handle key, std::uint32_t index, char* name,
                               std::uint32_t nameSize) {
    return ::RegEnumKeyA(Key(key), index, name, nameSize);
}

long Win32Platform::RegCloseKey(Handle key) { return ::RegCloseKey(Key(key)); }

}  // namespace nf
