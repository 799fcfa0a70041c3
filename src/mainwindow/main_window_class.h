#pragma once

#include <string_view>

namespace nf {

// The window class of the resident main window; "/show" posts only to a window of this class.
constexpr std::string_view kMainWindowClass = "NightfallResidentWindow";

}  // namespace nf
