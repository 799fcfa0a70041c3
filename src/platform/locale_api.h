// The user's date and time conventions as Control Panel sets them: the short date form, the time
// separator, and a date written in a form. Portable code reads and writes the schedule's dates
// through schedule/date_texts.h.
#pragma once

#include <cstdint>

#include "platform/clock_api.h"

namespace nf {

// GetLocaleInfoA's items of the user's conventions (LOCALE_SSHORTDATE, LOCALE_STIME).
constexpr std::uint32_t kLocaleShortDate = 0x1F;
constexpr std::uint32_t kLocaleTimeSeparator = 0x1E;

class LocaleApi {
public:
    // GetLocaleInfoA for the user's default locale: the item's text with its NUL; returns the
    // characters written, NUL included, 0 on failure (unknown item, buffer too small).
    virtual int GetLocaleInfo(std::uint32_t item, char* buffer, int size) = 0;
    // GetDateFormatA for the user's default locale: the date written in the pattern, or in the
    // user's short date form when there is none; returns the characters written, NUL
    // included, 0 on failure (a date that does not exist, buffer too small). Only the year,
    // month and day of the date count.
    virtual int GetDateFormat(const LocalTime& date, const char* pattern, char* buffer,
                              int size) = 0;

protected:
    ~LocaleApi() = default;  // the program holds a capability, it never owns one
};

}  // namespace nf
