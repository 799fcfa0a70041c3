// The window kit against real windows and menus (Wine's, when run through ctest): what the real
// tray menu holds is read back with the menu calls, a combo box choice made as a user makes it
// must reach its model, and dialogs close the way their life cycle says.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/scoped_handle.h"
#include "platform/win32/windows_lean.h"
#include "ui/controls.h"
#include "ui/win32/win32_window_kit.h"

namespace nf {
namespace {

MenuItem Item(int id, std::string caption, bool visible = true, bool enabled = true) {
    MenuItem item;
    item.id = id;
    item.caption = std::move(caption);
    item.visible = visible;
    item.enabled = enabled;
    return item;
}

MenuItem Sub(std::string caption, std::vector<MenuItem> children, bool visible = true) {
    MenuItem item = Item(0, std::move(caption), visible);
    item.children = std::move(children);
    return item;
}

// A tray menu in small: hidden actions, a hidden sub-menu, a sub-menu with a hidden item, a
// greyed item and a hidden separator.
MenuItem TrayModel() {
    MenuItem model;
    model.children = {
        Item(1, "About Nightfall..."),
        Item(0, "-"),
        Sub("Create Batch File For...", {Item(100, "ShutDown"), Item(101, "Restart", false)}),
        Sub("Create Shortcut on Desktop for...", {Item(200, "ShutDown")}, false),
        Item(0, "-", false),
        Item(6, "Remote ShutDown...", true, false),
        Item(300, "ShutDown Computer", false),
        Item(301, "Restart Computer"),
        Item(303, "Lock Workstation"),
        Item(8, "E&xit"),
    };
    return model;
}

// One item of a real menu as the menu calls give it back.
struct RealItem {
    std::string caption;  // "-" for a separator
    UINT id = 0;
    bool isDefault = false;
    bool grey = false;
    std::vector<RealItem> children;
    bool operator==(const RealItem&) const = default;
};

void PrintTo(const RealItem& item, std::ostream* out) {
    *out << "\n{\"" << item.caption << "\" " << item.id << (item.isDefault ? " bold" : "")
         << (item.grey ? " grey" : "");
    for (const RealItem& child : item.children) PrintTo(child, out);
    *out << "}";
}

std::vector<RealItem> ReadMenu(HMENU menu) {
    std::vector<RealItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        EXPECT_TRUE(GetMenuItemInfoA(menu, UINT(i), TRUE, &info)) << "item " << i;
        RealItem item;
        item.caption = (info.fType & MFT_SEPARATOR) ? "-" : text;
        item.id = info.hSubMenu ? 0 : info.wID;
        item.isDefault = (info.fState & MFS_DEFAULT) != 0;
        // A separator reads as greyed: it cannot be chosen.
        item.grey = !(info.fType & MFT_SEPARATOR) && (info.fState & MFS_GRAYED) != 0;
        if (info.hSubMenu) item.children = ReadMenu(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

RealItem Real(std::string caption, UINT id = 0, bool isDefault = false, bool grey = false,
              std::vector<RealItem> children = {}) {
    return {std::move(caption), id, isDefault, grey, std::move(children)};
}

const std::vector<RealItem> kShownWithRestartDefault = {
    Real("About Nightfall...", 1),
    Real("-"),
    Real("Create Batch File For...", 0, false, false, {Real("ShutDown", 100)}),
    Real("Remote ShutDown...", 6, false, true),
    Real("Restart Computer", 301, true),
    Real("Lock Workstation", 303),
    Real("E&xit", 8),
};

TEST(RealMenu, FilledFromTheModelHoldsOnlyTheShownItemsWithTheDefaultInBold) {
    ScopedMenu menu(CreatePopupMenu());
    FillMenu(menu.get(), MenuEntries(TrayModel(), 301));
    EXPECT_EQ(ReadMenu(menu.get()), kShownWithRestartDefault);

    // Filled again for the next showing: the items follow the model, a hidden default is not
    // bold and nothing of the first filling is left.
    MenuItem model = TrayModel();
    model.children[7].visible = false;  // Restart Computer
    model.children[6].visible = true;   // ShutDown Computer
    FillMenu(menu.get(), MenuEntries(model, 301));
    std::vector<RealItem> expected = kShownWithRestartDefault;
    expected[4] = Real("ShutDown Computer", 300);
    EXPECT_EQ(ReadMenu(menu.get()), expected);
}

// The whole path of the tray: the kit fills the menu and shows it; while it is on the screen a
// timer reads it and closes it.
HMENU g_trackedMenu = nullptr;
std::vector<RealItem> g_seenWhileShown;

void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_seenWhileShown.empty()) return;
    g_seenWhileShown = ReadMenu(g_trackedMenu);
    EndMenu();
}

TEST(RealMenu, TheKitShowsWhatTheModelShows) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "NightfallMenuOwner";
    RegisterClassA(&windowClass);
    HWND owner = CreateWindowExA(WS_EX_TOOLWINDOW, "NightfallMenuOwner", "", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, instance, nullptr);
    ASSERT_TRUE(owner);
    ScopedMenu menu(CreatePopupMenu());
    g_trackedMenu = menu.get();
    g_seenWhileShown.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 200, ReadAndCloseMenu);
    SetForegroundWindow(owner);
    Win32WindowKit kit;
    int chosen = kit.TrackPopupMenu(reinterpret_cast<Handle>(menu.get()), TrayModel(), 301,
                                    reinterpret_cast<Handle>(owner));
    KillTimer(nullptr, timer);
    DestroyWindow(owner);
    EXPECT_EQ(chosen, 0) << "closed without a choice";
    EXPECT_EQ(g_seenWhileShown, kShownWithRestartDefault);
}

