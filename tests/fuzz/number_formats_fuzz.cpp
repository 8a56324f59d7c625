// The number formats on any value and picture: the text reads back as the
// value within the format's rounding, and a picture keeps its width.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/number_formats.h"

namespace {

// The number in a formatted text (blanks and a "%" dropped); false when
// there are no digits.
bool read_back(std::string text, double& value) {
  if (!text.empty() && text[0] == '%') text.erase(0, 1);
  if (text.find_first_of("0123456789") == std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  while (*end == ' ') ++end;
  if (*end != '\0') std::abort();  // something a student could not read as a number
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  double v;
  std::memcpy(&v, data, sizeof v);
  if (!std::isfinite(v)) return 0;
  // Two bytes make the picture: digits before the point, and after it.
  const std::size_t before = data[8] % 12 + 1, decimals = data[9] % 12;
  const bool point = data[9] & 0x80;
  std::string picture(before, '#');
  if (point) picture += "." + std::string(decimals, '#');

  const std::string text = screen::format_picture(v, picture);
  double got;
  if (text[0] != '%' && text.size() != picture.size()) std::abort();
  const double step = std::pow(10.0, -static_cast<double>(point ? decimals : 0));
  if (read_back(text, got) && std::fabs(got - v) > step / 2 + std::fabs(v) * 1e-15) std::abort();

  const float f = static_cast<float>(v);
  if (!std::isfinite(f)) return 0;
  const std::string plain = screen::format_default(f);
  // A sign position, the number, one blank after it.
  if (plain.size() < 3 || (plain[0] != ' ' && plain[0] != '-') || plain.back() != ' ') std::abort();
  if (!read_back(plain, got) || std::fabs(got - f) > std::fabs(static_cast<double>(f)) * 5e-7) std::abort();
  return 0;
}
