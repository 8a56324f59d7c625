/*
 * Keeps X errors from ending the process, as Xlib's default handler would; without X11 it does
 * nothing.
 */
#include "hosts/sdl/x_errors.h"

#ifdef TRIGCOURSE_HAS_X11
#include <X11/Xlib.h>
#endif

namespace hosts {

#ifdef TRIGCOURSE_HAS_X11
namespace {
int pass_over(Display*, XErrorEvent*) { return 0; }
}  // namespace

void pass_over_x_errors() { XSetErrorHandler(pass_over); }
#else
void pass_over_x_errors() {}
#endif

}  // namespace hosts
