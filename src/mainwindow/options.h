// The options window: the main window shown with its seven pages. Opening fills the pages
// from memory, OK checks them and stores them, Cancel drops the edits. The pages' own rules
// are in mainwindow/pages; this is the order they take their turns in.
#pragma once

#include <optional>

#include "app/menu_busy.h"
#include "mainwindow/pages/batch_page.h"
#include "mainwindow/pages/option_page.h"

namespace nf {

class frmShutDown;

constexpr std::string_view kSettingsNotSaved = "The settings could not be saved.";

class OptionsForm {
public:
    explicit OptionsForm(frmShutDown& window);

    // Reads every option into memory and into the pages; once, at start.
    void LoadSettings();
    // "Options...": the pages from memory, the General page first, and the window shown.
    void mnuOptions_Click();
    // Checks that the settings can be written, then every page in order; stores them all only
    // when nothing refuses.
    void cmdOK_Click();
    void cmdCancel_Click();
    // The chrome has put the glyph's normal picture back; closing is cancelling.
    void picClose_Click() { cmdCancel_Click(); }
    // The controls each box governs, from the boxes as they are now.
    void ApplyGroupStates();
    // The options window is on the screen.
    bool Shown() const { return busy_.has_value(); }

private:
    bool ValidateOptions();
    void StoreOptions();
    void Refuse(const Refusal& refusal);
    void HideOptions();

    frmShutDown& window_;
    // The tray menu and the double click wait while the window is shown.
    std::optional<MenuBusyGuard> busy_;
};

}  // namespace nf
