// Colour arithmetic of the custom-drawn controls: the bevel shades are shifts of one face colour.
#pragma once

#include "ui/canvas.h"

namespace nf {

// Adds delta to every channel, clamping only in the direction of the shift. Blue-relative shifts
// scale blue by its own value (blue + blue * delta / 192), which keeps greys grey but turns a
// bluish face bluer as it darkens. A soft bevel halves the shift first (toward zero).
Color ShiftColor(Color color, int delta, bool blueRelative = false, bool softBevel = false);

// Moves every channel toward white: level + x * (255 - level) / 255.
Color LightenColor(Color color, int level);

// Rounds to the nearest integer, halves to even, as the drawing formulas expect.
int RoundHalfEven(double value);

// Rounds to the nearest integer, halves away from zero, as lround does (for values a long holds).
long RoundHalfAway(double value);

}  // namespace nf
