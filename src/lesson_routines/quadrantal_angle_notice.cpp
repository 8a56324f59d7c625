/*
 * Paints a magenta box over the practice's page and builds the notice on it from top layer to
 * last: explanation, framed table, answer. The fill has to come first, as it would cover the
 * texts.
 */
#include "lesson_routines/quadrantal_angle_notice.h"

#include <initializer_list>

#include "screen/colours.h"
#include "screen/graphics_page.h"
#include "screen/words.h"
#include "shell/navigation.h"
#include "words/quadrantal_angle_notice.h"

namespace lesson_routines {

void quadrantal_angle_notice() {
  namespace text = words::quadrantal_angle_notice;
  using namespace screen::colours;
  screen::fill_box(50, 30, 600, 320, kMagenta);
  screen::show(text::explanation);
  screen::draw_box(124, 155, 510, 250, kWhite);
  // The texts are drawn after the frame, heading first.
  for (const screen::Words* line :
       {&text::table_heading, &text::angle_0, &text::angle_90, &text::angle_180, &text::angle_270, &text::angle_360})
    screen::show(*line);
  screen::show(text::answer);
  shell::wait_for_key_press();
}

}  // namespace lesson_routines
