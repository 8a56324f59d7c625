// The first part of the circle lesson: why triangles go into a circle, the
// terminal ray swept counter-clockwise, erased and swept clockwise, and the
// circle divided into quadrants with a right triangle in each.
#pragma once

namespace lesson_routines {

// Runs the four pages on the lesson's graphics page and returns with the
// circle, the axes and the four triangles drawn and the lower band empty.
// Reads neither Ctrl nor Alt; cell text is left white.
void ray_rotation_demo();

}  // namespace lesson_routines
