/*
 * Ties the eight Privacy rows to stored flags by index: row i, kPrivacyList[i] and
 * settings.privacy[i] all mean the same operation. Load reads every flag into memory and into the
 * list. Store copies the list into memory and writes the flags in kPrivacyStoreOrder. Cancel
 * restores the list from memory without reading storage.
 */
#include "mainwindow/pages/privacy_page.h"

#include "mainwindow/frm_shutdown.h"

namespace nf {

const PrivacyEntry kPrivacyList[kPrivacyItemCount] = {
    {"Delete temporary files", &sv::DeleteTmpFiles},
    {"Empty Recycle Bin", &sv::EmptyRecycle},
    {"Clear records of recently accessed documents", &sv::ClearResent},
    {"Clear history of Run", &sv::ClearRun},
    {"Delete internet temporary files", &sv::DelIEFiles},
    {"Delete Internet Explorer cookies", &sv::DelCookies},
    {"Clear Internet Explorer History", &sv::ClearHistory},
    {"Clear Internet Explorer typed URLs", &sv::ClearTypedURLs},
};

// Its values index kPrivacyList, so each PrivacyItem must equal its row's position; only the order
// in which the flags are written differs from the display order.
const PrivacyItem kPrivacyStoreOrder[kPrivacyItemCount] = {
    kDeleteTmpFiles, kEmptyRecycle, kClearResent, kDelCookies,
    kDelIEFiles,     kClearHistory, kClearRun,    kClearTypedURLs};

PrivacyPage::PrivacyPage() {
    lstBeforeShutDown.name = "lstBeforeShutDown";
    for (const PrivacyEntry& entry : kPrivacyList) lstBeforeShutDown.items.push_back(entry.caption);
    lstBeforeShutDown.checked.assign(kPrivacyItemCount, false);
}

void PrivacyPage::Load(frmShutDown& form) {
    ResidentSettings& s = form.settings;
    for (int i = 0; i < kPrivacyItemCount; ++i) {
        s.privacy[i] = ReadFlag(form.context().os, *kPrivacyList[i].value);
        lstBeforeShutDown.checked[i] = s.privacy[i];
    }
}

void PrivacyPage::Store(frmShutDown& form) {
    ResidentSettings& s = form.settings;
    for (int i = 0; i < kPrivacyItemCount; ++i) s.privacy[i] = lstBeforeShutDown.checked[i];
    for (PrivacyItem item : kPrivacyStoreOrder)
        WriteFlag(form.context().os, *kPrivacyList[item].value, s.privacy[item]);
}

void PrivacyPage::Cancel(frmShutDown& form) {
    for (int i = 0; i < kPrivacyItemCount; ++i)
        lstBeforeShutDown.checked[i] = form.settings.privacy[i];
}

}  // namespace nf
