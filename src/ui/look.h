// The look every window of the program shares, written once: the grey of its panels, pages,
// tabs and menus, the dialog font, and the program's icon resource.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/resource_ids.h"

namespace nf {

constexpr std::uint32_t kFaceGrey = 0xC0C0C0;  // as 0x00BBGGRR
constexpr std::string_view kDialogFontName = "Tahoma";
constexpr double kDialogFontPoints = 8.25;
constexpr int kProgramIconId = NF_PROGRAM_ICON;

}  // namespace nf
