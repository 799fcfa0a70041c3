#include "platform/sim/sim_platform.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "platform/probes.h"

namespace nf::sim {

namespace {

constexpr long kErrorKeyDeleted = 1018;
constexpr long kErrorInsufficientBuffer = 122;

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

std::string Hex(std::uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << value;
    return out.str();
}

bool SameName(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

}  // namespace

void SimPlatform::SetVersion(WinVersion version) { version_ = version; }

bool SimPlatform::Is9xFamily() const {
    return version_ == WinVersion::Win95 || version_ == WinVersion::Win98 ||
           version_ == WinVersion::WinMe;
}

bool SimPlatform::HasNT5Services() const {
    return !Is9xFamily() && version_ != WinVersion::NT4;
}

bool SimPlatform::GetVersionEx(OsVersion& out) {
    if (versionCallFails) return false;
    switch (version_) {
    case WinVersion::Win95: out = {1, 4, 0}; break;
    case WinVersion::Win98: out = {1, 4, 10}; break;
    case WinVersion::WinMe: out = {1, 4, 90}; break;
    case WinVersion::NT4: out = {2, 4, 0}; break;
    case WinVersion::Win2000: out = {2, 5, 0}; break;
    case WinVersion::WinXP: out = {2, 5, 1}; break;
    case WinVersion::Win2003: out = {2, 5, 2}; break;
    case WinVersion::Later: out = {2, 6, 1}; break;
    }
    return true;
}

bool SimPlatform::GetUserName(char* buffer, std::uint32_t& size) {
    std::uint32_t needed = std::uint32_t(userName.size()) + 1;
    if (userName.empty() || needed > size) {
        size = needed;
        (void)kErrorInsufficientBuffer;
        return false;
    }
    std::memcpy(buffer, userName.c_str(), needed);
    size = needed;
    return true;
}

bool SimPlatform::RegisterServiceProcess(std::uint32_t id, std::uint32_t type) {
    if (!Is9xFamily()) return false;  // not exported on the NT family
    calls.push_back("RegisterServiceProcess(" + std::to_string(id) + "," + std::to_string(type) +
                    ")");
    return true;
}

// ---- registry ----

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
        auto it = key->subkeys.find(ToUpper(part));
        if (it == key->subkeys.end()) {
            if (!create) return nullptr;
            it = key->subkeys.emplace(ToUpper(part), RegKey{part, {}, {}, false}).first;
        }
        key = &it->second;
    }
    return key;
}

const RegKey* SimPlatform::ResolveConst(std::uint32_t root, const std::string& path) const {
    return const_cast<SimPlatform*>(this)->Resolve(root, path, false);
}

long SimPlatform::RegOpenKey(Handle root, const std::string& path, Handle& key) {
    key = 0;
    if (!KeyOf(root) && handles_.count(root)) return kErrorKeyDeleted;
    if (!KeyOf(root)) return kErrorInvalidHandle;
    RegKey* found = Resolve(root, path, false);
    if (!found) return kErrorFileNotFound;
    key = NewHandle();
    handles_[key] = found;
    return kErrorSuccess;
}

long SimPlatform::RegOpenKeyEx(Handle root, const std::string& path, std::uint32_t access,
                               Handle& key) {
    // Every right but reading (set value, create subkey, links, delete, security) is a write.
    constexpr std::uint32_t kWriteRights = 0x000D0026;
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
    if (!k) return handles_.count(key) ? kErrorKeyDeleted : kErrorInvalidHandle;
    auto it = std::find_if(k->values.begin(), k->values.end(),
                           [&](const auto& v) { return SameName(v.first, name); });
    if (it == k->values.end()) return kErrorFileNotFound;
    const RegValue& value = it->second;
    if (type) *type = value.type;
    auto actual = std::uint32_t(value.data.size());
    if (!data) {
        if (size) *size = actual;
        return kErrorSuccess;
    }
    if (!size) return kErrorInvalidHandle;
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
    if (parts.empty()) return kErrorAccessDenied;
    std::string last = parts.back();
    parts.pop_back();
    std::string parentPath;
    for (const auto& p : parts) parentPath += p + "\\";
    RegKey* parent = Resolve(root, parentPath, false);
    if (!parent) return kErrorFileNotFound;
    auto it = parent->subkeys.find(ToUpper(last));
    if (it == parent->subkeys.end()) return kErrorFileNotFound;
    if (!it->second.subkeys.empty()) return kErrorAccessDenied;  // as on the NT family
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
    nameLength = std::uint32_t(valueName.size());
    if (type) *type = value.type;
    std::copy(value.data.begin(), value.data.end(), data);
    dataLength = std::uint32_t(value.data.size());
    return kErrorSuccess;
}

long SimPlatform::RegCloseKey(Handle key) {
    if (key == kHkeyLocalMachine || key == kHkeyCurrentUser) return kErrorSuccess;
    return handles_.erase(key) ? kErrorSuccess : kErrorInvalidHandle;
}

void SimPlatform::DenyWrites(std::uint32_t root, const std::string& path) {
    Resolve(root, path, true)->readOnly = true;
}

