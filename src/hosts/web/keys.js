// The physical keyboard: each key by KeyboardEvent.code (the key, whatever
// the layout) becomes the PC key the program's layout names, with the
// character the user's layout typed. A modifier reaches the program when it
// goes down, as on the PC: a lone Ctrl, Alt or Shift ends a wait at once.
import { keyEvent, nothingTyped, pcKeyOf, pushEvents, releaseAllEvent } from './events.js';
import { stats } from './page_state.js';

const MODIFIER_CODES = new Set(['ControlLeft', 'ControlRight', 'AltLeft', 'AltRight', 'ShiftLeft', 'ShiftRight']);

// What a key event's key types in the user's layout: its code point, 0 for
// a key with none of its own (Enter), or "nothing" for a dead key.
function typedBy(e) {
  const chars = [...e.key];
  if (chars.length === 1) return chars[0].codePointAt(0);
  return e.key === 'Dead' ? nothingTyped() : 0;
}

// `pageKeys` maps a code to the page's own action (full screen, sound, ...),
// taken wherever the focus is; `forCourse(e)` says whether the focus is
// where the course takes keys; `whileReady(e)` handles a key on the start
// overlay.
export function listenToKeyboard({ pageKeys, forCourse, whileReady }) {
  const held = new Set();
  window.addEventListener('keydown', (e) => {
    if (stats.state === 'ready') { whileReady(e); return; }
    const own = pageKeys[e.code];
    if (own) { e.preventDefault(); if (!e.repeat) own(); return; }
    const key = pcKeyOf(e.code);
    if (key === undefined || stats.state !== 'running' || !forCourse(e)) return;
    e.preventDefault();
    // A held modifier repeats its press; the PC does not count those.
    if (MODIFIER_CODES.has(e.code) && held.has(e.code)) return;
    held.add(e.code);
    pushEvents(keyEvent(key, true, MODIFIER_CODES.has(e.code) ? 0 : typedBy(e), e.getModifierState('NumLock')));
  });
  window.addEventListener('keyup', (e) => {
    const key = pcKeyOf(e.code);
    if (key === undefined || stats.state !== 'running' || !held.delete(e.code)) return;
    e.preventDefault();
    pushEvents(keyEvent(key, false));
  });
  // Keys let go in another window never come up here.
  const releaseAll = () => { held.clear(); if (stats.state === 'running') pushEvents(releaseAllEvent()); };
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseAll(); });
}