// ---- dialogs ----

// Runs the caller's message loop, as the resident window's does, until nothing is left.
void RunLoop(Win32WindowKit& kit) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ADD_FAILURE() << "a quit message";
            continue;
        }
        if (kit.PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class ChoiceDialog : public Dialog {
public:
    ChoiceDialog() {
        cmbAction.name = "cmbAction";
        for (const char* text : {"ShutDown Computer", "Restart Computer", "Lock Workstation"})
            cmbAction.Add(text, 0);
        cmbAction.selected = 0;
        cmdOK.name = "cmdOK";
        cmdOK.caption = "&OK";
        cmdOK.isDefault = true;
        cmdOK.onClick = [this] { Unload([this] { ++afterCloseRuns; }); };
    }
    std::string Title() const override { return "Choice"; }
    int Width() const override { return 240; }
    int Height() const override { return 120; }
    std::vector<LayoutItem> Layout() override {
        return {{&cmbAction, {10, 30, 200, 130}, 0}, {&cmdOK, {140, 80, 215, 103}, 0}};
    }
    void Form_Load() override {
        ++loads;
        if (closeWhileLoading) Unload([this] { ++afterCloseRuns; });
    }
    void Form_Unload() override { ++unloads; }
    void picClose_Click() override { Unload(); }

    ComboBox cmbAction;
    Button cmdOK;
    bool closeWhileLoading = false;
    int loads = 0, unloads = 0, afterCloseRuns = 0;
};

HWND Child(Handle dialog, const char* className) {
    return FindWindowExA(reinterpret_cast<HWND>(dialog), nullptr, className, nullptr);
}

TEST(Dialogs, ANonModalDialogRunsInTheCallersLoopAndLeavesItsOwnerUsable) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND owner = CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, instance, nullptr);
    ASSERT_TRUE(owner);
    SetActiveWindow(owner);
    Win32WindowKit kit;
    ChoiceDialog dialog;
    kit.Show(dialog);
    ASSERT_NE(dialog.window, 0u);
    HWND window = reinterpret_cast<HWND>(dialog.window);
    EXPECT_TRUE(IsWindowVisible(window)) << "shown, and Show has returned";
    EXPECT_TRUE(IsWindowEnabled(owner)) << "not modal";
    RunLoop(kit);

    // A choice in the combo box made with the keyboard, as a user makes it: the box sends its
    // own CBN_SELCHANGE, and the model follows.
    HWND combo = Child(dialog.window, "ComboBox");
    ASSERT_TRUE(combo);
    SendMessageA(combo, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(combo, WM_KEYUP, VK_DOWN, 0);
    RunLoop(kit);
    ASSERT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(dialog.cmbAction.selected, 1);
    // And a selection set on the box, with the notification Windows sends its parent.
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(dialog.cmbAction.selected, 2);

    // OK asks to close: the window stays until the handler is over, then the loop closes it.
    HWND ok = Child(dialog.window, "NightfallButton");
    ASSERT_TRUE(ok);
    SendMessageA(ok, BM_CLICK, 0, 0);
    EXPECT_TRUE(dialog.closeRequested);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(dialog.unloads, 0);
    RunLoop(kit);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.window, 0u);
    EXPECT_EQ(dialog.unloads, 1);
    EXPECT_EQ(dialog.afterCloseRuns, 1);

    // Shown again and closed from outside: at once, without its after-close step.
    kit.Show(dialog);
    window = reinterpret_cast<HWND>(dialog.window);
    ASSERT_TRUE(IsWindow(window));
    kit.Close(dialog);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.loads, 2);
    EXPECT_EQ(dialog.unloads, 2);
    EXPECT_EQ(dialog.afterCloseRuns, 1);
    RunLoop(kit);
    DestroyWindow(owner);
}

TEST(Dialogs, ClosedWhileLoadingTheyGoWithoutWaitingForAMessage) {
    Win32WindowKit kit;
    ChoiceDialog modal;
    modal.closeWhileLoading = true;
    kit.ShowModal(modal);  // returns: no message will come to end a loop
    EXPECT_EQ(modal.unloads, 1);
    EXPECT_EQ(modal.afterCloseRuns, 1);
    MSG quit{};
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        << "the modal loop did not see a quit message";

    ChoiceDialog modeless;
    modeless.closeWhileLoading = true;
    kit.Show(modeless);
    EXPECT_EQ(modeless.unloads, 0);
    RunLoop(kit);
    EXPECT_EQ(modeless.unloads, 1);
    EXPECT_EQ(modeless.afterCloseRuns, 1);
    EXPECT_EQ(modeless.window, 0u);
}

}  // namespace
}  // namespace nf
