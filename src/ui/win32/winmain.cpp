/*
 * Builds the platform, the window kit and the lock screen, then runs the program entry with the
 * command line. Depending on what the entry returns, the program either ends there or hands a new
 * frmShutDown form to the resident window's loop, whose result becomes the exit code.
 */
#include "platform/win32/windows_lean.h"

#include "entry/entry.h"
#include "mainwindow/frm_shutdown.h"
#include "platform/win32/win32_platform.h"
#include "security/frm_lock9x.h"
#include "ui/win32/lock_window.h"
#include "ui/win32/resident_window.h"
#include "ui/win32/win32_window_kit.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    nf::Win32Platform os;
    nf::Win32WindowKit kit;
    nf::frmLock9x lockScreen;
    nf::Context ctx{os, {}, &lockScreen, &kit};
    lockScreen.Attach(ctx, nf::MakeLockWindow);
    if (nf::ProgramEntry(ctx, nf::ArgumentsOf(GetCommandLineA())) == nf::EntryResult::Exit) {
        // "/lockws" on the 9x family: the process lives until its lock is removed.
        if (lockScreen.IsShown()) nf::RunUntilUnlocked(lockScreen);
        return 0;
    }
    nf::frmShutDown form(ctx);
    return nf::RunResidentWindow(instance, form, kit);
}
