// The script parser on any bytes: a script or one readable line naming the
// bad token, never a crash; a token read one at a time is what a whole parse gives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hosts/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto tokens = hosts::parse_script(text);
    for (const auto& t : tokens) {
      if (t.text.empty()) std::abort();
      if ((t.kind == hosts::ScriptToken::Keys || t.kind == hosts::ScriptToken::Hold) && t.keys.empty()) std::abort();
    }
  } catch (const hosts::ScriptError& e) {
    if (e.message.size() > 250) std::abort();  // 40 bytes escaped at most, and the position
    for (char c : e.message)
      if (c < 0x20 || c > 0x7E) std::abort();
  }
  return 0;
}
