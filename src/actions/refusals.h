// Refusals of actions the system cannot carry out, shared by the command line and the executor.
#pragma once

#include <string>

#include "app/context.h"

namespace nf {

// Lock WorkStation on the 9x family needs the program's own lock password: true when the
// given digest of it is empty (each caller shows its own message).
bool LockNeedsPassword(const ProcessState& state, int index, const std::string& lockDigest);

// For hibernate and standby (plain or forced): asks the power service again and, when the
// system cannot do it, shows the refusal and returns true. Other actions are never refused here.
bool RefusePowerAction(Context& ctx, int index);

}  // namespace nf
