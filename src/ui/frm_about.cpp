/*
 * Builds the About box: its OK button, two link labels and the product line, which gains the
 * version text when the box loads. The shell opens the mail and web targets. The window is made
 * topmost while loaded and taken out of topmost on unload. Each link first asks the box to close
 * and opens its target only through Unload's after-close step, so that happens once the window is
 * gone.
 */
#include "ui/frm_about.h"

namespace nf {

namespace {
constexpr int kShowNormal = 1;
const FontSpec kLarge{std::string(kDialogFontName), 9.75};
const FontSpec kLink{std::string(kDialogFontName), 9.75, false, false, true};
constexpr Color kLinkBlue = 0xFF0000;  // blue, as 0x00BBGGRR
}  // namespace

void OpenFeedbackMail(Platform& os) {
    os.ShellExecute(0, nullptr, "mailto:" + std::string(kSupportAddress), "", "", kShowNormal);
}

void OpenWebSite(Platform& os, Handle owner) {
    os.ShellExecute(owner, "Open", std::string(kWebSiteAddress), "", "", kShowNormal);
}

frmAbout::frmAbout(Context& ctx) : ctx_(ctx) {
    cmdOK.name = "cmdOK";
    cmdOK.caption = "&OK";
    cmdOK.isDefault = true;
    cmdOK.onClick = [this] { Unload(); };
}

std::vector<LayoutItem> frmAbout::Layout() {
    LayoutBuilder l;
    l.Background(10, 30, 326, 182);
    l.Icon(22, 44, 32, 32);
    l.Add(Label{lblProduct, false, false, {}, 0, kLarge, true}, 68, 44, 260, 18);
    l.Text("Copyright (C) Korvane. All rights reserved.", 68, 72, 260, 14);
    l.Text("Free software, provided without any warranty.", 68, 88, 260, 14);
    l.Add(Label{std::string(kSupportAddress), false, false, [this] { lblEMail_Click(); }, kLinkBlue,
                kLink, true},
          68, 118, 240, 18);
    l.Add(Label{std::string(kWebSiteAddress), false, false, [this] { lblWeb_Click(); }, kLinkBlue,
                kLink, true},
          68, 140, 260, 18);
    l.Add(&cmdOK, 250, 178, 75, 23);
    return l.Take();
}

void frmAbout::Form_Load() {
    // Uses window, which OpenDialog sets before it calls Form_Load, so the setting reaches the
    // real window.
    ctx_.os.SetWindowPos(window, kHwndTopMost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
    lblProduct += std::string(kVersion);
}

void frmAbout::Form_Unload() {
    ctx_.os.SetWindowPos(window, kHwndNoTopMost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
}

void frmAbout::lblEMail_Click() {
    Unload([this] { OpenFeedbackMail(ctx_.os); });
}

void frmAbout::lblWeb_Click() {
    // Copied now, because CloseDialog sets window back to 0 before the after-close step runs.
    Handle owner = window;  // the box's window, as it was when clicked
    Unload([this, owner] { OpenWebSite(ctx_.os, owner); });
}

}  // namespace nf
