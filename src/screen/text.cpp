#include "screen/text.h"

#include <map>

#include "machine/cp437.h"

namespace screen {

std::string cp437(std::string_view utf8) {
  static const std::map<char32_t, char> to_code = [] {
    std::map<char32_t, char> m;
    for (int code = 255; code >= 0; --code) m[machine::kCp437[code]] = static_cast<char>(code);
    m[U' '] = ' ';
    return m;
  }();
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    char32_t u = b;
    int len = 1;
    if (b >= 0xF0) { u = b & 0x07; len = 4; }
    else if (b >= 0xE0) { u = b & 0x0F; len = 3; }
    else if (b >= 0xC0) { u = b & 0x1F; len = 2; }
    for (int k = 1; k < len && i + k < utf8.size(); ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += len;
    if (u < 0x80 && u >= 0x20) {
      out += static_cast<char>(u);
    } else {
      auto it = to_code.find(u);
      out += it != to_code.end() ? it->second : '?';
    }
  }
  return out;
}

}  // namespace screen
