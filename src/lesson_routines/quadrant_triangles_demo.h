// The second part of the circle lesson: the four triangles left by the ray
// rotation labelled page by page, the signs of their sides, and the
// reference angle of each quadrant with its arrow, arc and annotation.
#pragma once

namespace lesson_routines {

// Runs its twelve pages over the four-triangle figure and returns with the
// annotated figure on the screen and the lower band empty. Reads neither
// Ctrl nor Alt.
void quadrant_triangles_demo();

}  // namespace lesson_routines
