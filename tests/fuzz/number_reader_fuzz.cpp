// The number reader on any text: never a crash, and on a plain decimal the
// value strtod and strtof read, in both precisions.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lesson_routines/value_entry.h"

namespace {

// Digits with at most one point and an optional sign, nothing else.
bool plain_decimal(const std::string& s) {
  std::size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') digit = true;
    else if (s[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const float f = lesson_routines::text_to_number(text);
  const double d = lesson_routines::text_to_double(text);
  if (std::isnan(f) || std::isnan(d)) std::abort();
  if (!text.empty() && plain_decimal(text)) {
    const double want_d = std::strtod(text.c_str(), nullptr);
    const float want_f = std::strtof(text.c_str(), nullptr);
    // Beyond the range the reader holds the largest value; the sign of zero is dropped.
    if (std::isfinite(want_d) && d != want_d) std::abort();
    if (std::isfinite(want_f) && f != want_f) std::abort();
    if (std::isinf(want_f) && std::fabs(f) != std::numeric_limits<float>::max()) std::abort();
  }
  return 0;
}
