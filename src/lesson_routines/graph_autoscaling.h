// Fitting an entered point into the fixed axes of the right-triangles
// lesson's graph (10 units each side across, 7 up and down).
#pragma once

#include <cstdint>

namespace lesson_routines {

// Picks the power of two from 1 to 128 that brings the point inside the
// axes, divides x and y by it, writes the values the four axis ends now
// stand for, and returns the divisor.
std::int16_t autoscale_graph(double& x, double& y);

}  // namespace lesson_routines
