// The real Windows behind the platform interfaces: each call passes straight through. The
// calls of each capability are defined in its own file (win32_registry.cpp, ...).
#pragma once

#include "platform/platform.h"

namespace nf {

class Win32Platform : public Platform {
public:
    // Registry (win32_registry.cpp).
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

    // Session and power (win32_session.cpp).
    bool OpenProcessToken(std::uint32_t access, Handle& token) override;
    bool LookupPrivilegeValue(const char* system, const char* name, std::uint64_t& luid) override;
    bool AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                               std::uint32_t attributes, std::uint32_t previousLength) override;
    bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) override;
    bool LockWorkStation() override;
    bool SetSystemPowerState(bool suspend, bool force) override;
    bool IsPwrSuspendAllowed() override;
    bool IsPwrHibernateAllowed() override;

    // Process (win32_process.cpp).
    bool GetVersionEx(OsVersion& out) override;
    bool GetUserName(char* buffer, std::uint32_t& size) override;
    std::string GetModuleFileName() override;
    std::uint32_t GetCurrentProcessId() override;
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

    // Tray and windows (win32_window.cpp).
    bool ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) override;
    bool RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t virtualKey) override;
    bool UnregisterHotKey(Handle window, std::int32_t id) override;
    bool SetForegroundWindow(Handle window) override;
    bool IsWindow(Handle window) override;
    std::string GetClassName(Handle window) override;
    bool PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    bool ShowWindow(Handle window, int command) override;
    bool SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width, int height,
                      std::uint32_t flags) override;
    void CloseWindow(Handle window) override;
    int MessageBox(std::string_view text, std::uint32_t style, std::string_view title) override;

    // Shell and files (win32_shell.cpp).
    std::intptr_t ShellExecute(Handle owner, const char* verb, const std::string& file,
                               const std::string& parameters, const char* directory,
                               int show) override;
    int GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) override;
    int ShellFileOperation(std::uint32_t function, const char* from, std::uint16_t flags) override;
    bool EmptyRecycleBin(Handle owner, const char* root, std::uint32_t flags) override;
    void AddToRecentDocs(std::uint32_t flags, const char* path) override;
    bool SaveShellLink(const ShellLinkFields& fields) override;

    // Files and folders (win32_files.cpp).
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

    // Common file dialogs (win32_file_dialog.cpp).
    int GetFileName(bool open, FileDialogRecord& record) override;

    // The browser cache (win32_url_cache.cpp).
    Handle FindFirstUrlCacheEntry(const char* pattern, UrlCacheEntryHeader* entry,
                                  std::uint32_t& size, std::uint32_t& lastError) override;
    bool FindNextUrlCacheEntry(Handle search, UrlCacheEntryHeader* entry, std::uint32_t& size,
                               std::uint32_t& lastError) override;
    bool FindCloseUrlCache(Handle search) override;
    bool DeleteUrlCacheEntry(const char* url) override;

    // Timers and clock (win32_clock.cpp).
    std::uintptr_t SetTimer(Handle window, std::uintptr_t id, std::uint32_t milliseconds,
                            TimerSink& sink) override;
    bool KillTimer(Handle window, std::uintptr_t id) override;
    std::uint32_t GetTickCount() override;
    void GetLocalTime(LocalTime& out) override;

    // The user's conventions (win32_locale.cpp).
    int GetLocaleInfo(std::uint32_t item, char* buffer, int size) override;
    int GetDateFormat(const LocalTime& date, const char* pattern, char* buffer, int size) override;

    // Shutdown over the network (win32_network.cpp).
    bool InitiateSystemShutdown(const char* computer, const char* message,
                                std::uint32_t timeoutSeconds, bool forceAppsClosed,
                                bool rebootAfter) override;
    bool AbortSystemShutdown(const char* computer) override;
    std::uint32_t GetLastError() override;

    // Owned message boxes and reaching into them (win32_message_box.cpp).
    int OwnedMessageBox(Handle owner, std::string_view text, std::string_view title,
                        std::uint32_t style) override;
    Handle SetActivationHook(ActivationSink& sink) override;
    bool UnhookWindowsHookEx(Handle hook) override;
    bool SetDlgItemText(Handle dialog, int id, const std::string& text) override;
    Handle GetDlgItem(Handle dialog, int id) override;
    Handle SetFocus(Handle window) override;
    void ProcessPendingMessages() override;
    // Security packages (win32_security.cpp).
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
    std::int32_t QueryContextUserName(const SecHandleValue& context,
                                      std::string& userName) override;
    std::int32_t DeleteSecurityContext(const SecHandleValue& context) override;
    std::int32_t FreeCredentialsHandle(const SecHandleValue& credentials) override;

    // The screen (win32_screen.cpp).
    bool SystemParametersInfo(std::uint32_t action, std::uint32_t param, std::uint32_t* value,
                              std::uint32_t winIni) override;
    bool MessageBeep(std::uint32_t type) override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    // Input (win32_input.cpp).
    bool GetCursorPos(ScreenPoint& at) override;
    std::int16_t GetAsyncKeyState(int virtualKey) override;

    // Dialogs at the desktop (win32_desktop.cpp).
    void ShowWaitCursor(bool wait) override;
    bool BrowseForComputer(Handle owner, const std::string& title, char* displayName) override;
};

}  // namespace nf
