// Page 6, Show Actions: which actions the tray menu shows.
#pragma once

#include <array>

#include "mainwindow/pages/option_page.h"

namespace nf {

struct ShowActionsPage : OptionPage {
    CheckBox chkSelectAll = MakeCheck("chkSelectAll", "All");
    // Captioned after the tray menu's action items.
    std::array<CheckBox, kActionCount> chkMnuShow;

    ShowActionsPage();
    void Store(frmShutDown& form) override;
    // The boxes follow the stored values again, read now.
    void Cancel(frmShutDown& form) override;
    void Wire(frmShutDown& form) override;
};

}  // namespace nf
