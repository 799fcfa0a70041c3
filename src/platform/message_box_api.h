// Message boxes with an owner window, and what it takes to reach into one while it is up: a
// hook on this thread's window activations (a CBT hook that reports HCBT_ACTIVATE), the texts
// of its controls, the focus, and letting pending messages run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system_types.h"

namespace nf {

// The controls of a message box: its buttons by their answers, and its text.
constexpr int kBoxButtonYes = 6;
constexpr int kBoxButtonNo = 7;
constexpr int kBoxButtonCancel = 2;
constexpr int kBoxTextId = 0xFFFF;
constexpr std::uint32_t kWmLButtonDown = 0x0201;
constexpr std::uint32_t kWmLButtonUp = 0x0202;

// What the activation hook calls: a window of this thread is about to be activated.
class ActivationSink {
public:
    virtual void OnActivate(Handle window) = 0;

protected:
    ~ActivationSink() = default;
};

class MessageBoxApi {
public:
    // MessageBoxA owned by the window (0: no owner); returns the button pressed.
    virtual int OwnedMessageBox(Handle owner, std::string_view text, std::string_view title,
                                std::uint32_t style) = 0;
    // SetWindowsHookExA(WH_CBT) on the calling thread: sink.OnActivate for each HCBT_ACTIVATE,
    // every other code passed on. Returns the hook, 0 on failure. One hook at a time.
    virtual Handle SetActivationHook(ActivationSink& sink) = 0;
    virtual bool UnhookWindowsHookEx(Handle hook) = 0;
    // SetDlgItemTextA; false when the window has no such control.
    virtual bool SetDlgItemText(Handle dialog, int id, const std::string& text) = 0;
    virtual Handle GetDlgItem(Handle dialog, int id) = 0;
    virtual Handle SetFocus(Handle window) = 0;
    // Dispatches the messages waiting in this thread's queue, then returns.
    virtual void ProcessPendingMessages() = 0;

protected:
    ~MessageBoxApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
