/*
 * Checks the window kit's menu and dialog handling. MenuEntries turns a MenuItem tree into the
 * MenuEntry list a menu shows, and one test drives frmShutDown's tray menu from registry settings
 * through the SimTest kit. RunModal is traced with StepDialog and StepBackend, which write their
 * steps into one shared list, so each test compares a single ordered sequence. Non-modal dialogs
 * are shown with kit.Show and closed either from their own handlers, which takes effect only when
 * kit.RunPostedMessages runs, or with kit.Close, which acts at once.
 */
#include "ui/window_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/catalogue.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

using Kind = MenuEntry::Kind;

// Item builds a leaf of the model; Sub builds a sub-menu with id 0 around its children.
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

// Command and kSeparator build the entries MenuEntries is expected to produce.
MenuEntry Command(int id, std::string caption, bool isDefault = false, bool enabled = true) {
    return {Kind::Command, id, std::move(caption), enabled, isDefault, {}};
}
const MenuEntry kSeparator{Kind::Separator, 0, "", true, false, {}};

// ---- what a menu shows ----

TEST(MenuEntries, HiddenItemsAreLeftOutAndTheDefaultIsMarkedOnlyWhenShown) {
    MenuItem model;
    // The model mixes hidden leaves, a hidden sub-menu, a hidden separator and one disabled
    // command. Hidden ones vanish entirely, while the disabled one stays with enabled false.
    model.children = {
        Item(1, "About"),
        Item(0, "-"),
        Sub("Batch", {Item(100, "ShutDown"), Item(101, "Restart", false), Item(102, "Lock")}),
        Sub("Hidden sub-menu", {Item(200, "ShutDown")}, false),
        Item(0, "-", false),
        Item(300, "ShutDown Computer", false),
        Item(301, "Restart Computer"),
        Item(6, "Remote ShutDown...", true, false),
        Item(8, "E&xit"),
    };
    const std::vector<MenuEntry> shown = {
        Command(1, "About"),
        kSeparator,
        {Kind::SubMenu, 0, "Batch", true, false, {Command(100, "ShutDown"), Command(102, "Lock")}},
        Command(301, "Restart Computer", true),
        Command(6, "Remote ShutDown...", false, false),
        Command(8, "E&xit"),
    };
    // Default 301 is shown, so Restart Computer is the entry marked isDefault.
    EXPECT_EQ(MenuEntries(model, 301), shown);

    struct Case {
        int defaultId;
        int marked;  // the command shown in bold, 0 for none
    };
    const Case cases[] = {
        {0, 0},      // no default
        {300, 0},    // hidden: nothing is bold
        {200, 0},    // inside a hidden sub-menu
        {102, 102},  // inside a shown sub-menu
        {999, 0},    // no such command
    };
    // The model is two levels deep, so the entries and their children are flattened one level.
    // Each case checks which id is bold and that no more than one is.
    for (const Case& c : cases) {
        int marked = 0, count = 0;
        std::vector<MenuEntry> entries = MenuEntries(model, c.defaultId);
        std::vector<const MenuEntry*> all;
        for (const MenuEntry& e : entries) {
            all.push_back(&e);
            for (const MenuEntry& child : e.children) all.push_back(&child);
        }
        for (const MenuEntry* e : all) {
            if (!e->isDefault) continue;
            marked = e->id;
            ++count;
        }
        EXPECT_EQ(marked, c.marked) << c.defaultId;
        EXPECT_LE(count, 1) << c.defaultId;
    }
}

