// The options window's size, its tab strip's place and where every control of its pages sits.
#pragma once

#include <vector>

#include "mainwindow/option_pages.h"
#include "ui/layout.h"

namespace nf {

constexpr int kOptionsWidth = 433;
constexpr int kOptionsHeight = 285;
constexpr Rect kTabStripRect{4, 27, 429, 248};  // picTab
constexpr Rect kPageRect{8, 52, 425, 244};      // the page containers, inside the strip's panel

// In tab order.
std::vector<LayoutItem> OptionsLayout(OptionPages& pages);

}  // namespace nf
