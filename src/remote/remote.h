// mRemote: asks a computer on the network, or the local one, to shut down or restart after a
// warning time, cancels such a request, and turns a system error code into its text. Keeps no
// state; nothing is shown here, the callers decide what to do with an error text.
#pragma once

#include <cstdint>
#include <string>

#include "app/context.h"

namespace nf {

// Makes the request; an empty computer name is the local computer. On failure the error text
// names it; on success it is left as the caller passed it, so callers pass an empty text and
// take a non-empty one afterwards as failure.
void RemoteShutdown(Context& ctx, std::string& errorText, std::uint32_t timeoutSeconds,
                    const std::string& message, const std::string& computer, bool force,
                    bool restart);

// Enables the shut-down privilege in the process token; false, with the error text, when it
// cannot.
bool EnablePrivilegeForRemote(Context& ctx, std::string& errorText);

// The system's text for the code in the user's language, or "Error Description not available".
std::string ApiErrorText(ProcessApi& process, std::uint32_t code);

// Cancels a pending request on that computer; a failure is silent.
void RemoteAbort(Context& ctx, const std::string& computer);

}  // namespace nf
