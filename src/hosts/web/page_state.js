// What the page's modules share: the query's options, the page's elements,
// and the figures the tests (and anyone at the console) read.

export const params = new URLSearchParams(location.search);
export const byId = (id) => document.getElementById(id);

export const stats = {
  repaints: 0, paintedRows: 0, timerWakeups: 0, eventWakeups: 0,
  readyMs: null, startMs: null, firstFrameMs: null, textMs: null, audioBuffers: 0,
  keyboardLocked: false, state: 'loading',
};
window.trigcourseStats = stats;
window.trigcourseSounds = [];  // one line a sound, as the headless sound log writes it
window.trigcourseText = '';    // the whole screen as text, as the headless dump writes it
