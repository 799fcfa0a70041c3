#pragma once

#include "mainwindow/frm_shutdown.h"
#include "platform/win32/windows_lean.h"
#include "ui/win32/win32_window_kit.h"

namespace nf {

// Creates the hidden main window for the form and runs the message loop until it closes; the
// loop also runs the kit's dialogs that have no loop of their own.
int RunResidentWindow(HINSTANCE instance, frmShutDown& form, Win32WindowKit& kit);

}  // namespace nf
