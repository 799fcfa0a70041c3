/*
 * Simulates message boxes shown with an owner, and the calls an owner uses to drive one.
 * OwnedMessageBox builds a box with a window and one button per answer, and tells the activation
 * sink. whileBoxShown then acts on the box, and the box answers with the clicked button or else
 * through the scripted MessageBox. While open, the box is found by window through FindBox and by
 * button through BoxOfButton; once it answers it closes and its windows go.
 */
#include <utility>

#include "platform/sim/sim_platform.h"

namespace nf::sim {

namespace {

// The buttons of each MB_ button set, by the answers they give, with their standard texts.
std::vector<std::pair<int, std::string>> ButtonsOf(std::uint32_t style) {
    // Only the low four bits pick the button set; unknown sets get a lone OK.
    switch (style & 0xF) {
    case 1:
        return {{1, "OK"}, {2, "Cancel"}};
    case 2:
        return {{3, "&Abort"}, {4, "&Retry"}, {5, "&Ignore"}};
    case 3:
        return {{6, "&Yes"}, {7, "&No"}, {2, "Cancel"}};
    case 4:
        return {{6, "&Yes"}, {7, "&No"}};
    case 5:
        return {{4, "&Retry"}, {2, "Cancel"}};
    default:
        return {{1, "OK"}};
    }
}

}  // namespace

SimMessageBox* SimPlatform::FindBox(Handle window) {
    for (SimMessageBox& box : ownedBoxes)
        if (box.open && box.window == window) return &box;
    return nullptr;
}

SimMessageBox* SimPlatform::BoxOfButton(Handle button, int& id) {
    for (SimMessageBox& box : ownedBoxes) {
        if (!box.open) continue;
        for (const auto& [buttonId, handle] : box.buttons) {
            if (handle != button) continue;
            id = buttonId;
            return &box;
        }
    }
    return nullptr;
}

int SimPlatform::OwnedMessageBox(Handle owner, std::string_view shownText,
                                 std::string_view titleView, std::uint32_t style) {
    const std::string text(shownText);  // the box keeps its own copy, as Windows' does
    const std::string title(titleView);
    calls.push_back("MessageBox(" + Hex(owner) + "," + Hex(style) + "," + title + ")");
    boxOwners.push_back(owner);
    // ownedBoxes is a deque, so this reference survives boxes opened from inside whileBoxShown.
    SimMessageBox& box = ownedBoxes.emplace_back();
    box.window = NewHandle();
    box.owner = owner;
    box.title = title;
    box.style = style;
    box.items[kBoxTextId] = text;
    box.texts.push_back(text);
    windows[box.window] = "#32770";
    for (const auto& [id, caption] : ButtonsOf(style)) {
        box.items[id] = caption;
        box.buttons[id] = NewHandle();
        windows[box.buttons[id]] = "Button";
    }
    if (activationSink_) activationSink_->OnActivate(box.window);
    if (whileBoxShown) whileBoxShown(box);
    int answer = box.clicked;
    // With no click, MessageBox answers from the script and adds a record to shown, which then
    // gets this owner.
    if (answer == 0) {
        answer = MessageBox(text, style, title);
        shown.back().owner = owner;
    }
    box.open = false;
    windows.erase(box.window);
    // The buttons' windows go too, so IsWindow fails for them afterwards.
    for (const auto& [id, handle] : box.buttons) windows.erase(handle);
    return answer;
}

Handle SimPlatform::SetActivationHook(ActivationSink& sink) {
    calls.push_back("SetWindowsHookEx(WH_CBT)");
    // A second hook while one is set gets 0 and keeps the first sink; the call is recorded either
    // way.
    if (activationSink_) return 0;
    activationSink_ = &sink;
    activationHook_ = NewHandle();
    return activationHook_;
}

bool SimPlatform::UnhookWindowsHookEx(Handle hook) {
    calls.push_back("UnhookWindowsHookEx(" + Hex(hook) + ")");
    // Only the handle SetActivationHook returned unhooks; 0 or another handle fails.
    if (hook == 0 || hook != activationHook_) return false;
    activationSink_ = nullptr;
    activationHook_ = 0;
    return true;
}

bool SimPlatform::SetDlgItemText(Handle dialog, int id, const std::string& text) {
    SimMessageBox* box = FindBox(dialog);
    if (!box || box->items.count(id) == 0) return false;
    box->items[id] = text;
    // Only the text control's changes join texts, giving the sequence the box showed.
    if (id == kBoxTextId) box->texts.push_back(text);
    return true;
}

Handle SimPlatform::GetDlgItem(Handle dialog, int id) {
    SimMessageBox* box = FindBox(dialog);
    if (!box) return 0;
    auto it = box->buttons.find(id);
    // Only buttons are found here; the text id gives 0.
    return it == box->buttons.end() ? 0 : it->second;
}

Handle SimPlatform::SetFocus(Handle window) {
    calls.push_back("SetFocus(" + Hex(window) + ")");
    // Returns the window that had focus before.
    return std::exchange(focusWindow, window);
}

void SimPlatform::ProcessPendingMessages() {
    calls.push_back("DoEvents");
    if (whileDoEvents) whileDoEvents();
}

}  // namespace nf::sim
