#include "fixture.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/registry.h"
#include "settings/layout.h"

namespace nf::test {
namespace {

const std::string kOptions(kOptionsKey);
constexpr std::uint32_t HKLM = kHkeyLocalMachine;

TEST_F(SimTest, HiddenModeStoresTheHandleUntilShownOrClosed) {
    ctx.state.HiddenMode = true;
    frmShutDown form(ctx);
    form.Form_Load(0x10052);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "hWnd"), 0x10052);

    form.OnShowWindow(0);  // not a request to show
    EXPECT_TRUE(ctx.state.HiddenMode);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "hWnd"), 0x10052);

    form.OnShowWindow(1);
    EXPECT_FALSE(ctx.state.HiddenMode);
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "hWnd"), 0);

    os.SetDword(HKLM, kOptions, "hWnd", 0x10052);
    form.Form_Unload();
    EXPECT_EQ(ReadRegNumber(os, HKLM, kOptions, "hWnd"), 0);
}

TEST_F(SimTest, VisibleStartLeavesTheHandleAlone) {
    os.SetVersion(sim::WinVersion::WinMe);
    frmShutDown form(ctx);
    form.Form_Load(0x10052);
    EXPECT_EQ(os.FindValue(HKLM, kOptions, "hWnd"), nullptr);
    EXPECT_TRUE(ctx.state.Is9x);
    EXPECT_FALSE(ctx.state.IsNT);
}

}  // namespace
}  // namespace nf::test
