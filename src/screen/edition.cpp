#include "screen/edition.h"

#include "bios/machine_access.h"
#include "screen/screen_images.h"

namespace screen {
namespace {

Edition g_edition = Edition::English;

}  // namespace

std::string_view edition_code(Edition edition) {
  switch (edition) {
    case Edition::Spanish: return "es";
    case Edition::French: return "fr";
    case Edition::German: return "de";
    case Edition::English: break;
  }
  return "en";
}

std::optional<Edition> edition_from_code(std::string_view code) {
  for (Edition e : kEditions)
    if (edition_code(e) == code) return e;
  return std::nullopt;
}

machine::CodePage edition_code_page(Edition edition) {
  return edition == Edition::English ? machine::CodePage::Cp437 : machine::CodePage::Cp850;
}

bool edition_built(Edition edition) { return edition == Edition::English || !all_pages(edition).empty(); }

Edition current_edition() { return g_edition; }

void set_edition(Edition edition) {
  g_edition = edition;
  bios::pc().load_code_page(edition_code_page(edition));
}

}  // namespace screen
