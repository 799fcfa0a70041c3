// A simulated Windows for host tests: any family and version, an in-memory typed registry that
// answers raw calls as Windows does, the session, power and privilege calls recorded in order,
// message boxes answered from a script, and a virtual clock that runs timers as a test advances
// it. The calls of each capability are defined in their own file (sim_registry.cpp, ...).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace nf::sim {

// Numbers in recorded calls, as "0x1F".
std::string Hex(std::uint64_t value);

enum class WinVersion { Win95, Win98, WinMe, NT4, Win2000, WinXP, Win2003, Later };

struct RegValue {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
};

struct RegKey {
    std::string name;                                      // as created, for enumeration
    std::map<std::string, RegKey> subkeys;                 // by upper-case name
    std::vector<std::pair<std::string, RegValue>> values;  // in creation order
    bool readOnly = false;                                 // its security grants reading only
};

// One item of the simulated disk: a folder, a file, or a folder link (a junction or a symbolic
// link: a folder with the reparse-point attribute whose contents are those of its target).
struct SimFile {
    std::string path;  // as created
    std::uint32_t attributes = 0;
    std::string content;
    bool inUse = false;      // held open by another program: it cannot be deleted
    std::string linkTarget;  // for a folder link
};

// What a common file dialog was given.
struct ShownFileDialog {
    bool open = false;
    Handle owner = 0;
    std::string filter;  // with its NULs
    std::string initialFile;
    std::uint32_t fileSize = 0;
    std::uint32_t fileTitleSize = 0;
    std::string initialDir;
    std::string title;
    std::uint32_t flags = 0;
    std::string defaultExtension;
};

struct SimCacheEntry {
    std::string url;
    std::uint32_t type = 0x1;
    bool hasUrl = true;
};

struct ExpectedBox {
    std::string text;
    std::uint32_t style;
    std::string title;
    int answer;
};

struct ShownBox {
    std::string text;
    std::uint32_t style;
    std::string title;
    Handle owner = 0;  // for a box shown with an owner window
};

// A message box shown with an owner, while it is up: its controls' texts by id (its buttons by
// the answers they give, its text at 0xFFFF), the texts its text control showed in turn, and
// the button clicked on it (by a posted press and release), 0 while none was.
struct SimMessageBox {
    Handle window = 0;
    Handle owner = 0;
    std::string title;
    std::uint32_t style = 0;
    std::map<int, std::string> items;
    std::map<int, Handle> buttons;
    std::vector<std::string> texts;
    int clicked = 0;
    bool open = true;
};

class SimPlatform : public Platform {
public:
    explicit SimPlatform(WinVersion version = WinVersion::WinXP) { SetVersion(version); }

    // ---- the simulated machine ----
    void SetVersion(WinVersion version);
    WinVersion version() const { return version_; }
    bool versionCallFails = false;
    std::string userName = "jsmith";
    std::string moduleFileName = "C:\\Program Files\\Nightfall\\nightfall.exe";
    std::uint32_t processId = 1234;
    bool suspendAllowed = true;
    bool hibernateAllowed = true;
    std::map<int, std::string> specialFolders;
    std::map<Handle, std::string> windows;  // live windows and their classes

    // Every recorded call, in order: privileges, session, power, messages, mutexes, timers.
    std::vector<std::string> calls;
    // Message boxes: answered in order from the script; any other box is unexpected.
    std::deque<ExpectedBox> script;
    std::vector<ShownBox> shown;
    std::vector<std::string> unexpected;
    void Expect(std::string text, std::uint32_t style, std::string title, int answer = kIdOk) {
        script.push_back({std::move(text), style, std::move(title), answer});
    }

    // Registry inspection for tests, bypassing the raw calls.
    void SetValue(std::uint32_t root, const std::string& path, const std::string& name,
                  std::uint32_t type, std::vector<std::uint8_t> data);
    void SetString(std::uint32_t root, const std::string& path, const std::string& name,
                   const std::string& text);
    void SetDword(std::uint32_t root, const std::string& path, const std::string& name,
                  std::uint32_t value);
    const RegValue* FindValue(std::uint32_t root, const std::string& path,
                              const std::string& name) const;
    bool KeyExists(std::uint32_t root, const std::string& path) const;
    std::vector<std::string> ValueNames(std::uint32_t root, const std::string& path) const;
    std::size_t openKeyCount() const { return handles_.size(); }
    // The key's security lets this user read it but not write to it or below it.
    void DenyWrites(std::uint32_t root, const std::string& path);
    std::set<std::string> mutexes;

