// Keeps X protocol errors from ending the course.
#pragma once

namespace hosts {

// A request about a window that has just gone away (as when the keyboard
// focus moves off the course while SDL answers it) must not end the course,
// which Xlib's own error handler would do: such errors are passed over.
void pass_over_x_errors();

}  // namespace hosts
