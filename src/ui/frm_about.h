// The About box: the product and its version, the maker's notice and its two addresses.
#pragma once

#include "app/context.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "version.h"

namespace nf {

constexpr std::string_view kVersion = NF_VERSION_TEXT;
constexpr std::string_view kSupportAddress = "support@korvane.example";
constexpr std::string_view kWebSiteAddress = "https://www.korvane.example/nightfall/";

// What the feedback item and the About box's mail link do; the web link alike.
void OpenFeedbackMail(Platform& os);
void OpenWebSite(Platform& os, Handle owner);

class frmAbout : public Dialog {
public:
    explicit frmAbout(Context& ctx);

    std::string Title() const override { return "About Nightfall"; }
    int Width() const override { return 346; }
    int Height() const override { return 222; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void Form_Unload() override;
    void picClose_Click() override { Unload(); }

    void lblEMail_Click();
    void lblWeb_Click();

    std::string lblProduct = "Nightfall for Windows (all)  v";
    Button cmdOK;

private:
    Context& ctx_;
};

}  // namespace nf
