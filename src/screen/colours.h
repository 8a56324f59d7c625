// The 16 colours of the PC by their numbers, for the figures and texts of
// the graphics page.
#pragma once

namespace screen::colours {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kGreen = 2;
constexpr int kCyan = 3;
constexpr int kRed = 4;
constexpr int kMagenta = 5;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kDarkGrey = 8;
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

// The panel of the graphics page. Nothing drawn is remembered: a figure or
// a text is erased by drawing it again, or a box over it, in this colour.
constexpr int kPanel = kMagenta;

}  // namespace screen::colours