    // The notification area: icons by (window, id).
    std::map<std::pair<Handle, std::uint32_t>, TrayIconData> trayIcons;
    // Hot keys: combinations (modifiers, key) held, by this program or another.
    struct HotKeyOwner {
        Handle window;
        std::int32_t id;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, HotKeyOwner> hotKeys;
    void HoldHotKeyElsewhere(std::uint32_t modifiers, std::uint32_t key) {
        hotKeys[{modifiers, key}] = {0xDEAD, 1};
    }
    // Windows shown now (ShowWindow), for tests that ask whether a window is on the screen.
    std::set<Handle> shownWindows;
    // The last error that the failing calls leave (privileges, network shutdown).
    std::uint32_t lastErrorCode = 0;
    // Shutdown requests: the computers (by name, "" the local one) that refuse one, with the
    // error they give, and those with a request pending that an abort can cancel.
    std::map<std::string, std::uint32_t> shutdownErrors;
    std::set<std::string> pendingShutdowns;
    // AdjustTokenPrivileges fails with this error when it is not 0 (a token without the right).
    std::uint32_t adjustPrivilegesError = 0;
    // Commands: whether CreateProcess starts what it is given.
    bool processesStart = true;

    // The disk, by upper-case full path without a trailing "\\". Parent folders must exist.
    std::map<std::string, SimFile> disk;
    void AddFolder(const std::string& path, std::uint32_t attributes = 0);
    void AddFile(const std::string& path, const std::string& content = {},
                 std::uint32_t attributes = 0);
    void AddFolderLink(const std::string& path, const std::string& target);
    bool Exists(const std::string& path) const;
    const SimFile* FindItem(const std::string& path) const;
    std::string tempPath = "C:\\WINDOWS\\TEMP\\";
    std::string windowsDirectory = "C:\\WINDOWS";
    std::string systemDirectory = "C:\\WINDOWS\\SYSTEM32";
    int allocationsLeft = -1;  // LocalAlloc fails once this reaches 0; -1: never
    std::size_t liveAllocations = 0;
    std::size_t openSearchCount() const { return searches_.size(); }
    std::size_t openFileCount() const { return openFiles_.size(); }

    // The shell: SHEmptyRecycleBinA exists from shell32 4.71 on (not on a plain 95 or NT 4).
    bool hasEmptyRecycleBin = true;
    std::map<std::string, ShellLinkFields> shellLinks;  // saved shortcuts by upper-case path
    bool shellLinksFail = false;

    // The file dialogs: answered in order (empty text: the user cancels).
    std::deque<std::string> fileDialogAnswers;
    std::vector<ShownFileDialog> fileDialogs;

    // The browser cache. wininetMissing: no browser installed. probeError: the size probe
    // fails with this error instead of "buffer too small".
    std::vector<SimCacheEntry> urlCache;
    bool wininetMissing = false;
    std::uint32_t probeError = 0;
    int urlCacheEnumerations = 0;

    // The virtual clock: it stands still until a test advances it. Advance moves the tick
    // count and the local time together and, on the way, runs every timer that falls due, in
    // the order of their times (timers due at the same moment in the order they were set),
    // each as often as its interval fits; a timer killed or reset by a tick runs no more on
    // its old count.
    std::uint32_t tickCount = 0;
    LocalTime localTime = LocalTimeOf(2026, 1, 5, 9, 0, 0);  // a Monday morning
    void Advance(std::uint32_t milliseconds);
    // The local time for a date and a time of day, with its day of the week.
    static LocalTime LocalTimeOf(int year, int month, int day, int hour, int minute, int second);
    std::size_t timerCount() const { return timers_.size(); }
    // The user's conventions, as Control Panel sets them: the short date form (the patterns of
    // GetDateFormatA: d, dd, M, MM, y, yy, yyyy, quoted text) and the time separator.
    std::string shortDateForm = "M/d/yyyy";
    std::string timeSeparator = ":";

    // The desktop's input: the pointer, the keys held down and those pressed since their last
    // query (read once), and how many key states were asked.
    ScreenPoint cursor;
    std::set<int> keysDown;
    std::set<int> keysPressedSince;
    int keyQueries = 0;
    // The hourglass is shown; the pending messages let through (a test's script).
    bool waitCursor = false;
    std::function<void()> whileDoEvents;
    // The computer browser: answered in order (nullopt: the user cancels).
    std::deque<std::optional<std::string>> browseAnswers;
    std::vector<Handle> boxOwners;  // the owner of each owned message box, in order

