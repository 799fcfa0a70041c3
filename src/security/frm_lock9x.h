// The full-screen lock of the 9x family, which has no workstation lock of its own.
#pragma once

#include "app/context.h"

namespace nf {

class frmLock9x : public LockScreen {
public:
    // The lock screen's window is not built yet: showing it does nothing so far.
    void Show() override {}
};

}  // namespace nf
