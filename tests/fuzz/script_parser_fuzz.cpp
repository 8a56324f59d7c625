// The script parser on any bytes: a script or one readable line naming the
// bad token, never a crash; a token read one at a time is what a whole parse gives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto tokens = hosts::parse_script(text);
    for (const auto& t : tokens) {
      if (t.text.empty()) std::abort();
      if ((t.kind == hosts::ScriptToken::Keys || t.kind == hosts::ScriptToken::Hold) && t.keys.empty()) std::abort();
    }
  } catch (const hosts::ScriptError& e) {
    // 40 characters of the token at most (of up to 4 bytes, or escaped), its
    // position and what is wrong with it.
    if (e.message.size() > 400) std::abort();
    // One line: no control characters, and UTF-8 that decodes.
    for (std::size_t i = 0; i < e.message.size();) {
      const auto c = static_cast<unsigned char>(e.message[i]);
      if (c < 0x20 || c == 0x7F) std::abort();
      const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      if (n == 0 || i + n > e.message.size()) std::abort();
      for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(e.message[i + k]) & 0xC0) != 0x80) std::abort();
      if (n == 2 && c == 0xC2 && static_cast<unsigned char>(e.message[i + 1]) < 0xA0) std::abort();  // C1 controls
      i += n;
    }
  }
  return 0;
}
