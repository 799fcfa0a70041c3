// The process-wide state and what every routine is handed: the raw calls, by capability, the
// window kit and that state.
#pragma once

#include <string>

#include "app/callback.h"
#include "platform/platform.h"
#include "ui/window_kit.h"

namespace nf {

struct ProcessState {
    bool Is9x = false;
    bool IsNT = false;
    bool CanSuspend = false;
    bool CanHibernate = false;
    bool HiddenMode = false;
    bool MenuBusy = false;
    std::string lockDigest;  // digest of the 9x lock password, read before a lock
    Handle mainWindow = 0;   // owner of what the actions show
};

// The full-screen lock of the 9x family, shown by PerformAction instead of LockWorkStation.
class LockScreen {
public:
    virtual ~LockScreen() = default;
    virtual void Show() = 0;  // not modal: returns at once
    // Up on the screen now: a process started only to lock waits for as long as this holds.
    virtual bool IsShown() const { return false; }

    // Runs when the lock has gone: the resident window re-arms a paused schedule and its idle
    // timer here. Not set in a process started only to lock.
    Callback<void()> onUnlocked;
};

struct Context {
    Platform& os;  // every raw call, for the windows until they take the capabilities they use
    ProcessState state;
    LockScreen* lockScreen = nullptr;
    WindowKit* kit = nullptr;  // menus and dialogs

    // Each part calls through only the capabilities it uses.
    RegistryApi& registry = os;
    SessionApi& session = os;
    ProcessApi& process = os;
    WindowApi& windows = os;
    ShellApi& shell = os;
    ClockApi& clock = os;
    LocaleApi& locale = os;
    NetworkApi& network = os;
    FilesApi& files = os;
    FileDialogApi& dialogs = os;
    UrlCacheApi& urlCache = os;
    MessageBoxApi& boxes = os;
    SecurityApi& security = os;
    ScreenApi& screen = os;
    InputApi& input = os;
    DesktopApi& desktop = os;
};

}  // namespace nf
