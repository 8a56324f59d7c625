#include "lessons/cartesian_lesson.h"

#include <array>

#include "shell/exits.h"
#include "shell/navigation.h"
#include "shell/step_table.h"

namespace lessons {

using enum shell::TestOrder;
using enum shell::AltAction;
using shell::kFlush;
using shell::kNoFlush;
using shell::Step;

namespace {

// Only the first page and the first page of tick marks test Ctrl first;
// everywhere else both keys held back up one page.
const std::array<Step, 21> kCartesianLesson = {{
    /*  1 */ {&screen::S17, CtrlFirst, Menu, kFlush},   // "CARTESIAN COORDINATE SYSTEM"
    /*  2 */ {&screen::S21, AltFirst, Back, kNoFlush},  // "THE HORIZONTAL AXIS"
    /*  3 */ {&screen::S22, AltFirst, Back, kFlush},
    /*  4 */ {&screen::S23, CtrlFirst, Back, kNoFlush},
    /*  5 */ {&screen::S24, AltFirst, Back, kFlush},
    /*  6 */ {&screen::S25, AltFirst, Back, kNoFlush},
    /*  7 */ {&screen::S26, AltFirst, Back, kNoFlush},
    /*  8 */ {&screen::S27, AltFirst, Back, kNoFlush},
    /*  9 */ {&screen::S28, AltFirst, Back, kFlush},
    /* 10 */ {&screen::S29, AltFirst, Back, kNoFlush},
    /* 11 */ {&screen::S30, AltFirst, Back, kNoFlush},
    /* 12 */ {&screen::S31, AltFirst, Back, kNoFlush},  // "THE VERTICAL AXIS"
    /* 13 */ {&screen::S32, AltFirst, Back, kFlush},
    /* 14 */ {&screen::S33, AltFirst, Back, kNoFlush},
    /* 15 */ {&screen::S34, AltFirst, Back, kNoFlush},  // "THE COORDINATE SYSTEM"
    /* 16 */ {&screen::S35, AltFirst, Back, kNoFlush},
    /* 17 */ {&screen::S36, AltFirst, Back, kFlush},
    /* 18 */ {&screen::S37, AltFirst, Back, kNoFlush},
    /* 19 */ {&screen::S38, AltFirst, Back, kNoFlush},
    /* 20 */ {&screen::S39, AltFirst, Back, kNoFlush},
    /* 21 */ {&screen::S40, AltFirst, Back, kFlush},    // "THE CARTESIAN COORDINATE SYSTEM"
}};

}  // namespace

void run_cartesian_lesson() {
  shell::run_steps(kCartesianLesson);
  shell::return_to_main_menu();
}

}  // namespace lessons
