// The notification area, hot keys, windows and message boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_types.h"

namespace nf {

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

// ShowWindow commands and SetWindowPos's arguments the program uses.
constexpr int kSwHide = 0;
constexpr int kSwShow = 5;
constexpr Handle kHwndTopMost = static_cast<Handle>(-1);
constexpr Handle kHwndNoTopMost = static_cast<Handle>(-2);
constexpr std::uint32_t kSwpNoSize = 0x1;
constexpr std::uint32_t kSwpNoMove = 0x2;

class WindowApi {
public:
    virtual bool ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) = 0;
    virtual bool RegisterHotKey(Handle window, std::int32_t id, std::uint32_t modifiers,
                                std::uint32_t virtualKey) = 0;
    virtual bool UnregisterHotKey(Handle window, std::int32_t id) = 0;

    virtual bool SetForegroundWindow(Handle window) = 0;
    virtual bool IsWindow(Handle window) = 0;
    virtual std::string GetClassName(Handle window) = 0;
    virtual bool PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // Returns whether the window was visible before.
    virtual bool ShowWindow(Handle window, int command) = 0;
    virtual bool SetWindowPos(Handle window, Handle insertAfter, int x, int y, int width,
                              int height, std::uint32_t flags) = 0;
    // Asks the window to close; its close sequence runs when it is destroyed.
    virtual void CloseWindow(Handle window) = 0;

    virtual int MessageBox(std::string_view text, std::uint32_t style, std::string_view title) = 0;

protected:
    ~WindowApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