TEST_F(SimTest, TheTrayMenuShowsOnlyTheActionsChosenWithTheDefaultInBold) {
    constexpr std::uint32_t HKLM = kHkeyLocalMachine;
    const std::string options(kOptionsKey);
    // The install marker, ExitOption set to Restart, and a show flag for three actions decide what
    // the tray menu lists.
    os.SetString(HKLM, std::string(kUninstallKey), "Contact", std::string(kInstallMarker));
    os.SetDword(HKLM, options, "ExitOption", kRestart);
    for (int i : {kShutDown, kRestart, kLockWorkstation})
        os.SetDword(HKLM, options, MenuShowName(i), 1);
    frmShutDown form(ctx);
    form.Form_Load(0x10052, 0, 0x3001);
    // A right-button-up tray callback opens the menu, and the kit keeps the entries it was given
    // in lastEntries.
    form.WindowProc(kTrayCallbackMessage, 0, kWmRButtonUp);

    std::vector<std::string> actions;
    int bold = 0;
    for (const MenuEntry& e : kit.lastEntries) {
        if (e.kind == Kind::Command && e.id >= kCmdAction && e.id < kCmdAction + kActionCount)
            actions.push_back(e.caption);
        if (e.isDefault) bold = e.id;
    }
    // The captions appear in catalogue order, and the exit option's action is the bold one.
    EXPECT_EQ(actions,
              (std::vector<std::string>{std::string(kActions[kShutDown].trayCaption),
                                        std::string(kActions[kRestart].trayCaption),
                                        std::string(kActions[kLockWorkstation].trayCaption)}));
    EXPECT_EQ(bold, kCmdAction + kRestart);
    // Each action that is not chosen removes one entry from a total of 27.
    EXPECT_EQ(kit.lastEntries.size(), 27u - (kActionCount - 3));
}

TEST_F(SimTest, MenuBackgroundIsTheGreyWhereTheSystemCanColourMenus) {
    // Of the four versions, only two lead to a SetMenuInfo call, each with background 0xC0C0C0.
    for (auto version : {sim::WinVersion::Win95, sim::WinVersion::NT4, sim::WinVersion::Win98,
                         sim::WinVersion::Win2000}) {
        os.SetVersion(version);
        SetMenuBackground(kit, 0x40);
    }
    EXPECT_EQ(os.calls, (std::vector<std::string>{"SetMenuInfo(0x40,background 0xC0C0C0)",
                                                  "SetMenuInfo(0x40,background 0xC0C0C0)"}));
}

// ---- the dialog life cycle ----

// A dialog that writes down its steps, and a backend that writes down its own in the same list.
class StepDialog : public Dialog {
public:
    // Records load, layout, unload and close-glyph steps. Its Layout places the one cmdOK button,
    // so Show reports a layout of 1.
    explicit StepDialog(std::vector<std::string>& steps) : steps_(steps) {}
    std::string Title() const override { return "Steps"; }
    int Width() const override { return 100; }
    int Height() const override { return 50; }
    std::vector<LayoutItem> Layout() override {
        steps_.push_back("layout");
        return {{&cmdOK, {0, 0, 75, 23}, 0}};
    }
    void Form_Load() override {
        steps_.push_back("load");
        // Unload from inside Form_Load, with a callback that records when the close has completed.
        if (closeWhileLoading) Unload([this] { steps_.push_back("after close"); });
    }
    void Form_Unload() override { steps_.push_back("unload"); }
    void picClose_Click() override {
        steps_.push_back("close glyph");
        Unload();
    }

    Button cmdOK;
    bool closeWhileLoading = false;

private:
    std::vector<std::string>& steps_;
};

class StepBackend : public DialogBackend {
public:
    explicit StepBackend(std::vector<std::string>& steps) : steps_(steps) {}
    // A handle of 0 stands for a window that could not be made; 0x500 appears in the steps as
    // 1280.
    Handle Create(Dialog&, bool modal) override {
        steps_.push_back(modal ? "create modal" : "create");
        return createFails ? 0 : 0x500;
    }
    void Show(Dialog& d, const std::vector<LayoutItem>& layout) override {
        steps_.push_back("show " + std::to_string(layout.size()) + " in " +
                         std::to_string(d.window));
    }
    // userAction plays the user's part while the modal loop runs.
    void RunUntilClosed(Dialog& d) override {
        steps_.push_back("run");
        if (userAction) userAction(d);
    }
    void Destroy(Dialog& d) override { steps_.push_back("destroy " + std::to_string(d.window)); }

    bool createFails = false;
    std::function<void(Dialog&)> userAction;

private:
    std::vector<std::string>& steps_;
};

