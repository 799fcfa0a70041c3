/*
 * Probes write access by opening each settings key with set-value rights, creating a missing key
 * first. It reports the first error it meets, checking the Options key before the Run key.
 */
#include "settings/settings_access.h"

#include "settings/layout.h"

namespace nf {

long KeyWriteError(Platform& os, std::uint32_t root, const std::string& path) {
    Handle key = 0;
    long result = os.RegOpenKeyEx(root, path, kKeySetValue, key);
    if (result == kErrorFileNotFound) {
        result = os.RegCreateKey(root, path, key);
        if (key != 0) os.RegCloseKey(key);
        key = 0;
        // A newly created key is reopened with set-value rights, so it passes the same access
        // check as a key that already existed.
        if (result == kErrorSuccess) result = os.RegOpenKeyEx(root, path, kKeySetValue, key);
    }
    if (key != 0) os.RegCloseKey(key);
    return result;
}

long SettingsWriteError(Platform& os) {
    for (std::string_view path : {kOptionsKey, kRunKey})
        if (long result = KeyWriteError(os, kHkeyLocalMachine, std::string(path))) return result;
    return kErrorSuccess;
}

}  // namespace nf
