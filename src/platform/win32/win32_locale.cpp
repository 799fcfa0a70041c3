/*
 * Locale text and date formatting in the user's default locale.
 */
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

int Win32Platform::GetLocaleInfo(std::uint32_t item, char* buffer, int size) {
    return ::GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, size);
}

int Win32Platform::GetDateFormat(const LocalTime& date, const char* pattern, char* buffer,
                                 int size) {
    SYSTEMTIME day{};
    day.wYear = WORD(date.year);
    day.wMonth = WORD(date.month);
    day.wDay = WORD(date.day);
    // With no pattern the short date format is used; with a pattern, the flags must be 0. Only
    // year, month and day are filled in.
    return ::GetDateFormatA(LOCALE_USER_DEFAULT, pattern ? 0 : DATE_SHORTDATE, &day, pattern,
                            buffer, size);
}

}  // namespace nf