TEST(DialogLifeCycle, StepsInOrderForEveryWayOfClosing) {
    struct Case {
        const char* what;
        bool createFails;
        bool closeWhileLoading;
        std::vector<std::string> steps;
    };
    // Closed from the loop, unload and destroy follow the click and the after-close callback comes
    // last. Closed while loading, the loop is skipped. When Create fails, no load or show takes
    // place.
    const Case cases[] = {
        {"closed by the user in the loop",
         false,
         false,
         {"create modal", "load", "layout", "show 1 in 1280", "run", "close glyph", "unload",
          "destroy 1280", "after close"}},
        // The loop never runs: nothing waits for a message that will not come.
        {"closed while loading",
         false,
         true,
         {"create modal", "load", "layout", "show 1 in 1280", "unload", "destroy 1280",
          "after close"}},
        {"no window", true, false, {"create modal"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        StepDialog dialog(steps);
        dialog.closeWhileLoading = c.closeWhileLoading;
        // RunModal must clear this before the loop, as userAction checks.
        dialog.closeRequested = true;  // left from an earlier showing
        StepBackend backend(steps);
        backend.createFails = c.createFails;
        backend.userAction = [&](Dialog& d) {
            EXPECT_FALSE(d.closeRequested) << "a fresh showing";
            d.picClose_Click();
            // afterClose is set after the click has already requested the close, yet it still runs
            // after destroy, so it is read only once the loop returns.
            d.afterClose = [&] { steps.push_back("after close"); };
        };
        RunModal(dialog, backend);
        EXPECT_EQ(steps, c.steps) << c.what;
        // Every path, including a failed Create, leaves window at 0 and afterClose empty.
        EXPECT_EQ(dialog.window, 0u) << c.what;
        EXPECT_FALSE(dialog.afterClose) << c.what << ": runs once";
    }
}

// ---- dialogs without a modal loop, in the simulated kit ----

TEST_F(SimTest, ANonModalDialogRunsInTheCallersLoopAndClosesAfterItsHandler) {
    std::vector<std::string> steps;
    StepDialog dialog(steps);
    // The click handler asks to close, with a callback to run once closed.
    dialog.cmdOK.onClick = [&] { dialog.Unload([&] { steps.push_back("after close"); }); };
    kit.Show(dialog);
    ASSERT_NE(dialog.window, 0u);
    EXPECT_TRUE(os.IsWindow(dialog.window)) << "shown, and Show has returned";
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "layout"}));

    // A second Show of a dialog already up neither loads it again nor makes another window.
    kit.Show(dialog);  // already shown: nothing more
    dialog.cmdOK.Click();
    // Unload requested inside the handler only takes effect when posted messages run.
    EXPECT_TRUE(os.IsWindow(dialog.window)) << "not inside the handler";
    Handle window = dialog.window;
    kit.RunPostedMessages();
    EXPECT_FALSE(os.IsWindow(window));
    EXPECT_EQ(dialog.window, 0u);
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "layout", "unload", "after close"}));
    EXPECT_TRUE(kit.shown.empty());
    // Only one window was ever shown for both Show calls.
    EXPECT_EQ(CallsStartingWith("Show"), std::vector<std::string>{"Show(Steps)"});

    // Shown again, it loads afresh; closed from outside it goes at once.
    steps.clear();
    kit.Show(dialog);
    // A fresh showing clears the close request left from before.
    EXPECT_FALSE(dialog.closeRequested);
    // Close from outside unloads at once, without waiting for posted messages.
    kit.Close(dialog);
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "layout", "unload"}));
    kit.RunPostedMessages();
    // A dialog no longer shown is ignored, so steps stay at three.
    kit.Close(dialog);  // no longer shown: nothing
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(SimTest, ANonModalDialogThatClosesWhileLoadingClosesOnTheNextRoundOfTheLoop) {
    std::vector<std::string> steps;
    StepDialog dialog(steps);
    dialog.closeWhileLoading = true;
    kit.Show(dialog);
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "layout"}));
    // A close requested during Form_Load waits for the next pass of the caller's loop, then
    // unloads and destroys the window.
    kit.RunPostedMessages();
    EXPECT_EQ(steps, (std::vector<std::string>{"load", "layout", "unload", "after close"}));
    EXPECT_TRUE(os.windows.empty());
}

}  // namespace
}  // namespace nf::test
