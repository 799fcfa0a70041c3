// The system's own text for an error code, as the program shows it in its messages.
#pragma once

#include <string>

#include "platform/process_api.h"

namespace nf {

// FormatMessageA's text for the code in the user's language, without its closing line break;
// "Error " and the number when the system has no text for it.
std::string SystemErrorText(ProcessApi& process, long code);

}  // namespace nf
