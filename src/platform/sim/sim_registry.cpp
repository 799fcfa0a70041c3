/*
 * Simulates the Windows registry as an in-memory tree of RegKey nodes under two predefined roots.
 * Resolve walks backslash paths with case-insensitive lookups. Open and create calls hand out
 * handles that map to nodes in handles_, so later value and enumeration calls reach their key
 * through KeyOf. Deleting a key nulls the handles that point at it, which lets those calls report
 * a deleted key instead of an invalid handle. Keys can be marked read-only to make write paths
 * fail. The Set, Find and Exists helpers let tests prepare and inspect the tree directly, without
 * handles.
 */
#include <algorithm>
#include <cstring>

#include "platform/probes.h"
#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

// Returned for a handle that is still in handles_ but whose key has been deleted.
constexpr long kErrorKeyDeleted = 1018;

// Empty segments are dropped, so "A\\\\B\\" gives {"A", "B"}. An empty path gives no parts at all,
// which makes Resolve return the root itself.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// Value names compare without regard to case, by upper-casing both sides.
bool SameName(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

}  // namespace

// The two predefined roots need no entry in handles_. Any other handle resolves through the map,
// and an unknown or deleted handle gives null.
RegKey* SimPlatform::KeyOf(Handle key) {
    if (key == kHkeyLocalMachine) return &hklm_;
    if (key == kHkeyCurrentUser) return &hkcu_;
    auto it = handles_.find(key);
    return it == handles_.end() ? nullptr : it->second;
}

RegKey* SimPlatform::Resolve(Handle root, const std::string& path, bool create) {
    RegKey* key = KeyOf(root);
    if (!key) return nullptr;
    for (const std::string& part : SplitPath(path)) {
        // Subkeys are stored under the upper-cased name, while RegKey keeps the spelling used when
        // the key was created, for enumeration.
        auto it = key->subkeys.find(ToUpper(part));
        if (it == key->subkeys.end()) {
            if (!create) return nullptr;
            // Keys created on the way start out writable.
            it = key->subkeys.emplace(ToUpper(part), RegKey{part, {}, {}, false}).first;
        }
        key = &it->second;
    }
    return key;
}

const RegKey* SimPlatform::ResolveConst(std::uint32_t root, const std::string& path) const {
    // With create false, Resolve only reads, so the const view is never altered.
    return const_cast<SimPlatform*>(this)->Resolve(root, path, false);
}

long SimPlatform::RegOpenKey(Handle root, const std::string& path, Handle& key) {
    key = 0;
    // KeyOf gives null both for unknown handles and for handles whose key was deleted. Checking
    // handles_ first tells the two cases apart.
    if (!KeyOf(root) && handles_.count(root)) return kErrorKeyDeleted;
    if (!KeyOf(root)) return kErrorInvalidHandle;
    RegKey* found = Resolve(root, path, false);
    if (!found) return kErrorFileNotFound;
    // Every open gets its own new handle, even when the same key is opened twice.
    key = NewHandle();
    handles_[key] = found;
    return kErrorSuccess;
}

long SimPlatform::RegOpenKeyEx(Handle root, const std::string& path, std::uint32_t access,
                               Handle& key) {
    // Every right but reading (set value, create subkey, links, delete, security) is a write.
    constexpr std::uint32_t kWriteRights = 0x000D0026;
    // The read-only test applies only to a key that exists and only to that key itself, not to its
    // parents. Missing keys fall through to RegOpenKey, which reports them.
    const RegKey* found = KeyOf(root) ? Resolve(root, path, false) : nullptr;
    if (found && found->readOnly && (access & kWriteRights) != 0) {
        key = 0;
        return kErrorAccessDenied;
    }
    return RegOpenKey(root, path, key);
}

