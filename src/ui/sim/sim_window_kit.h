// The window kit of the host tests: menus answered from a script, dialogs run by a script
// through the same life cycle as on Windows, and every call recorded in the simulated
// Windows' list of calls, in order with the raw calls.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/sim/sim_platform.h"
#include "ui/window_kit.h"

namespace nf::sim {

class SimWindowKit : public WindowKit {
public:
    explicit SimWindowKit(SimPlatform& os) : os_(os) {}

    // Menus: the command each shown menu returns, in order (0 when none is scripted).
    std::deque<int> menuChoices;
    // Runs while a menu is on the screen, as messages dispatched by its modal loop do.
    std::function<void()> whileMenuShown;
    MenuItem lastMenu;
    std::vector<MenuEntry> lastEntries;  // what the real menu would hold
    int lastMenuDefault = -1;
    int menusShown = 0;
    // Modal dialogs: what the user does while one is shown (nothing: it stays until closed,
    // so a dialog shown without a script is closed by its close glyph).
    std::function<void(Dialog&)> modalScript;
    // Dialogs shown without a modal loop and still open.
    std::vector<Dialog*> shown;
    // The caller's message loop: the dialogs that asked to close close now.
    void RunPostedMessages();

    int TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId, Handle owner) override;
    void ShowModal(Dialog& dialog) override;
    void Show(Dialog& dialog) override;
    void Close(Dialog& dialog) override;
    bool SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) override;

private:
    class Backend;
    bool IsShown(const Dialog& dialog) const;

    SimPlatform& os_;
    std::vector<Dialog*> closing_;  // asked to close, in order
};

}  // namespace nf::sim
