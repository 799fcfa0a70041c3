// The options window's small rules that need no window: what the time-limit box accepts.
#pragma once

#include <string>
#include <string_view>

namespace nf {

// A character typed into the command's time limit: only digits and Backspace are kept.
bool KeepTimeOutKey(int keyAscii);
// Text pasted there keeps its digits only, so the box never holds anything but a number.
std::string TimeOutPaste(std::string_view text);
// The stored limit for the box's text: -1 (no limit) for a blank box or "0".
int TimeOutFromText(std::string_view text);

}  // namespace nf
