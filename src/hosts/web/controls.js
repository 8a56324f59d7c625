// The page's controls: the buttons under the picture send the keys they
// stand for, and the Keyboard button's field takes a phone's or tablet's
// typing. Only committed text reaches the course: what a keyboard composes
// (predictive text, an accent) is taken when it is committed, once.
import { chordEvent, keyEvent, pcKeyOf, pushEvents } from './events.js';
import { byId } from './page_state.js';

// What each button sends: Next the space bar, which turns a page and is
// refused in an answer; Menu and Back hold Ctrl and Alt around Enter, which
// also ends a line at a prompt, where the lesson looks at Ctrl.
const BUTTON_KEYS = {
  next: { key: 'Space' },
  back: { modifier: 'AltLeft', key: 'Enter' },
  menu: { modifier: 'ControlLeft', key: 'Enter' },
};

// The US key that types a character of the field, for its scan code; the
// character itself is what was typed. Others go as the space bar's.
const KEY_OF_CHARACTER = new Map([
  ['-', 'Minus'], ['+', 'Equal'], ['=', 'Equal'], ['.', 'Period'], [',', 'Comma'], ['/', 'Slash'],
  ['*', 'Digit8'], [' ', 'Space'], ['^', 'Digit6'], ['(', 'Digit9'], [')', 'Digit0'],
]);
function keyTyping(ch) {
  if (/^[a-z]$/i.test(ch)) return 'Key' + ch.toUpperCase();
  if (/^[0-9]$/.test(ch)) return 'Digit' + ch;
  return KEY_OF_CHARACTER.get(ch) || 'Space';
}

export const pressKey = (code) => pushEvents(keyEvent(pcKeyOf(code), true), keyEvent(pcKeyOf(code), false));
const typeCharacters = (text) => {
  for (const ch of text) {
    const key = pcKeyOf(keyTyping(ch));
    pushEvents(keyEvent(key, true, ch.codePointAt(0)), keyEvent(key, false));
  }
};

export function sendButtonKey(name) {
  const { modifier, key } = BUTTON_KEYS[name];
  if (modifier) pushEvents(chordEvent(pcKeyOf(modifier), pcKeyOf(key)));
  else pressKey(key);
}

// A button pressed with a pointer leaves the focus where it was (the
// course's screen, or the field with the phone's keyboard open).
function keepFocus(button) { button.addEventListener('pointerdown', (e) => e.preventDefault()); }

export function listenToControls({ running, toggleFullScreen, toggleSound }) {
  for (const name of Object.keys(BUTTON_KEYS)) {
    keepFocus(byId(name));
    byId(name).addEventListener('click', () => { if (running()) sendButtonKey(name); });
  }
  for (const [id, action] of [['fullscreen', toggleFullScreen], ['sound', toggleSound]]) {
    keepFocus(byId(id));
    byId(id).addEventListener('click', action);
  }
  const typingField = byId('typing');
  keepFocus(byId('keyboard'));
  byId('keyboard').addEventListener('click', () => { typingField.value = ''; typingField.focus(); });
  byId('screen').addEventListener('click', () => { if (running()) pressKey('Space'); });

  // Enter and Backspace come as keys; text comes as input events.
  typingField.addEventListener('keydown', (e) => {
    if (e.isComposing || !running()) return;
    if (e.key === 'Enter' || e.key === 'Backspace') { e.preventDefault(); pressKey(e.key); }
  });
  let composing = false;
  typingField.addEventListener('compositionstart', () => { composing = true; });
  typingField.addEventListener('compositionend', (e) => {
    composing = false;
    if (running() && e.data) typeCharacters(e.data);
    typingField.value = '';
  });
  typingField.addEventListener('input', (e) => {
    // What a composition shows on its way, and its committed text again
    // after compositionend in some browsers, is not typed.
    if (composing || e.isComposing || /Composition/.test(e.inputType)) return;
    if (running()) {
      if (e.inputType === 'deleteContentBackward') pressKey('Backspace');
      else if (e.data) typeCharacters(e.data);
    }
    typingField.value = '';
  });
}

// While the course reads a number a phone's keyboard offers digits, and
// letters elsewhere (the menu, a choice of side).
export function offerDigits(on) { byId('typing').inputMode = on ? 'decimal' : 'text'; }

// Shows a toggle's state to everyone: its look and aria-pressed.
export function showPressed(id, pressed) { byId(id).setAttribute('aria-pressed', String(pressed)); }
