#include "lessons/algebra_review.h"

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

// Step, page, test order, Alt action, flush when left forward.
const std::array<Step, 25> kAlgebraReview = {{
    /*  1 */ {&screen::S41, CtrlFirst, Menu, kFlush},    // "PRE-TRIG REVIEW"
    /*  2 */ {&screen::S42, CtrlFirst, Back, kNoFlush},  // "Real Numbers"
    /*  3 */ {&screen::S43, CtrlFirst, Back, kNoFlush},  // "Imaginary Numbers"
    /*  4 */ {&screen::S44, CtrlFirst, Back, kFlush},    // "The Commutative Law" (addition)
    /*  5 */ {&screen::S45, CtrlFirst, Back, kFlush},    // "The Commutative Law" (multiplication)
    /*  6 */ {&screen::S46, CtrlFirst, Back, kFlush},    // "The Associative Law For Addition or Subtraction"
    /*  7 */ {&screen::S47, CtrlFirst, Back, kNoFlush},  // "The Associative Law"
    /*  8 */ {&screen::S48, CtrlFirst, Back, kFlush},    // "The Multiplicative Inverse"
    /*  9 */ {&screen::S49, CtrlFirst, Back, kNoFlush},  // "Multiplying With Like Signs"
    /* 10 */ {&screen::S50, CtrlFirst, Back, kFlush},    // "Multiplying With Unlike Signs"
    /* 11 */ {&screen::S51, CtrlFirst, Back, kFlush},    // "The Distributive Law"
    /* 12 */ {&screen::S52, CtrlFirst, Back, kNoFlush},  // "Fundamental Algebraic Operations" (fractions)
    /* 13 */ {&screen::S53, CtrlFirst, Back, kNoFlush},  // "Operations With Fractions"
    /* 14 */ {&screen::S54, CtrlFirst, Back, kFlush},    // "Operations With Fractions"
    /* 15 */ {&screen::S55, CtrlFirst, Back, kNoFlush},  // "Operations With Fractions"
    /* 16 */ {&screen::S56, CtrlFirst, Back, kNoFlush},  // "Fundamental Algebraic Operations" (exponents)
    /* 17 */ {&screen::S57, CtrlFirst, Back, kNoFlush},  // "Operations With Exponents"
    /* 18 */ {&screen::S58, CtrlFirst, Back, kNoFlush},
    /* 19 */ {&screen::S59, CtrlFirst, Back, kNoFlush},
    /* 20 */ {&screen::S60, CtrlFirst, Back, kFlush},
    /* 21 */ {&screen::S61, CtrlFirst, Back, kNoFlush},
    /* 22 */ {&screen::S62, CtrlFirst, Back, kNoFlush},
    /* 23 */ {&screen::S63, CtrlFirst, Back, kFlush},
    /* 24 */ {&screen::S64, CtrlFirst, Back, kFlush},
    /* 25 */ {&screen::S65, CtrlFirst, Back, kFlush},    // "Review Completion"
}};

}  // namespace

void run_algebra_review() {
  shell::run_steps(kAlgebraReview);
  shell::return_to_main_menu();
}

}  // namespace lessons
