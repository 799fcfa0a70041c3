// Page 7, Privacy: the clean-up operations run before an action.
#pragma once

#include "mainwindow/pages/option_page.h"
#include "settings/layout.h"
#include "settings/resident_settings.h"

namespace nf {

// The privacy list's items in their order: caption and the flag each one sets.
struct PrivacyEntry {
    const char* caption;
    const StoredValue* value;
};
extern const PrivacyEntry kPrivacyList[kPrivacyItemCount];
// The order OK stores the eight flags in.
extern const PrivacyItem kPrivacyStoreOrder[kPrivacyItemCount];

struct PrivacyPage : OptionPage {
    CheckList lstBeforeShutDown;

    PrivacyPage();
    void Load(frmShutDown& form) override;
    void Store(frmShutDown& form) override;
    // The list shows the flags in memory again.
    void Cancel(frmShutDown& form) override;
};

}  // namespace nf
