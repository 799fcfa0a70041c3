/*
 * Simulated window, tray, hot-key and message-box calls. Each call records itself in calls. Tray
 * icons, hot keys, shown windows and the boxes shown are kept in members the test can read.
 * MessageBox answers from script, a queue of expected boxes consumed from the front, and logs any
 * mismatch or extra box in unexpected instead of stopping the run.
 */
#include "platform/sim/sim_platform.h"

namespace nf::sim {

bool SimPlatform::ShellNotifyIcon(std::uint32_t message, const TrayIconData& data) {
    static const char* const kNames[] = {"ADD", "MODIFY", "DELETE"};
    // Messages below 3 are named from kNames by index; any other message is recorded as ?.
    calls.push_back(std::string("Shell_NotifyIcon(") + (message < 3 ? kNames[message] : "?") +
                    ",id=" + std::to_string(data.id) + ",tip=" + data.tip + ")");
    // An icon is identified by window and id together, so two windows may use the same id.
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
    // Fails if any owner already holds the key combination, or if this window already uses this id
    // for another combination.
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

std::string SimPlatform::GetClassName(Handle window) {
    auto it = windows.find(window);
    return it == windows.end() ? std::string() : it->second;
}

bool SimPlatform::PostMessage(Handle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    calls.push_back("PostMessage(" + Hex(window) + "," + Hex(message) + "," +
                    std::to_string(wParam) + "," + std::to_string(lParam) + ")");
    // A press and release on a message box's button answer the box with that button.
    int id = 0;
    // Only a button-up posted to a window that BoxOfButton maps to a box button sets that box's
    // clicked id; other messages are only recorded.
    if (message == kWmLButtonUp)
        if (SimMessageBox* box = BoxOfButton(window, id)) box->clicked = id;
    // The click is applied before the result is taken from IsWindow.
    return IsWindow(window);
}

bool SimPlatform::ShowWindow(Handle window, int command) {
    calls.push_back("ShowWindow(" + Hex(window) + "," + std::to_string(command) + ")");
    // Returns whether the window was shown before this call; any command other than kSwHide shows
    // it.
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
    // e.g. a handle with every bit set prints as -1 rather than in hex.
    calls.push_back("SetWindowPos(" + Hex(window) + "," +
                    (after < 0 ? std::to_string(after) : Hex(insertAfter)) + "," +
                    std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                    "," + std::to_string(height) + "," + Hex(flags) + ")");
    return true;
}

void SimPlatform::CloseWindow(Handle window) {
    calls.push_back("CloseWindow(" + Hex(window) + ")");
}

int SimPlatform::MessageBox(std::string_view textView, std::uint32_t style,
                            std::string_view titleView) {
    const std::string text(textView), title(titleView);
    shown.push_back({text, style, title});
    // An unscripted box is logged and answered with kIdOk so the run goes on.
    if (script.empty()) {
        unexpected.push_back("unexpected box [" + title + "] " + Hex(style) + ": " + text);
        return kIdOk;
    }
    // Copied before pop_front removes it from the queue.
    ExpectedBox expected = script.front();
    script.pop_front();
    if (expected.text != text || expected.style != style || expected.title != title) {
        unexpected.push_back("box [" + title + "] " + Hex(style) + ": " + text + "\n  expected [" +
                             expected.title + "] " + Hex(expected.style) + ": " + expected.text);
    }
    // The scripted answer is returned even when the box did not match.
    return expected.answer;
}

}  // namespace nf::sim