long SimPlatform::RegCreateKey(Handle root, const std::string& path, Handle& key) {
    key = 0;
    RegKey* parent = KeyOf(root);
    if (!parent) return kErrorInvalidHandle;
    // An existing key opens with the rights it grants; a new one needs a parent that may be
    // written to.
    for (const std::string& part : SplitPath(path)) {
        auto it = parent->subkeys.find(ToUpper(part));
        if (it == parent->subkeys.end()) {
            // Only creating a key below a read-only parent fails. An existing read-only key opens
            // without error, and keys made earlier in the path stay in place after a refusal.
            if (parent->readOnly) return kErrorAccessDenied;
            it = parent->subkeys.emplace(ToUpper(part), RegKey{part, {}, {}, false}).first;
        }
        parent = &it->second;
    }
    key = NewHandle();
    handles_[key] = parent;
    return kErrorSuccess;
}

long SimPlatform::RegQueryValueEx(Handle key, const std::string& name, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* size) {
    RegKey* k = KeyOf(key);
    // Deleted keys and unknown handles are reported apart, as in RegOpenKey.
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const auto& v) { return SameName(v.first, name); });
    if (it == k->values.end()) return kErrorFileNotFound;
    const RegValue& value = it->second;
    if (type) *type = value.type;
    auto actual = std::uint32_t(value.data.size());
    // A null data pointer asks for the size alone.
    if (!data) {
        if (size) *size = actual;
        return kErrorSuccess;
    }
    if (!size) return kErrorInvalidHandle;
    // A short buffer gets the needed size back with kErrorMoreData and no bytes copied. For
    // example, a four-byte value with *size of 2 returns kErrorMoreData and sets *size to 4.
    if (*size < actual) {
        *size = actual;
        return kErrorMoreData;
    }
    std::copy(value.data.begin(), value.data.end(), data);
    *size = actual;
    return kErrorSuccess;
}

long SimPlatform::RegSetValueEx(Handle key, const std::string& name, std::uint32_t type,
                                const std::uint8_t* data, std::uint32_t size) {
    RegKey* k = KeyOf(key);
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    if (k->readOnly) return kErrorAccessDenied;
    RegValue value{type, std::vector<std::uint8_t>(data, data + size)};
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const auto& v) { return SameName(v.first, name); });
    // An existing value is replaced in place, keeping its first spelling and its position. A new
    // one is appended, so enumeration follows insertion order.
    if (it != k->values.end())
        it->second = std::move(value);
    else
        k->values.emplace_back(name, std::move(value));
    return kErrorSuccess;
}

long SimPlatform::RegDeleteValue(Handle key, const std::string& name) {
    RegKey* k = KeyOf(key);
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    if (k->readOnly) return kErrorAccessDenied;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const auto& v) { return SameName(v.first, name); });
    if (it == k->values.end()) return kErrorFileNotFound;
    k->values.erase(it);
    return kErrorSuccess;
}

long SimPlatform::RegDeleteKey(Handle root, const std::string& path) {
    auto parts = SplitPath(path);
    // An empty path names the root itself, which cannot be deleted.
    if (parts.empty()) return kErrorAccessDenied;
    std::string last = parts.back();
    parts.pop_back();
    std::string parentPath;
    // The rebuilt parent path ends in a backslash, which SplitPath ignores.
    for (const auto& p : parts) parentPath += p + "\\";
    RegKey* parent = Resolve(root, parentPath, false);
    if (!parent) return kErrorFileNotFound;
    auto it = parent->subkeys.find(ToUpper(last));
    if (it == parent->subkeys.end()) return kErrorFileNotFound;
    if (!it->second.subkeys.empty()) return kErrorAccessDenied;  // as on the NT family
    // Only keys without subkeys get this far, so no open handle can point deeper than this key.
    // Nulling these handles makes later calls on them return kErrorKeyDeleted.
    for (auto& h : handles_)
        if (h.second == &it->second) h.second = nullptr;
    parent->subkeys.erase(it);
    return kErrorSuccess;
}

