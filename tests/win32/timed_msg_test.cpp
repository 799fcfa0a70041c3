// The countdown notice on a real message box: the hook renames its buttons as it opens, the text
// counts down, and at zero the box presses "Do it" by itself.
#include "schedule/timed_msg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace {

struct Seen {
    std::string yes, no, cancel, text;
    bool hasCancel = false;
};
Seen seen;

std::string ItemText(HWND box, int id) {
    char text[512] = {};
    GetDlgItemTextA(box, id, text, sizeof text);
    return text;
}

// Looks at the open notice from a timer of no window, which its modal loop dispatches.
void CALLBACK LookAtBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = FindWindowA("#32770", "Timed Shutdown");
    if (!box) return;
    seen.yes = ItemText(box, 6);
    seen.no = ItemText(box, 7);
    seen.hasCancel = GetDlgItem(box, 2) != nullptr;
    seen.cancel = ItemText(box, 2);
    seen.text = ItemText(box, 0xFFFF);
}

class RealNotice : public ::testing::TestWithParam<bool> {};

TEST_P(RealNotice, TheHookRenamesTheButtonsAndTheCountPressesDoIt) {
    const bool usePassword = GetParam();
    seen = {};
    nf::Win32Platform os;
    HWND window = CreateWindowA("STATIC", "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    nf::TimedMsg notice(os, os, os, os);
    nf::TimedMsgParams p;
    p.timerWindow = p.ownerWindow = reinterpret_cast<nf::Handle>(window);
    p.style = usePassword ? 0x1044 : 0x1043;
    p.leadTime = 3000;
    p.title = "Timed Shutdown";
    p.actionName = "ShutDown";
    p.usePassword = usePassword;
    UINT_PTR look = SetTimer(nullptr, 0, 1500, LookAtBox);
    const DWORD start = GetTickCount();
    EXPECT_EQ(notice.TimedMsgBox(p), 6);
    const DWORD took = GetTickCount() - start;
    KillTimer(nullptr, look);
    DestroyWindow(window);

    EXPECT_GE(took, 2500u);
    EXPECT_LT(took, 6000u);
    EXPECT_EQ(seen.yes, "Do it");
    EXPECT_EQ(seen.no, "Wait");
    EXPECT_EQ(seen.hasCancel, !usePassword);
    if (!usePassword) {
        EXPECT_EQ(seen.cancel, "Abort");
    }
    // Looked at after one second or two of the three.
    EXPECT_TRUE(seen.text.find("automatically in 00:02") != std::string::npos ||
                seen.text.find("automatically in 00:01") != std::string::npos)
        << seen.text;
    EXPECT_EQ(seen.text.find("''Abort''") != std::string::npos, !usePassword) << seen.text;
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutPassword, RealNotice, ::testing::Bool());

}  // namespace
