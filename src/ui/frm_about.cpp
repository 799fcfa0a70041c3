#include "ui/frm_about.h"

namespace nf {

namespace {
constexpr int kShowNormal = 1;
Rect At(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }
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
    std::vector<LayoutItem> l;
    l.push_back({Panel{kFaceGrey}, At(10, 30, 326, 182), 0});
    l.push_back({ProgramIcon{}, At(22, 44, 32, 32), 0});
    l.push_back({Label{lblProduct, false, false, {}, 0, kLarge, true}, At(68, 44, 260, 18), 0});
    l.push_back({Label{"Copyright (C) Korvane. All rights reserved."}, At(68, 72, 260, 14), 0});
    l.push_back({Label{"Free software, provided without any warranty."}, At(68, 88, 260, 14), 0});
    l.push_back({Label{std::string(kSupportAddress), false, false, [this] { lblEMail_Click(); },
                       kLinkBlue, kLink, true},
                 At(68, 118, 240, 18), 0});
    l.push_back({Label{std::string(kWebSiteAddress), false, false, [this] { lblWeb_Click(); },
                       kLinkBlue, kLink, true},
                 At(68, 140, 260, 18), 0});
    l.push_back({&cmdOK, At(250, 178, 75, 23), 0});
    return l;
}

void frmAbout::Form_Load() {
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
    Handle owner = window;  // the box's window, as it was when clicked
    Unload([this, owner] { OpenWebSite(ctx_.os, owner); });
}

}  // namespace nf
