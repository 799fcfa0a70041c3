// What every option page shares: the interface the options form runs in its fixed orders, the
// refusal a page gives at OK, and the makers of the control models.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "actions/catalogue.h"
#include "settings/layout.h"
#include "ui/controls.h"

namespace nf {

class frmShutDown;

// The tabs, as the strip and the refusals number them.
constexpr int kTabGeneral = 1, kTabActivity = 2, kTabBatch = 3, kTabHotKey = 4, kTabPassword = 5;

// A page's refusal at OK: its message box, the tab shown with it and the control that gets the
// focus (none: the focus stays where it was).
struct Refusal {
    std::string_view text;
    std::uint32_t style;
    std::string_view title;
    int tab;
    std::string focus;
};

// A page of the options, or a group of one page that takes its turn apart from the rest of it
// (the General page's default action and automatic logon). Each holds its controls' models and
// its rules; the options form calls them in the program's orders: loading at start, opening,
// the check at OK, storing and cancelling. The window is passed in: the rules use the options
// in memory, the tray icon and the hot key it owns, and a few look at other pages' controls.
class OptionPage {
public:
    // Reads the page's stored values into memory and into its controls.
    virtual void Load(frmShutDown&) {}
    // Sets the controls from memory as the options window opens.
    virtual void Open(frmShutDown&) {}
    // The page's refusal at OK, if any; nothing is stored then.
    virtual std::optional<Refusal> Validate(frmShutDown&) { return std::nullopt; }
    // Stores the page's values and applies them to the running program.
    virtual void Store(frmShutDown&) {}
    // Puts back what Cancel puts back on this page.
    virtual void Cancel(frmShutDown&) {}
    // Makes the controls the page's boxes govern usable or not, from the boxes as they are.
    virtual void ApplyGroup(frmShutDown&) {}
    // Gives the page's boxes their click behaviour.
    virtual void Wire(frmShutDown&) {}

protected:
    // A box that makes its group usable: its click applies the group, except while the
    // settings load (the loader applies every group once at the end).
    void GroupBox(CheckBox& box, frmShutDown& form);
    // Cancel's rule for a box: ticked against its setting in memory, it is cleared; cleared
    // against it, it stays so until the next opening ticks it from memory.
    static void ClearIfTickedAgainst(CheckBox& box, bool setting) {
        if (box.value && !setting) box.SetValue(false);
    }

    OptionPage() = default;
    OptionPage(const OptionPage&) = default;
    OptionPage& operator=(const OptionPage&) = default;
    ~OptionPage() = default;
};

// The makers of the control models. Every control of the pages is made by one of them, in the
// main window's constructor: kept out of line, each control costs a call there, not a copy.
[[gnu::noinline]] CheckBox MakeCheck(const char* name, const char* caption, bool value = false,
                                     bool enabled = true);
[[gnu::noinline]] Button MakeButton(const char* name, const char* caption, bool enabled = true);
[[gnu::noinline]] TextBox MakeText(const char* name, bool enabled = true, int maxLength = 0);
[[gnu::noinline]] ComboBox MakeCombo(const char* name, bool enabled = true);

// A box's tick into its setting in memory and into the flag it is stored as.
inline void StoreBox(Platform& os, const StoredValue& value, const CheckBox& box, bool& setting) {
    setting = box.value;
    WriteFlag(os, value, setting);
}

// A stored action index, or 0 as for a missing value; the hot key's list also knows the
// default-action item.
inline std::int32_t ActionOrZero(std::int32_t index, bool allowDefaultItem = false) {
    if (IsAction(index) || (allowDefaultItem && index == kDefaultActionItem)) return index;
    return 0;
}

}  // namespace nf
