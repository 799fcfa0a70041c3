// The resident main window: hidden, it owns the tray icon and its menu, the hot key, the
// options in memory and the option pages, and lives from start to exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/context.h"
#include "idle/idle_monitor.h"
#include "mainwindow/option_pages.h"
#include "mainwindow/options.h"
#include "schedule/timed_msg.h"
#include "schedule/timed_service.h"
#include "settings/resident_settings.h"
#include "ui/canvas.h"
#include "ui/menu_model.h"

namespace nf {

// The tray icon's record: identifier and callback message.
constexpr std::uint32_t kTrayIconId = 125;
constexpr std::uint32_t kTrayCallbackMessage = 1025;
constexpr std::uint32_t kTrayIconFlags = 0x7;  // NIF_MESSAGE | NIF_ICON | NIF_TIP
constexpr std::size_t kTrayTipLength = 63;

// Commands of the tray menu.
constexpr int kCmdAbout = 1;
constexpr int kCmdFeedback = 2;
constexpr int kCmdJumpToURL = 3;
constexpr int kCmdOptions = 4;
constexpr int kCmdTimed = 5;
constexpr int kCmdRemote = 6;
constexpr int kCmdCancelMenu = 7;
constexpr int kCmdExit = 8;
constexpr int kCmdCreateBatch = 100;  // + action index
constexpr int kCmdShell = 200;        // + action index
constexpr int kCmdAction = 300;       // + action index

class frmAbout;
class frmScheduler;

class frmShutDown {
public:
    explicit frmShutDown(Context& ctx);

    // The start-up sequence, once the window exists. icon is the window's icon, menu the
    // tray menu's handle.
    void Form_Load(Handle window, Handle icon = 0, Handle menu = 0);
    // The close sequence: the window is being closed, by Exit or by the end of the session.
    void Form_Unload();

    // Every message of the main window goes here first; nullopt passes it on.
    std::optional<std::intptr_t> WindowProc(std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam);
    // The shell (re)started: the icon must be added again.
    void OnTaskbarCreated();
    void OnMenuCommand(int command);

    void InitTrayIcon();
    void ShellTrayRemove();
    void ApplyMenuShow();
    void mnuExit_Click();
    // The close glyph of the options window.
    void picClose_Click() { options.picClose_Click(); }
    // Selects a tab (1 to 7) or, given 0, the tab under a press in pixels; draws the strip on
    // picTabCanvas and shows that tab's page.
    void DrawTabStrip(int tab, Point press = {});
    void picTab_MouseDown(Point press);
    void picTab_Paint();
    // The tray tip, cut to the length the icon's record holds.
    void SetTrayTip(const std::string& tip);
    // "hWnd": the window's handle while Silent Mode hides the icon, else 0.
    void StoreWindowHandle(Handle window);

    ResidentSettings settings;
    OptionPages pages;
    MenuItem mnuFile;
    TrayIconData trayIcon;
    std::int32_t HotKeyId = 0;
    std::string focus;  // the name of the control that has the focus
    bool loading = false;
    // The strip's surface, kept between repaints; given by the backend.
    Canvas* picTabCanvas = nullptr;
    // The options window's opening, OK and Cancel; made after the pages it runs.
    OptionsForm options{*this};
    // tmrActivity and the idle count; its hooks pause the schedule before a 9x lock.
    IdleMonitor activity;

    // The schedule: the service with its notice, and the armed tray picture (given by the
    // backend before Form_Load).
    TimedService timedService;
    TimedMsg timedMsg;
    Handle timedIcon = 0;
    // Set by the schedule dialog: true by its Stop, false by its OK.
    bool TimedServiceStoped = false;
    bool TimedArmed() const { return timedService.TimedArmed(); }
    // "Scheduled ShutDown...".
    void mnuTimed_Click();

    Context& context() { return ctx_; }
    MenuItem& mnuShutDown(int index) { return *mnuFile.Find(kCmdAction + index); }
    Handle window() const { return window_; }
    Handle windowIcon() const { return windowIcon_; }

private:
    void OnTrayMessage(std::intptr_t mouseMessage);
    void OnHotKey(std::uintptr_t id);
    void OnShowWindow(std::uintptr_t wParam);
    // The 9x full-screen lock has gone.
    void OnLockRemoved();
    TimedServiceHooks TimedHooks();
    int ShowTimedNotice(const TimedNoticeRequest& request);
    void SetTimedTrayPicture(bool armed);
    void CloseForNotice();

    Context& ctx_;
    Handle window_ = 0;
    Handle windowIcon_ = 0;
    Handle menu_ = 0;
    bool procedureInstalled_ = false;
    // The tray menu is on the screen: its modal loop still dispatches tray callbacks, which
    // must neither open it again nor rebuild it under the user's pointer.
    bool trayMenuShown_ = false;
    // The idle monitor stopped the schedule before its 9x lock; the lock's end re-arms it.
    bool schedulePaused_ = false;
    std::string userName_;
    // The dialogs open now, for the notice and the close sequence to close them.
    frmAbout* about_ = nullptr;
    frmScheduler* scheduler_ = nullptr;
};

}  // namespace nf
