// The full-screen lock of the 9x family, which has no workstation lock of its own: a window
// over the whole screen, topmost, that only the lock password removes. While it is up the
// system believes a screen saver runs, which keeps Ctrl+Alt+Del and task switching away.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/context.h"
#include "ui/controls.h"
#include "ui/dialog.h"

namespace nf {

class frmLock9x;

// The lock's form: its password box and OK, on the desktop's colour.
class LockForm : public Dialog {
public:
    explicit LockForm(Context& ctx);

    std::string Title() const override { return {}; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::vector<LayoutItem> Layout() override;
    void Form_Load() override;
    void Form_Unload() override;
    // The lock ends only through its password: the close request is refused.
    void picClose_Click() override {}
    void cmdOK_Click();
    // The session ends while locked: the system's screen-saver state is put back first.
    void EndSession();

    TextBox txtPassword;
    Button cmdOK;
    static constexpr int kGroupWidth = 320, kGroupHeight = 110;

private:
    void SetScreenSaverRunning(bool running);

    Context& ctx_;
    int width_, height_;
    bool screenSaverSet_ = false;
};

// What makes the lock's window: Windows (ui/win32/lock_window.*) or a test's.
class LockBackend : public DialogBackend {
public:
    virtual void BringToFront() = 0;
};

class frmLock9x : public LockScreen {
public:
    using BackendMaker = std::function<std::unique_ptr<LockBackend>(frmLock9x&)>;

    frmLock9x() = default;
    // Once the context exists: the lock reads the lock digest from it and shows its window
    // through the backend.
    void Attach(Context& ctx, BackendMaker makeBackend);

    // Puts the lock up; with no lock password it refuses (no typed text could ever remove it),
    // and while it is up it only comes to the front.
    void Show() override;
    bool IsShown() const override { return form_ != nullptr; }
    // The form asked to close (right password): its window goes now.
    void Finish();
    LockForm* form() { return form_.get(); }

private:
    Context* ctx_ = nullptr;
    BackendMaker makeBackend_;
    std::unique_ptr<LockForm> form_;
    std::unique_ptr<LockBackend> backend_;
};

}  // namespace nf
