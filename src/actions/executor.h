// The one path of interactive and scheduled actions: refusals, the question, the command run
// before the action, then the action itself.
#pragma once

#include <string>

#include "app/context.h"
#include "settings/resident_settings.h"

namespace nf {

// The confirmation question for an action, naming the given user for the log-off actions.
std::string ActionQuestion(int index, const std::string& userName);
// Words the question for the user logged on now and runs the action through ExecuteAction.
void RequestAction(Context& ctx, const ResidentSettings& settings, int index);
void ExecuteAction(Context& ctx, const ResidentSettings& settings, int index,
                   const std::string& question);

}  // namespace nf