long SimPlatform::RegEnumValue(Handle key, std::uint32_t index, char* name,
                               std::uint32_t& nameLength, std::uint32_t* type, std::uint8_t* data,
                               std::uint32_t& dataLength) {
    RegKey* k = KeyOf(key);
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    if (index >= k->values.size()) return kErrorNoMoreItems;
    const auto& [valueName, value] = k->values[index];
    // The name needs room for its terminator; the data does not.
    if (valueName.size() + 1 > nameLength || value.data.size() > dataLength) return kErrorMoreData;
    std::memcpy(name, valueName.c_str(), valueName.size() + 1);
    // The returned name length leaves out the terminator.
    nameLength = std::uint32_t(valueName.size());
    if (type) *type = value.type;
    std::copy(value.data.begin(), value.data.end(), data);
    dataLength = std::uint32_t(value.data.size());
    return kErrorSuccess;
}

long SimPlatform::RegEnumKey(Handle key, std::uint32_t index, char* name, std::uint32_t nameSize) {
    RegKey* k = KeyOf(key);
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    if (index >= k->subkeys.size()) return kErrorNoMoreItems;
    auto it = k->subkeys.begin();
    // Walks the subkeys in container order, one step per index, and returns the spelling stored at
    // creation.
    std::advance(it, index);
    const std::string& subkey = it->second.name;
    if (subkey.size() + 1 > nameSize) return kErrorMoreData;
    std::memcpy(name, subkey.c_str(), subkey.size() + 1);
    return kErrorSuccess;
}

long SimPlatform::RegCloseKey(Handle key) {
    if (key == kHkeyLocalMachine || key == kHkeyCurrentUser) return kErrorSuccess;
    // A deleted key's handle stays in handles_ until closed, so closing it succeeds. A second
    // close of the same handle gives kErrorInvalidHandle.
    return handles_.erase(key) ? kErrorSuccess : kErrorInvalidHandle;
}

void SimPlatform::DenyWrites(std::uint32_t root, const std::string& path) {
    // Creates the path when it is missing and marks only its last key read-only. Existing subkeys
    // keep their own setting.
    Resolve(root, path, true)->readOnly = true;
}

void SimPlatform::SetValue(std::uint32_t root, const std::string& path, const std::string& name,
                           std::uint32_t type, std::vector<std::uint8_t> data) {
    // Creates the path when it is missing and ignores readOnly, so tests can fill keys that the
    // code under test may not write.
    RegKey* k = Resolve(root, path, true);
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const auto& v) { return SameName(v.first, name); });
    if (it != k->values.end())
        it->second = {type, std::move(data)};
    else
        k->values.emplace_back(name, RegValue{type, std::move(data)});
}

void SimPlatform::SetString(std::uint32_t root, const std::string& path, const std::string& name,
                            const std::string& text) {
    // Stores the bytes without a terminator, so a query reports the text length as the size.
    SetValue(root, path, name, kRegSz, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void SimPlatform::SetDword(std::uint32_t root, const std::string& path, const std::string& name,
                           std::uint32_t value) {
    // Little-endian: 0x12345678 is stored as 78 56 34 12.
    SetValue(root, path, name, kRegDword,
             {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
              std::uint8_t(value >> 24)});
}

// Finds a value directly by path for tests, with the same case-insensitive name match as the
// handle calls.
const RegValue* SimPlatform::FindValue(std::uint32_t root, const std::string& path,
                                       const std::string& name) const {
    const RegKey* k = ResolveConst(root, path);
    if (!k) return nullptr;
    for (const auto& v : k->values)
        if (SameName(v.first, name)) return &v.second;
    return nullptr;
}

std::vector<std::string> SimPlatform::ValueNames(std::uint32_t root,
                                                 const std::string& path) const {
    std::vector<std::string> names;
    if (const RegKey* k = ResolveConst(root, path))
        for (const auto& v : k->values) names.push_back(v.first);
    return names;
}

bool SimPlatform::KeyExists(std::uint32_t root, const std::string& path) const {
    return ResolveConst(root, path) != nullptr;
}

}  // namespace nf::sim
