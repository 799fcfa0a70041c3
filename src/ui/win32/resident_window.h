#pragma once

#include "platform/win32/windows_lean.h"

#include "mainwindow/frm_shutdown.h"

namespace nf {

// Creates the hidden main window for the form and runs the message loop until it closes.
int RunResidentWindow(HINSTANCE instance, frmShutDown& form);

}  // namespace nf
