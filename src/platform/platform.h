// The operations the program asks of Windows, as raw calls. The real implementation passes
// each one through to Win32 (platform/win32); the simulated one (platform/sim) answers the way
// Windows does. Nothing here decides anything: the rules live in the portable routines.
#pragma once

#include <cstdint>
#include <string>

#include "ui/menu_model.h"

namespace nf {
class Dialog;
}

namespace nf {

using Handle = std::uintptr_t;  // HKEY, HANDLE, HWND, HMENU as an opaque number

// Predefined root keys, by their numbers.
constexpr std::uint32_t kHkeyCurrentUser = 0x80000001u;
constexpr std::uint32_t kHkeyLocalMachine = 0x80000002u;

// Registry value types and result codes used by the routines.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorMoreData = 234;
constexpr long kErrorNoMoreItems = 259;
constexpr std::uint32_t kErrorAlreadyExists = 183;
constexpr std::uint32_t kKeyQueryValue = 0x0001;
constexpr std::uint32_t kKeySetValue = 0x0002;

// FormatMessageA: from the system's table, inserts ignored, no line breaks of its own.
constexpr std::uint32_t kFormatMessageSystemText = 0x12FF;
constexpr std::uint32_t kLanguageUserDefault = 0x400;

// Message box styles and answers.
constexpr std::uint32_t kMbOk = 0x00;
constexpr std::uint32_t kMbYesNo = 0x04;
constexpr std::uint32_t kMbIconError = 0x10;
constexpr std::uint32_t kMbIconQuestion = 0x20;
constexpr std::uint32_t kMbIconWarning = 0x30;
constexpr std::uint32_t kMbIconInformation = 0x40;
constexpr std::uint32_t kMbSystemModal = 0x1000;
constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

constexpr std::uint32_t kWmShowWindow = 0x0018;
constexpr std::uint32_t kWmHotKey = 0x0312;
constexpr std::uint32_t kWmRButtonUp = 0x0205;
constexpr std::uint32_t kWmLButtonDblClk = 0x0203;

// Shell_NotifyIconA messages and the version-1 record's fields the program sets.
constexpr std::uint32_t kNimAdd = 0;
constexpr std::uint32_t kNimModify = 1;
constexpr std::uint32_t kNimDelete = 2;
struct TrayIconData {
    Handle window = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    Handle icon = 0;
    std::string tip;  // at most 63 characters; the field holds 64 with the NUL
};

constexpr std::uint32_t kInfinite = 0xFFFFFFFF;

// ShowWindow commands and SetWindowPos's arguments the program uses.
constexpr int kSwHide = 0;
constexpr int kSwShow = 5;
constexpr Handle kHwndTopMost = static_cast<Handle>(-1);
constexpr Handle kHwndNoTopMost = static_cast<Handle>(-2);
constexpr std::uint32_t kSwpNoSize = 0x1;
constexpr std::uint32_t kSwpNoMove = 0x2;

// The fields of OSVERSIONINFOA the program reads.
struct OsVersion {
    std::uint32_t platformId = 0;  // 1 = 9x platform, 2 = NT platform
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // kernel32 / advapi32: versions, user, process.
    virtual bool GetVersionEx(OsVersion& out) = 0;  // false: the call failed, out untouched
    virtual bool GetUserName(char* buffer, std::uint32_t& size) = 0;
    virtual std::string GetModuleFileName() = 0;  // full path of the running executable
    virtual std::uint32_t GetCurrentProcessId() = 0;
    // RegisterServiceProcess exists only on the 9x family; false when it is missing.
    virtual bool RegisterServiceProcess(std::uint32_t processId, std::uint32_t type) = 0;
    // FormatMessageA with no source and no arguments; returns the characters written (0: none).
    virtual std::uint32_t FormatMessage(std::uint32_t flags, std::uint32_t messageId,
                                        std::uint32_t languageId, char* buffer,
                                        std::uint32_t size) = 0;

    // advapi32: registry, raw. Roots are the predefined numbers above.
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
    virtual long RegCloseKey(Handle key) = 0;

    // Privileges and the session.
    virtual bool OpenProcessToken(std::uint32_t access, Handle& token) = 0;
    virtual bool LookupPrivilegeValue(const char* system, const char* name,
                                      std::uint64_t& luid) = 0;
    virtual bool AdjustTokenPrivileges(Handle token, bool disableAll, std::uint64_t luid,
                                       std::uint32_t attributes, std::uint32_t previousLength) = 0;
    virtual bool ExitWindowsEx(std::uint32_t flags, std::uint32_t reserved) = 0;
    // LockWorkStation is missing before NT 5; false when it is missing or fails.
    virtual bool LockWorkStation() = 0;
    virtual bool SetSystemPowerState(bool suspend, bool force) = 0;
    // powrprof; a missing entry point reads as not allowed.
    virtual bool IsPwrSuspendAllowed() = 0;
    virtual bool IsPwrHibernateAllowed() = 0;

    // Processes and windows.
    // Returns the handle (0 on failure) and the last error after the call.
    virtual Handle CreateMutex(bool initialOwner, const std::string& name,
                               std::uint32_t& lastError) = 0;
    virtual void CloseHandle(Handle handle) = 0;
    virtual bool IsWindow(Handle window) = 0;
    virtual std::string GetClassName(Handle window) = 0;
    virtual bool PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    virtual int MessageBox(const std::string& text, std::uint32_t style,
                           const std::string& title) = 0;

    // The notification area, hot keys, windows.
    virtual bool ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) = 0;
    virtual bool RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                                std::uint32_t virtualKey) = 0;
    virtual bool UnregisterHotKey(Handle window, std::int32_t id) = 0;
    virtual bool SetForegroundWindow(Handle window) = 0;
    // Shows the menu at the pointer for the owner window and returns the command id chosen,
    // 0 when the menu was dismissed. defaultId 0: no default (bold) item.
    virtual int TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId,
                               Handle owner) = 0;
    // Asks the window to close; its close sequence runs when it is destroyed.
    virtual void CloseWindow(Handle window) = 0;
    // Returns whether the window was visible before.
    virtual bool ShowWindow(Handle window, int command) = 0;
    // Shows a dialog modally: its window is made from its layout, loaded, and runs until the
    // dialog asks to close; then it is unloaded and its after-close step runs.
    virtual void ShowModal(Dialog& dialog) = 0;
    virtual bool SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width,
                              int height, std::uint32_t flags) = 0;

    // Starting programs. verb and directory may be null, as ShellExecuteA allows.
    virtual std::intptr_t ShellExecute(Handle owner, const char* verb, const std::string& file,
                                       const std::string& parameters, const char* directory,
                                       int show) = 0;
    // CreateProcessA with no application name; the handles are 0 when it fails.
    virtual bool CreateProcess(const std::string& commandLine, bool inheritHandles,
                               std::uint32_t creationFlags, Handle& process,
                               Handle& thread) = 0;
    virtual std::uint32_t WaitForSingleObject(Handle handle, std::uint32_t milliseconds) = 0;

    // Shell and menus.
    // SHGetSpecialFolderLocation then SHGetPathFromIDListA into a buffer of bufferLength.
    // Returns -1 when the location fails, else the result of the path call.
    virtual int GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) = 0;
    // SetMenuInfo with MIM_BACKGROUND and a solid brush; false when missing or failing.
    virtual bool SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) = 0;
};

}  // namespace nf
