// Lesson A: the review of the algebra a trigonometry student needs, 25 text
// pages read in order.
#pragma once

namespace lessons {

[[noreturn]] void run_algebra_review();

}  // namespace lessons
