// The command run before an action: handed to the shell, or started and waited for.
#pragma once

#include <cstdint>
#include <string>

#include "platform/process_api.h"
#include "platform/shell_api.h"

namespace nf {

// Through the shell, so a document or an address opens in its program. Returns at once.
void RunCommandNoWait(ShellApi& shell, const std::string& file, const std::string& parameters);
// Starts the command line as typed and waits for it: timeoutSeconds above 0 bounds the wait,
// anything else waits without limit. A command that outlives the limit keeps running.
void RunCommandAndWait(ProcessApi& process, const std::string& commandLine,
                       std::int32_t timeoutSeconds);

}  // namespace nf
