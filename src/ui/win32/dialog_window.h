#pragma once

#include "ui/dialog.h"

namespace nf {

// Shows a dialog modally as a skinned borderless window, centred, not in the task bar, and
// returns when it has closed.
void RunModalDialog(Dialog& dialog);

}  // namespace nf
