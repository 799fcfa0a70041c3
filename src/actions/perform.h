// The action lists, the power capabilities and the one primitive through which any action
// takes effect.
#pragma once

#include <cstdint>

#include "app/context.h"
#include "ui/list_model.h"

namespace nf {

void RefreshPowerCaps(Context& ctx);
void FillActionList(Context& ctx, ListModel& list);
void SelectByItemData(ListModel& list, std::int32_t value);

// The token is closed again through the process calls.
void EnableShutdownPrivilege(SessionApi& session, ProcessApi& process);
// Asks nothing and reports nothing; an index outside 0..12 does nothing after the privilege step.
void PerformAction(Context& ctx, int index);

}  // namespace nf
