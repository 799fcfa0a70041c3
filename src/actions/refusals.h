// Refusals of actions the system cannot carry out, shared by the command line and the executor.
#pragma once

#include "app/context.h"

namespace nf {

// For hibernate and standby (plain or forced): asks the power service again and, when the
// system cannot do it, shows the refusal and returns true. Other actions are never refused here.
bool RefusePowerAction(Context& ctx, int index);

}  // namespace nf
