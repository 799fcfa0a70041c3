/*
 * Derives bevel shades from a face colour by adding one delta to its channels, lightens colours
 * toward white, and rounds doubles in the two ways the drawing code uses. The shifts clamp only in
 * the direction they move, so a zero delta leaves every channel as it was.
 */
#include "ui/colors.h"

#include <algorithm>
#include <cmath>

namespace nf {

Color ShiftColor(Color color, int delta, bool blueRelative, bool softBevel) {
    if (softBevel) delta /= 2;  // truncates toward zero: 47 -> 23, -9 -> -4
    int red = RedOf(color) + delta;
    int green = GreenOf(color) + delta;
    int blue = BlueOf(color);
    // With blueRelative, blue 192 and delta 48 give 192 + 48 = 240, while blue 64 gives 64 + 16 =
    // 80; the division truncates toward zero.
    blue += blueRelative ? blue * delta / 192 : delta;
    auto clamp = [delta](int channel) {
        if (delta > 0) return std::min(channel, 255);
        if (delta < 0) return std::max(channel, 0);
        return channel;
    };
    return Rgb(clamp(red), clamp(green), clamp(blue));
}

Color LightenColor(Color color, int level) {
    // Each channel lands between level and 255: with level 176, channel 0 gives 176 and channel
    // 255 gives 255.
    auto lighten = [level](int x) { return std::min(level + x * (255 - level) / 255, 255); };
    return Rgb(lighten(RedOf(color)), lighten(GreenOf(color)), lighten(BlueOf(color)));
}

long RoundHalfAway(double value) {
    // The part after the point is taken exactly; adding 0.5 first would round some values up.
    if (value < 0) {
        double whole = std::ceil(value);
        return long(whole - value >= 0.5 ? whole - 1.0 : whole);
    }
    double whole = std::floor(value);
    return long(value - whole >= 0.5 ? whole + 1.0 : whole);
}

int RoundHalfEven(double value) {
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return int(whole);
}

}  // namespace nf
