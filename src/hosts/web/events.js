// The input events on their way to the program: one number each, in the bit
// layout the wasm module hands over at start, queued until it takes them.
import { stats } from './page_state.js';

let eventLayout = null;

// The program's layout: event fields, kinds, and the PC key of each
// KeyboardEvent.code.
export function takeEventLayout(layout) { eventLayout = layout; }
export const pcKeyOf = (code) => (eventLayout ? eventLayout.keys[code] : undefined);
export const startBit = (name) => eventLayout.start[name];
export const nothingTyped = () => eventLayout.nothingTyped;

function field(name, value) {
  const [shift, width] = eventLayout.event[name];
  if (value < 0 || value >= 2 ** width) throw new RangeError(`${name} ${value} does not fit in ${width} bits`);
  return value * 2 ** shift;  // an event has more than 32 bits
}
export const keyEvent = (key, down, codePoint = 0, numLock = false) =>
  field('kind', eventLayout.kinds.key) + field('key', key) + field('down', down ? 1 : 0) +
  field('numLock', numLock ? 1 : 0) + field('typed', codePoint);
// A key pressed and let go with a modifier held around it (the buttons).
export const chordEvent = (modifier, key) =>
  field('kind', eventLayout.kinds.chord) + field('modifier', modifier) + field('key', key);
export const releaseAllEvent = () => field('kind', eventLayout.kinds.releaseAll);

const queued = [];
let wakeProgram = null;      // resolves the program's wait
let waitsForever = false;    // the program waits for input with no deadline

export function pushEvents(...events) {
  queued.push(...events);
  if (wakeProgram) { stats.eventWakeups++; const w = wakeProgram; wakeProgram = null; w(); }
}

// Resolves at the next event, or after `ms` (never when negative).
export function waitForEvent(ms) {
  return new Promise((resolve) => {
    if (queued.length) { resolve(); return; }
    let timer = null;
    waitsForever = ms < 0;
    wakeProgram = () => { waitsForever = false; if (timer !== null) clearTimeout(timer); resolve(); };
    if (ms >= 0) timer = setTimeout(() => { wakeProgram = null; stats.timerWakeups++; resolve(); }, ms);
  });
}

export const eventQueue = {
  // Whether everything typed has been taken and the program waits for more
  // with no deadline: where a test may look at the screen.
  settled: () => queued.length === 0 && waitsForever,
  peek: () => (queued.length ? queued[0] : 0),
  take: () => { queued.shift(); },
  size: () => queued.length,
};
