#include "course/course.h"

#include "bios/machine_access.h"
#include "lessons/course_lessons.h"
#include "screen/edition.h"
#include "screen/screen_images.h"
#include "screen/show_screen.h"
#include "shell/program.h"

namespace course {
namespace {

// The machine the course runs on, for as long as this lives.
struct Attached {
  explicit Attached(machine::Machine& pc) { bios::attach_machine(&pc); }
  ~Attached() { bios::attach_machine(nullptr); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;
};

// The edition a code names, English for one this build does not hold.
screen::Edition edition_of(std::string_view code) {
  const auto e = screen::edition_from_code(code);
  return e && screen::edition_built(*e) ? *e : screen::Edition::English;
}

// The edition shown while this lives; the course is English again after
// it, as a later run in the same process expects, while the machine keeps
// the code page its screen was drawn in, for the host to read it back.
struct Shown {
  explicit Shown(screen::Edition e) { screen::set_edition(e); }
  ~Shown() {
    machine::Machine& pc = bios::pc();
    const machine::CodePage drawn_in = pc.code_page();
    screen::set_edition(screen::Edition::English);
    pc.load_code_page(drawn_in);
  }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;
};

}  // namespace

bool edition_built(std::string_view code) {
  const auto e = screen::edition_from_code(code);
  return e && screen::edition_built(*e);
}

machine::RunEnded run(machine::Machine& pc, const std::vector<std::string>& program_args, std::string_view edition) {
  Attached attached(pc);
  Shown shown(edition_of(edition));
  try {
    shell::run_program(program_args, lessons::course_lessons());
  } catch (const machine::RunEnded& end) {
    return end;
  }
}

std::vector<TextPage> text_pages(std::string_view edition) {
  std::vector<TextPage> pages;
  const screen::Edition e = edition_of(edition);
  for (const auto& p : e == screen::Edition::English ? screen::all_pages() : screen::all_pages(e))
    pages.push_back({p.id, p.title});
  return pages;
}

bool show_text_page(machine::Machine& pc, std::string_view id, std::string_view edition) {
  for (const auto& p : screen::all_pages()) {
    if (p.id != id) continue;
    Attached attached(pc);
    Shown shown(edition_of(edition));
    pc.set_mode(machine::VideoMode::Text80x25);
    pc.set_cursor_visible(false);
    screen::show_screen(*p.image, 0);
    return true;
  }
  return false;
}

}  // namespace course