    // ---- registry (sim_registry.cpp) ----
    long RegOpenKey(Handle root, const std::string& path, Handle& key) override;
    long RegOpenKeyEx(Handle root, const std::string& path, std::uint32_t access,
                      Handle& key) override;
    long RegCreateKey(Handle root, const std::string& path, Handle& key) override;
    long RegQueryValueEx(Handle key, const std::string& name, std::uint32_t* type,
                         std::uint8_t* data, std::uint32_t* size) override;
    long RegSetValueEx(Handle key, const std::string& name, std::uint32_t type,
                       const std::uint8_t* data, std::uint32_t size) override;
    long RegDeleteValue(Handle key, const std::string& name) override;
    long RegDeleteKey(Handle root, const std::string& path) override;
    long RegEnumValue(Handle key, std::uint32_t index, char* name, std::uint32_t& nameLength,
                      std::uint32_t* type, std::uint8_t* data, std::uint32_t& dataLength) override;
    long RegEnumKey(Handle key, std::uint32_t index, char* name, std::uint32_t nameSize) override;
    long RegCloseKey(Handle key) override;

    // ---- session and power (sim_session.cpp) ----
    bool OpenProcessToken(std::uint32_t access, Handle& token) override;
    bool LookupPrivilegeValue(const char* system, const char* name, std::uint64_t& luid) override;
    bool AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                               std::uint32_t attributes, std::uint32_t previousLength) override;
    bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) override;
    bool LockWorkStation() override;
    bool SetSystemPowerState(bool suspend, bool force) override;
    bool IsPwrSuspendAllowed() override;
    bool IsPwrHibernateAllowed() override;

    // ---- process (sim_process.cpp) ----
    bool GetVersionEx(OsVersion& out) override;
    bool GetUserName(char* buffer, std::uint32_t& size) override;
    std::string GetModuleFileName() override { return moduleFileName; }
    std::uint32_t GetCurrentProcessId() override { return processId; }
    bool RegisterServiceProcess(std::uint32_t processId, std::uint32_t type) override;
    std::uint32_t FormatMessage(std::uint32_t flags, std::uint32_t messageId,
                                std::uint32_t languageId, char* buffer,
                                std::uint32_t size) override;
    Handle CreateMutex(bool initialOwner, const std::string& name,
                       std::uint32_t& lastError) override;
    void CloseHandle(Handle handle) override;
    bool CreateProcess(const std::string& commandLine, bool inheritHandles,
                       std::uint32_t creationFlags, Handle& process, Handle& thread) override;
    std::uint32_t WaitForSingleObject(Handle handle, std::uint32_t milliseconds) override;

    // ---- tray and windows (sim_window.cpp) ----
    bool ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) override;
    bool RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t virtualKey) override;
    bool UnregisterHotKey(Handle window, std::int32_t id) override;
    bool SetForegroundWindow(Handle window) override;
    bool IsWindow(Handle window) override { return windows.count(window) != 0; }
    std::string GetClassName(Handle window) override;
    bool PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool ShowWindow(Handle window, int command) override;
    bool SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    void CloseWindow(Handle window) override;
    int MessageBox(std::string_view text, std::uint32_t style, std::string_view title) override;

    // ---- shell and files (sim_shell.cpp) ----
    std::intptr_t ShellExecute(Handle owner, const char* verb, const std::string& file,
                               const std::string& parameters, const char* directory,
                               int show) override;
    int GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) override;
    int ShellFileOperation(std::uint32_t function, const char* from, std::uint16_t flags) override;
    bool EmptyRecycleBin(Handle owner, const char* root, std::uint32_t flags) override;
    void AddToRecentDocs(std::uint32_t flags, const char* path) override;
    bool SaveShellLink(const ShellLinkFields& fields) override;

    // ---- files and folders (sim_files.cpp) ----
    std::uint32_t GetTempPath(std::uint32_t size, char* buffer) override;
    std::uint32_t GetSystemDirectory(char* buffer, std::uint32_t size) override;
    std::uint32_t GetWindowsDirectory(char* buffer, std::uint32_t size) override;
    Handle FindFirstFile(const std::string& pattern, FindData& found) override;
    bool FindNextFile(Handle search, FindData& found) override;
    bool FindClose(Handle search) override;
    std::uint32_t GetFileAttributes(const std::string& path) override;
    bool SetFileAttributes(const std::string& path, std::uint32_t attributes) override;
    bool RemoveDirectory(const std::string& path) override;
    bool DeleteFile(const std::string& path) override;
    Handle OpenFileForAppend(const std::string& path) override;
    std::uint32_t SetFilePointer(Handle file, std::int32_t distance, std::uint32_t method) override;
    bool ReadFile(Handle file, void* buffer, std::uint32_t size, std::uint32_t& read) override;
    bool WriteFile(Handle file, const void* data, std::uint32_t size,
                   std::uint32_t& written) override;
    bool CloseFile(Handle file) override;
    void* LocalAlloc(std::uint32_t size) override;
    void LocalFree(void* block) override;

    // ---- common file dialogs (sim_files.cpp) ----
    int GetFileName(bool open, FileDialogRecord& record) override;

    // ---- the browser cache (sim_url_cache.cpp) ----
    Handle FindFirstUrlCacheEntry(const char* pattern, UrlCacheEntryHeader* entry,
                                  std::uint32_t& size, std::uint32_t& lastError) override;
    bool FindNextUrlCacheEntry(Handle search, UrlCacheEntryHeader* entry, std::uint32_t& size,
                               std::uint32_t& lastError) override;
    bool FindCloseUrlCache(Handle search) override;
    bool DeleteUrlCacheEntry(const char* url) override;

    // ---- timers and clock (sim_clock.cpp) ----
    std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                            TimerSink& sink) override;
    bool KillTimer(Handle window, std::uintptr_t id) override;
    std::uint32_t GetTickCount() override { return tickCount; }
    void GetLocalTime(LocalTime& out) override { out = localTime; }

    // ---- the user's conventions (sim_locale.cpp) ----
    int GetLocaleInfo(std::uint32_t item, char* buffer, int size) override;
    int GetDateFormat(const LocalTime& date, const char* pattern, char* buffer, int size) override;

    // ---- shutdown over the network (sim_network.cpp) ----
    bool InitiateSystemShutdown(const char* computer, const char* message,
                                std::uint32_t timeoutSeconds, bool forceAppsClosed,
                                bool rebootAfter) override;
    bool AbortSystemShutdown(const char* computer) override;
    std::uint32_t GetLastError() override { return lastErrorCode; }

    // ---- owned message boxes (sim_message_box.cpp) ----
    // Every owned box, in order. While one is up, whileBoxShown plays the user and the box's
    // modal loop (advance the clock, click a button); the box then answers with the button
    // clicked on it, or else with the script's answer for its first text.
    std::deque<SimMessageBox> ownedBoxes;
    std::function<void(SimMessageBox&)> whileBoxShown;
    Handle focusWindow = 0;
    bool activationHookSet() const { return activationSink_ != nullptr; }
    int OwnedMessageBox(Handle owner, std::string_view text, std::string_view title,
                        std::uint32_t style) override;
    Handle SetActivationHook(ActivationSink& sink) override;
    bool UnhookWindowsHookEx(Handle hook) override;
    bool SetDlgItemText(Handle dialog, int id, const std::string& text) override;
    Handle GetDlgItem(Handle dialog, int id) override;
    Handle SetFocus(Handle window) override;
    void ProcessPendingMessages() override;
    // The open box that has this button, with the button's id.
    SimMessageBox* BoxOfButton(Handle button, int& id);
    // ---- security packages (sim_security.cpp) ----
    // The accounts the simulated NTLM knows (user name, any case -> password), and whether it
    // falls back to Guest for a wrong password, as a workgroup machine with Guest enabled does.
    std::map<std::string, std::string> accounts;
    bool guestEnabled = false;
    std::string computerName = "WORKSTATION";
    bool ntlmMissing = false;
    std::string failingSspiCall;  // this call fails (e.g. "AcceptSecurityContext#2")
    int liveSecurityHandles = 0;  // credentials and contexts not released yet
    std::int32_t QuerySecurityPackageMaxToken(const std::string& package,
                                              std::uint32_t& maxToken) override;
    std::int32_t AcquireCredentialsHandle(const std::string& package, std::uint32_t use,
                                          const LogonIdentity* identity,
                                          SecHandleValue& credentials) override;
    std::int32_t InitializeSecurityContext(const SecHandleValue& credentials,
                                           const SecHandleValue* context,
                                           const std::vector<std::uint8_t>& input,
                                           SecHandleValue& newContext,
                                           std::vector<std::uint8_t>& output) override;
    std::int32_t AcceptSecurityContext(const SecHandleValue& credentials,
                                       const SecHandleValue* context,
                                       const std::vector<std::uint8_t>& input,
                                       SecHandleValue& newContext,
                                       std::vector<std::uint8_t>& output) override;
    std::int32_t CompleteAuthToken(const SecHandleValue& context,
                                   std::vector<std::uint8_t>& output) override;
    std::int32_t QueryContextUserName(const SecHandleValue& context, std::string& name) override;
    std::int32_t DeleteSecurityContext(const SecHandleValue& context) override;
    std::int32_t FreeCredentialsHandle(const SecHandleValue& credentials) override;

    // ---- the screen (sim_screen.cpp) ----
    bool screenSaverRunning = false;
    int beeps = 0;
    int screenWidth = 1024, screenHeight = 768;
    bool SystemParametersInfo(std::uint32_t action, std::uint32_t param, std::uint32_t* value,
                              std::uint32_t winIni) override;
    bool MessageBeep(std::uint32_t type) override;
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    // ---- input (sim_input.cpp) ----
    bool GetCursorPos(ScreenPoint& at) override;
    std::int16_t GetAsyncKeyState(int virtualKey) override;

    // ---- dialogs at the desktop (sim_input.cpp) ----
    void ShowWaitCursor(bool wait) override;
    bool BrowseForComputer(Handle owner, const std::string& title, char* displayName) override;

    // A new handle for a simulated object: keys, tokens, processes, windows.
    Handle NewHandle() { return nextHandle_ += 4; }

    bool Is9xFamily() const;
    bool HasNT5Services() const;  // LockWorkStation, SetMenuInfo on NT: 2000 and later