void SimPlatform::SetValue(std::uint32_t root, const std::string& path, const std::string& name,
                           std::uint32_t type, std::vector<std::uint8_t> data) {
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
    SetValue(root, path, name, kRegSz, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void SimPlatform::SetDword(std::uint32_t root, const std::string& path, const std::string& name,
                           std::uint32_t value) {
    SetValue(root, path, name, kRegDword,
             {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
              std::uint8_t(value >> 24)});
}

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

// ---- privileges, session, power ----

bool SimPlatform::OpenProcessToken(std::uint32_t access, Handle& token) {
    calls.push_back("OpenProcessToken(" + Hex(access) + ")");
    if (Is9xFamily()) {  // no security on the 9x family
        token = 0;
        return false;
    }
    token = NewHandle();
    return true;
}

bool SimPlatform::LookupPrivilegeValue(const char* system, const char* name,
                                       std::uint64_t& luid) {
    calls.push_back(std::string("LookupPrivilegeValue(") + (system ? "\"" + std::string(system) + "\"" : "null") +
                    "," + (name ? name : "null") + ")");
    if (Is9xFamily()) return false;
    luid = 19;
    return true;
}

bool SimPlatform::AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                                        std::uint32_t attributes, std::uint32_t previousLength) {
    calls.push_back("AdjustTokenPrivileges(" + std::to_string(disableAll) + "," +
                    std::to_string(luid) + "," + std::to_string(attributes) + "," +
                    std::to_string(previousLength) + ")");
    return token != 0;
}

bool SimPlatform::ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) {
    calls.push_back("ExitWindowsEx(" + Hex(flags) + "," + Hex(reserved) + ")");
    return true;
}

bool SimPlatform::LockWorkStation() {
    calls.push_back("LockWorkStation()");
    return HasNT5Services();  // missing on the 9x family and NT 4
}

bool SimPlatform::SetSystemPowerState(bool suspend, bool force) {
    calls.push_back("SetSystemPowerState(" + std::to_string(suspend) + "," +
                    std::to_string(force) + ")");
    return true;
}

bool SimPlatform::IsPwrSuspendAllowed() {
    calls.push_back("IsPwrSuspendAllowed()");
    return version_ != WinVersion::Win95 && version_ != WinVersion::NT4 && suspendAllowed;
}

bool SimPlatform::IsPwrHibernateAllowed() {
    calls.push_back("IsPwrHibernateAllowed()");
    return version_ != WinVersion::Win95 && version_ != WinVersion::NT4 && hibernateAllowed;
}

// ---- processes, windows, boxes ----

Handle SimPlatform::CreateMutex(bool initialOwner, const std::string& name,
                                std::uint32_t& lastError) {
    calls.push_back("CreateMutex(" + std::to_string(initialOwner) + "," + name + ")");
    lastError = mutexes.insert(name).second ? 0 : kErrorAlreadyExists;
    return NewHandle();
}

void SimPlatform::CloseHandle(Handle handle) { calls.push_back("CloseHandle(" + Hex(handle) + ")"); }

std::string SimPlatform::GetClassName(Handle window) {
    auto it = windows.find(window);
    return it == windows.end() ? std::string() : it->second;
}

bool SimPlatform::PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    calls.push_back("PostMessage(" + Hex(window) + "," + Hex(message) + "," +
                    std::to_string(wParam) + "," + std::to_string(lParam) + ")");
    return IsWindow(window);
}

int SimPlatform::MessageBox(const std::string& text, std::uint32_t style,
                            const std::string& title) {
    shown.push_back({text, style, title});
    if (script.empty()) {
        unexpected.push_back("unexpected box [" + title + "] " + Hex(style) + ": " + text);
        return kIdOk;
    }
    ExpectedBox expected = script.front();
    script.pop_front();
    if (expected.text != text || expected.style != style || expected.title != title) {
        unexpected.push_back("box [" + title + "] " + Hex(style) + ": " + text +
                             "\n  expected [" + expected.title + "] " + Hex(expected.style) +
                             ": " + expected.text);
    }
    return expected.answer;
}

bool SimPlatform::ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) {
    static const char* const kNames[] = {"ADD", "MODIFY", "DELETE"};
    calls.push_back(std::string("Shell_NotifyIcon(") + (message < 3 ? kNames[message] : "?") +
                    ",id=" + std::to_string(data.id) + ",tip=" + data.tip + ")");
    auto key = std::make_pair(data.window, data.id);
    bool present = trayIcons.count(key) != 0;
    switch (message) {
    case kNimAdd:
        if (present) return false;
        trayIcons[key] = data;
        return true;
    case kNimModify:
        if (!present) return false;
        trayIcons[key] = data;
        return true;
    case kNimDelete:
        return trayIcons.erase(key) != 0;
    default:
        return false;
    }
}

bool SimPlatform::RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                                 std::uint32_t virtualKey) {
    calls.push_back("RegisterHotKey(" + Hex(window) + "," + Hex(std::uint32_t(id)) + "," +
                    std::to_string(modifiers) + "," + std::to_string(virtualKey) + ")");
    if (hotKeys.count({modifiers, virtualKey})) return false;
    for (const auto& [combination, owner] : hotKeys)
        if (owner.window == window && owner.id == id) return false;
    hotKeys[{modifiers, virtualKey}] = {window, id};
    return true;
}

