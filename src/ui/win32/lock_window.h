// The 9x lock's window on Windows: borderless over the whole screen in the desktop's colour,
// not in the task bar, refusing to close except through the lock's password.
#pragma once

#include <memory>

#include "security/frm_lock9x.h"

namespace nf {

std::unique_ptr<LockBackend> MakeLockWindow(frmLock9x& lock);
// A process started only to lock: its message loop, until the lock has gone.
void RunUntilUnlocked(frmLock9x& lock);

}  // namespace nf
