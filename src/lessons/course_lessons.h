// The lessons of the course, by the main-menu letter that starts each.
#pragma once

#include <span>

#include "shell/program.h"

namespace lessons {

std::span<const shell::MenuLesson> course_lessons();

}  // namespace lessons