bool SimPlatform::UnregisterHotKey(Handle window, std::int32_t id) {
    calls.push_back("UnregisterHotKey(" + Hex(window) + "," + Hex(std::uint32_t(id)) + ")");
    for (auto it = hotKeys.begin(); it != hotKeys.end(); ++it) {
        if (it->second.window == window && it->second.id == id) {
            hotKeys.erase(it);
            return true;
        }
    }
    return false;
}

bool SimPlatform::SetForegroundWindow(Handle window) {
    calls.push_back("SetForegroundWindow(" + Hex(window) + ")");
    return true;
}

int SimPlatform::TrackPopupMenu(Handle, const MenuItem& model, int defaultId, Handle) {
    calls.push_back("TrackPopupMenu(default=" + std::to_string(defaultId) + ")");
    lastMenu = model;
    lastMenuDefault = defaultId;
    ++menusShown;
    if (whileMenuShown) whileMenuShown();
    if (menuChoices.empty()) return 0;
    int chosen = menuChoices.front();
    menuChoices.pop_front();
    return chosen;
}

void SimPlatform::CloseWindow(Handle window) { calls.push_back("CloseWindow(" + Hex(window) + ")"); }

void SimPlatform::ShowModal(Dialog& dialog) {
    calls.push_back("ShowModal(" + dialog.Title() + ")");
    dialog.window = NewHandle();
    windows[dialog.window] = "NightfallDialog";
    dialog.closeRequested = false;
    dialog.Form_Load();
    dialog.Layout();
    if (modalScript) modalScript(dialog);
    if (!dialog.closeRequested) dialog.picClose_Click();
    dialog.Form_Unload();
    windows.erase(dialog.window);
    if (dialog.afterClose) dialog.afterClose();
}

bool SimPlatform::ShowWindow(Handle window, int command) {
    calls.push_back("ShowWindow(" + Hex(window) + "," + std::to_string(command) + ")");
    bool wasVisible = shownWindows.count(window) != 0;
    if (command == kSwHide)
        shownWindows.erase(window);
    else
        shownWindows.insert(window);
    return wasVisible;
}

bool SimPlatform::SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width,
                               int height, std::uint32_t flags) {
    // The special insert-after handles read as small negative numbers, as they are written.
    auto after = static_cast<std::intptr_t>(insertAfter);
    calls.push_back("SetWindowPos(" + Hex(window) + "," +
                    (after < 0 ? std::to_string(after) : Hex(insertAfter)) + "," +
                    std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                    "," + std::to_string(height) + "," + Hex(flags) + ")");
    return true;
}

std::intptr_t SimPlatform::ShellExecute(Handle owner, const char* verb, const std::string& file,
                                        const std::string& parameters, const char* directory,
                                        int show) {
    auto quoted = [](const char* text) {
        return text ? "\"" + std::string(text) + "\"" : std::string("null");
    };
    calls.push_back("ShellExecute(" + Hex(owner) + "," + quoted(verb) + ",\"" + file + "\",\"" +
                    parameters + "\"," + quoted(directory) + "," + std::to_string(show) + ")");
    return 42;
}

bool SimPlatform::CreateProcess(const std::string& commandLine, bool inheritHandles,
                                std::uint32_t creationFlags, Handle& process, Handle& thread) {
    calls.push_back("CreateProcess(\"" + commandLine + "\"," + std::to_string(inheritHandles) +
                    "," + Hex(creationFlags) + ")");
    if (!processesStart) {
        process = thread = 0;
        return false;
    }
    process = NewHandle();
    thread = NewHandle();
    return true;
}

std::uint32_t SimPlatform::WaitForSingleObject(Handle handle, std::uint32_t milliseconds) {
    calls.push_back("WaitForSingleObject(" + Hex(handle) + "," + std::to_string(milliseconds) + ")");
    return 0;
}

int SimPlatform::GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) {
    auto it = specialFolders.find(csidl);
    if (it == specialFolders.end()) return -1;
    if (it->second.size() + 1 > bufferLength) return 0;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return 1;
}

std::uint32_t SimPlatform::FormatMessage(std::uint32_t, std::uint32_t messageId, std::uint32_t,
                                        char* buffer, std::uint32_t size) {
    // The texts as Windows gives them, each ending in a line break.
    static const std::map<std::uint32_t, std::string> kTexts = {
        {2, "The system cannot find the file specified.\r\n"},
        {5, "Access is denied.\r\n"},
    };
    auto it = kTexts.find(messageId);
    if (it == kTexts.end() || it->second.size() + 1 > size) return 0;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return std::uint32_t(it->second.size());
}

bool SimPlatform::SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) {
    // SetMenuInfo is missing on Windows 95 and NT 4.
    if (version_ == WinVersion::Win95 || version_ == WinVersion::NT4) return false;
    calls.push_back("SetMenuInfo(" + Hex(menu) + ",background " + Hex(colorRef) + ")");
    return true;
}

}  // namespace nf::sim
