#include "screen/edition.h"

#include <cstddef>

#include "bios/machine_access.h"
#include "screen/screen_images.h"
#include "words/built-editions.h"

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

// The compilers refuse an edition with a page, a source or an entry missing,
// so an edition the build holds any of is whole.
bool edition_built(Edition edition) {
  if (edition == Edition::English) return true;
  return !all_pages(edition).empty() && words::kTranslationBuilt[static_cast<std::size_t>(edition) - 1];
}

Edition current_edition() { return g_edition; }

void set_edition(Edition edition) {
  g_edition = edition;
  bios::pc().load_code_page(edition_code_page(edition));
}

}  // namespace screen
