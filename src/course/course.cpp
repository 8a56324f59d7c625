#include "course/course.h"

#include "bios/machine_access.h"
#include "lessons/course_lessons.h"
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

}  // namespace

machine::RunEnded run(machine::Machine& pc, const std::vector<std::string>& program_args) {
  Attached attached(pc);
  try {
    shell::run_program(program_args, lessons::course_lessons());
  } catch (const machine::RunEnded& end) {
    return end;
  }
}

std::vector<TextPage> text_pages() {
  std::vector<TextPage> pages;
  for (const auto& p : screen::all_pages()) pages.push_back({p.id, p.title});
  return pages;
}

bool show_text_page(machine::Machine& pc, std::string_view id) {
  for (const auto& p : screen::all_pages()) {
    if (p.id != id) continue;
    Attached attached(pc);
    pc.set_mode(machine::VideoMode::Text80x25);
    pc.set_cursor_visible(false);
    screen::show_screen(*p.image, 0);
    return true;
  }
  return false;
}

}  // namespace course
