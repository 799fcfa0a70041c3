// The options window's controls: the tab strip, the seven pages and the buttons below them.
// Each page's file holds its controls' models and its rules; the window holds them all, by the
// names the program gives its controls, as one form holds every control of its pages.
#pragma once

#include <array>

#include "mainwindow/pages/activity_page.h"
#include "mainwindow/pages/batch_page.h"
#include "mainwindow/pages/general_page.h"
#include "mainwindow/pages/hot_key_page.h"
#include "mainwindow/pages/password_page.h"
#include "mainwindow/pages/privacy_page.h"
#include "mainwindow/pages/show_actions_page.h"
#include "mainwindow/tab_strip.h"
#include "platform/probes.h"

namespace nf {

struct OptionPages : GeneralPage,
                     DefaultActionGroup,
                     AutoLoginGroup,
                     ActivityPage,
                     BatchPage,
                     HotKeyPage,
                     PasswordPage,
                     ShowActionsPage,
                     PrivacyPage {
    // The tab strip and the seven pages it switches between, "General" first.
    PictureBox picTab = [] {
        PictureBox box;
        box.name = "picTab";
        box.Tag = "1";
        return box;
    }();
    std::array<PageContainer, kTabCount> picContainer;
    Button cmdOK = MakeButton("cmdOK", "OK");
    Button cmdCancel = MakeButton("cmdCancel", "Cancel");

    OptionPages() {
        for (int i = 0; i < kTabCount; ++i)
            picContainer[i].name = "picContainer" + DecimalText(i + 1);
        cmdOK.isDefault = true;
    }
};

}  // namespace nf
