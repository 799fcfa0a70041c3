/*
 * Returns the system's message for an error code, trimmed of trailing spaces and line breaks.
 */
#include "platform/error_text.h"
#include "platform/probes.h"

namespace nf {

std::string SystemErrorText(ProcessApi& process, long code) {
    char buffer[256] = {};
    std::uint32_t length =
        process.FormatMessage(kFormatMessageSystemText, static_cast<std::uint32_t>(code),
                              kLanguageUserDefault, buffer, sizeof buffer);
    // A length that fills the buffer counts as no text, so the result falls back to "Error" and
    // the number.
    std::string text(buffer, length < sizeof buffer ? length : 0);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    if (text.empty()) text = "Error " + DecimalText(code);
    return text;
}

}  // namespace nf
