// What the program's windows ask of the window system beyond raw calls: popup menus shown from
// a menu model, dialogs shown modally or not, and the menus' background. Windows makes them
// real (ui/win32); the host tests simulate them (ui/sim). What a menu shows is decided here,
// in portable code: the backends only insert the entries they are given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/dialog.h"
#include "ui/menu_model.h"

namespace nf {

// One entry of a real menu, in order.
struct MenuEntry {
    enum class Kind { Command, Separator, SubMenu };
    Kind kind = Kind::Command;
    int id = 0;  // the command; 0 for separators and sub-menus
    std::string caption;
    bool enabled = true;
    bool isDefault = false;           // shown in bold: the command given as the default
    std::vector<MenuEntry> children;  // a sub-menu's entries

    bool operator==(const MenuEntry&) const = default;
};

// The entries of a menu model: hidden items are left out (with their sub-menus), and the
// command defaultId, when it is shown, is the default item. defaultId 0: none.
std::vector<MenuEntry> MenuEntries(const MenuItem& model, int defaultId);

class WindowKit {
public:
    virtual ~WindowKit() = default;

    // Fills the popup menu from the model's children, shows it at the pointer for the owner
    // window and returns the command chosen, 0 when the menu was dismissed.
    virtual int TrackPopupMenu(Handle menu, const MenuItem& model, int defaultId, Handle owner) = 0;
    // Shows a dialog modally and returns once it has closed and its after-close step ran.
    virtual void ShowModal(Dialog& dialog) = 0;
    // Shows a dialog and returns at once; the caller's message loop runs it and the window that
    // was active stays usable. It closes itself once a handler calls Unload; Close closes it
    // from outside, at once. The dialog outlives its window.
    virtual void Show(Dialog& dialog) = 0;
    virtual void Close(Dialog& dialog) = 0;
    // SetMenuInfo with a solid background; false where the system lacks it or it fails.
    virtual bool SetMenuBackgroundColor(Handle menu, std::uint32_t colorRef) = 0;
};

// The tray menu's background is the program's grey where the system can colour menus.
void SetMenuBackground(WindowKit& kit, Handle menu);

}  // namespace nf
