// How the lessons write numbers: the default format of a value written on
// its own, and the "#" picture formats with a fixed width and decimals. A
// translated edition writes a decimal comma where English has the point.
#pragma once

#include <string>
#include <string_view>

namespace screen {

// Whether the edition shown writes and reads a decimal comma (the
// translated ones) instead of the point (English).
bool decimal_comma();

// A sign position (blank or "-"), at most 7 significant digits without a
// leading zero before the point or trailing zeros, exponent form where
// needed, and one trailing blank: 30 gives " 30 ", 0.5 gives " .5 ". The
// digits are those of the value itself, single or double precision.
std::string format_default(double value);

// A picture such as "###.###": digits right-aligned before the point, the
// sign taking a digit position, the decimals always written; "%" and the
// whole number when it does not fit.
std::string format_picture(double value, std::string_view picture);

// The picture format where its text takes at most `room` characters (the
// picture's own width, or the "%" form where the page leaves room for it);
// past that, the sign and the exponent form of the default format with as
// many significant digits (up to 7, at least 1) as fit: 5.729578E+49.
std::string format_picture_within(double value, std::string_view picture, std::size_t room);

}  // namespace screen