private:
    // The disk path with every folder link on the way replaced by its target.
    std::string FollowLinks(const std::string& path) const;
    std::vector<std::string> ChildrenOf(const std::string& key) const;
    bool ShellDelete(const std::string& key);
    bool FillCacheEntry(const std::vector<SimCacheEntry>& entries, std::size_t index,
                        UrlCacheEntryHeader* entry, std::uint32_t& size, std::uint32_t& lastError);

    struct Search {
        std::vector<FindData> items;
        std::size_t next = 0;
    };
    std::map<Handle, Search> searches_;
    struct OpenFile {
        std::string key;
        std::uint32_t position = 0;
    };
    std::map<Handle, OpenFile> openFiles_;
    struct CacheSearch {
        std::vector<SimCacheEntry> entries;
        std::size_t next = 0;
    };
    std::map<Handle, CacheSearch> cacheSearches_;

    RegKey* Resolve(Handle root, const std::string& path, bool create);
    const RegKey* ResolveConst(std::uint32_t root, const std::string& path) const;
    RegKey* KeyOf(Handle key);

    struct SimTimer {
        std::uint32_t interval;
        std::uint64_t due;    // on the clock's own count, which never wraps
        std::uint64_t order;  // when it was last set, for timers due together
        TimerSink* sink;
    };

    WinVersion version_ = WinVersion::WinXP;
    RegKey hklm_, hkcu_;
    std::map<Handle, RegKey*> handles_;
    Handle nextHandle_ = 0x1000;
    std::map<std::pair<Handle, std::uintptr_t>, SimTimer> timers_;  // by (window, id)
    std::uint64_t elapsed_ = 0;
    std::uint64_t timersSet_ = 0;
    std::uintptr_t nextTimerId_ = 0;
    ActivationSink* activationSink_ = nullptr;
    Handle activationHook_ = 0;
    SimMessageBox* FindBox(Handle window);
    // The simulated NTLM: each context's user (set by the client's answer) and step count.
    struct SimSecContext {
        std::string user, password;
        int steps = 0;
        std::string authenticated;
    };
    std::map<std::uintptr_t, SimSecContext> secContexts_;
    std::map<std::uintptr_t, LogonIdentity> secCredentials_;
    std::map<std::string, int> sspiCallCounts_;
    bool SspiCallFails(const std::string& name);
};

}  // namespace nf::sim
