/*
 * Ties each main-menu letter to the function that runs its lesson, and lends the table out as a
 * read-only span.
 */
#include "lessons/course_lessons.h"

#include "lessons/algebra_review.h"
#include "lessons/cartesian_lesson.h"
#include "lessons/circle_lesson.h"
#include "lessons/geometry_review.h"
#include "lessons/pythagorean_lesson.h"
#include "lessons/right_triangles_lesson.h"
#include "lessons/six_functions_lesson.h"

namespace lessons {
namespace {

constexpr shell::MenuLesson kCourseLessons[] = {
    {'A', run_algebra_review},       {'B', run_geometry_review},         {'C', run_cartesian_lesson},
    {'D', run_six_functions_lesson}, {'E', run_pythagorean_lesson},      {'F', run_right_triangles_lesson},
    {'G', run_circle_rotation_lesson},
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run.
std::span<const shell::MenuLesson> course_lessons() { return kCourseLessons; }

}  // namespace lessons
