// The web host: the course in a browser page, built with Emscripten. The
// page's script (page.js) owns the canvas, WebAudio and the input events;
// this side turns them into the emulated PC's keys and hands the page the
// changed rows of the picture, the sound and the screen's text.
#pragma once

namespace hosts {

// Waits for the page's start gesture, runs the course, and tells the page
// how the run ended; returns the exit code.
int run_web();

}  // namespace hosts
