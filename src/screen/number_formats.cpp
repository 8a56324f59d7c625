// Both formats round the exact binary value of the number in decimal, and
// a value lying exactly half-way rounds away from zero (0.125 to two
// decimals is 0.13, -0.125 is -0.13). Because the whole decimal expansion
// is at hand, "half-way or more" is simply "the first dropped digit is 5 or
// more". A value such as 2.675, stored a little below the half, rounds down.
#include "screen/number_formats.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "screen/edition.h"

namespace screen {
namespace {

// The exact decimal expansion of a finite a >= 0: its integer digits and
// all of its fractional digits (a double has at most 1074 of them).
void exact_decimal(double a, std::string& int_digits, std::string& frac_digits) {
  int ex = 0;
  std::frexp(a, &ex);
  // The lowest bit of the significand is worth 2^(ex - 53), which takes
  // 53 - ex decimals to write out.
  const int decimals = std::clamp(53 - ex, 0, 1074);
  // At most 309 integer digits, the point and 1074 decimals.
  char buf[1400];
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  const std::string_view text(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  const std::size_t point = text.find('.');
  int_digits = text.substr(0, point);
  frac_digits = point == std::string_view::npos ? std::string() : std::string(text.substr(point + 1));
}

// Adds one to a string of decimal digits; true when it carried out of the
// first digit (and the string is then all zeros).
bool increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// A finite a >= 0 rounded to `decimals` places, as its integer digits and
// exactly `decimals` fractional digits.
void round_to_decimals(double a, std::size_t decimals, std::string& int_digits, std::string& frac_digits) {
  int ex = 0;
  const double significand = std::frexp(a, &ex);
  const int shift = 53 - ex;  // a is m / 2^shift for a 53-bit integer m
  if (shift > 0 && shift <= 60) {
    // The usual sizes (about 0.004 to 4.5E+15): the fraction's bits, and
    // ten times them, fit in 64 bits, so its digits come out exactly one at
    // a time and what is left over decides the rounding.
    const auto m = static_cast<std::uint64_t>(std::ldexp(significand, 53));
    const std::uint64_t mask = (std::uint64_t{1} << shift) - 1;
    std::uint64_t rest = m & mask;
    frac_digits.clear();
    for (std::size_t k = 0; k < decimals; ++k) {
      rest *= 10;
      frac_digits += static_cast<char>('0' + (rest >> shift));
      rest &= mask;
    }
    int_digits = std::to_string(m >> shift);
    const bool up = rest >= (std::uint64_t{1} << (shift - 1));
    if (up && increment(frac_digits) && increment(int_digits)) int_digits.insert(0, "1");
    return;
  }
  exact_decimal(a, int_digits, frac_digits);
  if (frac_digits.size() > decimals) {
    const bool up = frac_digits[decimals] >= '5';
    frac_digits.resize(decimals);
    if (up && increment(frac_digits) && increment(int_digits)) int_digits.insert(0, "1");
  }
  frac_digits.resize(decimals, '0');
}

// The digits of a finite a > 0 rounded to at most `count` significant
// digits, without trailing zeros, and the power of ten of the first.
std::string significant_digits(double a, std::size_t count, int& exponent) {
  std::string int_digits, frac_digits;
  exact_decimal(a, int_digits, frac_digits);
  std::string digits = int_digits + frac_digits;
  exponent = static_cast<int>(int_digits.size()) - 1;
  const std::size_t first = digits.find_first_not_of('0');
  exponent -= static_cast<int>(first);
  digits.erase(0, first);
  if (digits.size() > count) {
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (up && increment(digits)) {
      digits[0] = '1';
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// d.ddd, E, the exponent's sign and at least two digits: 1.234568E-08.
std::string exponent_form(const std::string& digits, int exponent) {
  std::string body = digits.substr(0, 1);
  if (digits.size() > 1) body += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return body + e;
}

std::string special(double value) { return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF"; }

std::string format_default_point(double value) {
  if (!std::isfinite(value)) {
    const std::string s = special(value);
    return (s[0] == '-' ? "" : " ") + s + " ";
  }
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0 ";
  int exponent = 0;
  const std::string digits = significant_digits(std::fabs(value), 7, exponent);

  std::string body;
  if (exponent >= 7 || exponent < -7) {
    // Too large for 7 digits, or its first digit lies beyond the seventh
    // decimal.
    body = exponent_form(digits, exponent);
  } else if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      body = digits + std::string(whole - digits.size(), '0');
    } else {
      body = digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    body = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return sign + body + " ";
}

std::string format_picture_point(double value, std::string_view picture) {
  // The "#" positions before the point and after it.
  const std::size_t point = std::min(picture.find('.'), picture.size());
  const bool has_point = point < picture.size();
  const auto before = static_cast<std::size_t>(std::count(picture.begin(), picture.begin() + point, '#'));
  const auto decimals = static_cast<std::size_t>(std::count(picture.begin() + point, picture.end(), '#'));

  if (!std::isfinite(value)) return "%" + special(value);

  std::string int_digits, frac_digits;
  round_to_decimals(std::fabs(value), decimals, int_digits, frac_digits);
  int_digits.erase(0, int_digits.find_first_not_of('0'));  // a zero integer part leaves nothing

  // A negative value keeps its sign even when it rounds to zero, so a
  // student sees which side of the axis a tiny entry lies on.
  const bool negative = value < 0;
  const std::string sign = negative ? "-" : "";
  const std::string tail = has_point ? "." + frac_digits : "";
  const std::size_t needed = int_digits.size() + sign.size();
  if (needed > before) return "%" + sign + int_digits + tail;
  // The zero before the point only where a position is left for it.
  if (int_digits.empty() && needed < before) int_digits = "0";
  const std::string head = sign + int_digits;
  return std::string(before - head.size(), ' ') + head + tail;
}

std::string format_picture_within_point(double value, std::string_view picture, std::size_t room) {
  std::string text = format_picture_point(value, picture);
  if (text.size() <= room || !std::isfinite(value) || value == 0) return text;
  const std::string sign = value < 0 ? "-" : "";
  const std::size_t width = picture.size();
  for (std::size_t count = 7; count >= 1; --count) {
    int exponent = 0;
    const std::string digits = significant_digits(std::fabs(value), count, exponent);
    text = sign + exponent_form(digits, exponent);
    if (text.size() <= room || count == 1) break;
  }
  // Right-aligned in the picture's width (or the room, when narrower), as its
  // digits would be.
  const std::size_t field = std::min(width, room);
  return text.size() < field ? std::string(field - text.size(), ' ') + text : text;
}

// A translated edition writes the decimal point as a comma, in the same
// width.
std::string with_editions_point(std::string text) {
  if (decimal_comma()) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

}  // namespace

bool decimal_comma() { return current_edition() != Edition::English; }

std::string format_default(double value) { return with_editions_point(format_default_point(value)); }

std::string format_picture(double value, std::string_view picture) {
  return with_editions_point(format_picture_point(value, picture));
}

std::string format_picture_within(double value, std::string_view picture, std::size_t room) {
  return with_editions_point(format_picture_within_point(value, picture, room));
}

}  // namespace screen
