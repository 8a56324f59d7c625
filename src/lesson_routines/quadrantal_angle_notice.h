// The page the circle practice shows instead of a triangle for a
// quadrantal angle: why no triangle can be made, and the functions of the
// angles 0 to 360 degrees.
#pragma once

namespace lesson_routines {

// Draws the notice over the practice's page and returns after a key, which
// stays in the keyboard buffer.
void quadrantal_angle_notice();

}  // namespace lesson_routines
