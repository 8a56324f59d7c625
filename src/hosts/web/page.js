// The page's side of the web host: the start overlay, the canvas, WebAudio,
// the keyboard, touch and the buttons, and the screen's text for screen
// readers. The program (trigcourse.js) calls `trigcourseHost`; everything
// it needs from the page goes through that one object.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context2d = canvas.getContext('2d', { alpha: false });

  // What the page did, for the tests and for anyone curious (the console).
  const stats = {
    repaints: 0, paintedRows: 0, timerWakeups: 0, eventWakeups: 0,
    readyMs: null, startMs: null, firstFrameMs: null, audioBuffers: 0, keyboardLocked: false, state: 'loading',
  };
  window.trigcourseStats = stats;
  window.trigcourseSounds = [];  // one line a sound, as the headless sound log writes it
  window.trigcourseText = '';

  // The PC keys by KeyboardEvent.code: the physical key, whatever the layout.
  // Values are scan codes, plus 0x100 for the keys that send an E0 prefix.
  const PC_KEYS = {
    Escape: 0x01, Digit1: 0x02, Digit2: 0x03, Digit3: 0x04, Digit4: 0x05, Digit5: 0x06,
    Digit6: 0x07, Digit7: 0x08, Digit8: 0x09, Digit9: 0x0A, Digit0: 0x0B, Minus: 0x0C,
    Equal: 0x0D, Backspace: 0x0E, Tab: 0x0F, KeyQ: 0x10, KeyW: 0x11, KeyE: 0x12, KeyR: 0x13,
    KeyT: 0x14, KeyY: 0x15, KeyU: 0x16, KeyI: 0x17, KeyO: 0x18, KeyP: 0x19, BracketLeft: 0x1A,
    BracketRight: 0x1B, Enter: 0x1C, ControlLeft: 0x1D, KeyA: 0x1E, KeyS: 0x1F, KeyD: 0x20,
    KeyF: 0x21, KeyG: 0x22, KeyH: 0x23, KeyJ: 0x24, KeyK: 0x25, KeyL: 0x26, Semicolon: 0x27,
    Quote: 0x28, Backquote: 0x29, ShiftLeft: 0x2A, Backslash: 0x2B, KeyZ: 0x2C, KeyX: 0x2D,
    KeyC: 0x2E, KeyV: 0x2F, KeyB: 0x30, KeyN: 0x31, KeyM: 0x32, Comma: 0x33, Period: 0x34,
    Slash: 0x35, ShiftRight: 0x36, NumpadMultiply: 0x37, AltLeft: 0x38, Space: 0x39,
    CapsLock: 0x3A, F1: 0x3B, F2: 0x3C, F3: 0x3D, F4: 0x3E, F5: 0x3F, F6: 0x40, F7: 0x41,
    F8: 0x42, F9: 0x43, F10: 0x44, NumLock: 0x45, ScrollLock: 0x46, Numpad7: 0x47,
    Numpad8: 0x48, Numpad9: 0x49, NumpadSubtract: 0x4A, Numpad4: 0x4B, Numpad5: 0x4C,
    Numpad6: 0x4D, NumpadAdd: 0x4E, Numpad1: 0x4F, Numpad2: 0x50, Numpad3: 0x51,
    Numpad0: 0x52, NumpadDecimal: 0x53, IntlBackslash: 0x56, F12: 0x58,
    NumpadEnter: 0x11C, ControlRight: 0x11D, NumpadDivide: 0x135, AltRight: 0x138,
    Home: 0x147, ArrowUp: 0x148, PageUp: 0x149, ArrowLeft: 0x14B, ArrowRight: 0x14D,
    End: 0x14F, ArrowDown: 0x150, PageDown: 0x151, Insert: 0x152, Delete: 0x153,
  };
  const SPACE = PC_KEYS.Space, LEFT_CTRL = PC_KEYS.ControlLeft, LEFT_ALT = PC_KEYS.AltLeft;
  // The US key that types a character from the on-screen keyboard's field,
  // for its scan code; the character itself is what was typed.
  const KEY_OF_CHAR = (() => {
    const m = new Map();
    for (const [code, key] of Object.entries(PC_KEYS)) {
      if (/^Key[A-Z]$/.test(code)) { m.set(code[3].toLowerCase(), key); m.set(code[3], key); }
      if (/^Digit\d$/.test(code)) m.set(code[5], key);
    }
    for (const [ch, code] of [['-', 'Minus'], ['+', 'Equal'], ['=', 'Equal'], ['.', 'Period'],
      [',', 'Comma'], ['/', 'Slash'], ['*', 'Digit8'], [' ', 'Space'], ['^', 'Digit6'],
      ['(', 'Digit9'], [')', 'Digit0']]) m.set(ch, PC_KEYS[code]);
    return m;
  })();

  // One event a number, as page_events.h reads it: the low 24 bits hold the
  // key, a chord's modifier, down, the kind and Num Lock; above them the
  // code point the layout typed (0: the key's own, such as Enter).
  const KIND_KEY = 1, KIND_CHORD = 2, KIND_RELEASE_ALL = 3;
  const NOTHING_TYPED = 0xFFFD;  // a dead key: its accent comes with the next key
  const keyEvent = (key, down, codePoint, numLock) =>
    (codePoint || 0) * 0x1000000 + (numLock ? 1 << 23 : 0) + (KIND_KEY << 20) + (down ? 1 << 19 : 0) + key;
  // What a key event's key types in the user's layout.
  const typedBy = (e) => {
    const chars = [...e.key];
    if (chars.length === 1) return chars[0].codePointAt(0);
    return e.key === 'Dead' ? NOTHING_TYPED : 0;
  };
  const chordEvent = (modifier, key) => (KIND_CHORD << 20) + (modifier << 10) + key;

  const events = [];
  let wake = null;  // resolves the program's wait
  let waitingForever = false;  // the program waits for input with no deadline
  const push = (...evs) => {
    events.push(...evs);
    if (wake) { stats.eventWakeups++; const w = wake; wake = null; w(); }
  };

  // ----- start: the overlay's gesture also lets the page make sound
  let started = null;
  let audio = null;  // { ctx, gain, next }
  let muted = params.has('mute');
  const virtualClock = params.has('keys') || params.get('clock') === 'virtual';
  const startPromise = new Promise((resolve) => { started = resolve; });
  const start = () => {
    if (!started || stats.state !== 'ready') return;
    const silent = params.has('silent') || $('silent').checked;
    if (!virtualClock) {
      try {
        const ctx = new AudioContext();
        const gain = ctx.createGain();
        gain.gain.value = muted ? 0 : 1;
        gain.connect(ctx.destination);
        ctx.resume();
        audio = { ctx, gain, next: 0 };
        window.trigcourseAudio = { context: ctx, gain };
      } catch (e) {
        audio = null;  // no WebAudio: the course runs silently
      }
    }
    $('overlay').hidden = true;
    stats.state = 'running';
    stats.startMs = performance.now();
    canvas.focus();
    const r = started;
    started = null;
    r((silent ? 1 : 0) | (virtualClock ? 2 : 0) | (params.has('keys') ? 4 : 0));
  };
  $('overlay').addEventListener('click', (e) => {
    if (e.target.closest('label')) return;  // the checkbox is not the gesture
    start();
  });

  // ----- the keyboard
  // Ctrl, Alt or Shift going down is held back until the next key: with a
  // key it reaches the program as a chord (so Alt with a key backs up one
  // page, not once for Alt and again for the key); let go alone, it is a
  // lone press.
  const SHIFTS = new Set(['ControlLeft', 'ControlRight', 'AltLeft', 'AltRight', 'ShiftLeft', 'ShiftRight']);
  const pendingShifts = [];
  const heldCodes = new Set();
  window.addEventListener('keydown', (e) => {
    if (stats.state === 'ready') {
      e.preventDefault();
      start();
      return;
    }
    if (e.target === $('typing')) return;  // the on-screen keyboard's own handler
    if (e.code === 'F11') { e.preventDefault(); if (!e.repeat) toggleFullScreen(); return; }
    const key = PC_KEYS[e.code];
    if (key === undefined || stats.state !== 'running') return;
    e.preventDefault();
    if (SHIFTS.has(e.code)) {
      // A held modifier repeats its press; the PC does not count those.
      if (!heldCodes.has(e.code)) { heldCodes.add(e.code); pendingShifts.push(e.code); }
      return;
    }
    heldCodes.add(e.code);
    push(...pendingShifts.splice(0).map((c) => keyEvent(PC_KEYS[c], true, 0)),
      keyEvent(key, true, typedBy(e), e.getModifierState('NumLock')));
  });
  window.addEventListener('keyup', (e) => {
    const key = PC_KEYS[e.code];
    if (key === undefined || stats.state !== 'running' || e.target === $('typing')) return;
    e.preventDefault();
    if (!heldCodes.delete(e.code)) return;
    const pending = pendingShifts.indexOf(e.code);
    if (pending >= 0) {
      pendingShifts.splice(pending, 1);
      push(keyEvent(key, true, 0));
    }
    push(keyEvent(key, false, 0));
  });
  // Keys let go in another window never come up here.
  const releaseAll = () => { heldCodes.clear(); pendingShifts.length = 0; push(KIND_RELEASE_ALL << 20); };
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', () => { if (document.hidden) releaseAll(); });

  // ----- touch and mouse: the screen and the buttons send the keys
  const press = (key) => push(keyEvent(key, true, 0), keyEvent(key, false, 0));
  canvas.addEventListener('click', () => { if (stats.state === 'running') press(SPACE); });
  $('next').addEventListener('click', () => press(SPACE));
  $('back').addEventListener('click', () => push(chordEvent(LEFT_ALT, SPACE)));
  $('menu').addEventListener('click', () => push(chordEvent(LEFT_CTRL, SPACE)));
  const typing = $('typing');
  $('keyboard').addEventListener('click', () => { typing.value = ''; typing.focus(); });
  // A phone's keyboard sends text; Enter and Backspace come as keys.
  typing.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === 'Backspace') {
      e.preventDefault();
      const key = PC_KEYS[e.key];
      push(keyEvent(key, true, 0), keyEvent(key, false, 0));
    }
  });
  typing.addEventListener('input', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      push(keyEvent(PC_KEYS.Backspace, true, 0), keyEvent(PC_KEYS.Backspace, false, 0));
    } else if (e.data) {
      for (const ch of e.data) {
        const key = KEY_OF_CHAR.get(ch) || SPACE;
        push(keyEvent(key, true, ch.codePointAt(0)), keyEvent(key, false, 0));
      }
    }
    typing.value = '';
  });

  // ----- full screen, where the browser lets a page keep Ctrl+W and the like
  const toggleFullScreen = () => {
    if (document.fullscreenElement) {
      stats.keyboardLocked = false;
      document.exitFullscreen();
      return;
    }
    const shown = $('display').requestFullscreen();
    if (shown && navigator.keyboard && navigator.keyboard.lock) {
      shown.then(() => navigator.keyboard.lock()).then(() => { stats.keyboardLocked = true; }).catch(() => {});
    }
  };
  $('fullscreen').addEventListener('click', toggleFullScreen);
  const soundButton = $('sound');
  const showSound = () => {
    soundButton.textContent = muted ? 'Sound on' : 'Sound off';
    soundButton.setAttribute('aria-pressed', String(muted));
  };
  soundButton.addEventListener('click', () => {
    muted = !muted;
    if (audio) audio.gain.gain.value = muted ? 0 : 1;
    showSound();
  });
  showSound();

  // ----- what the program calls
  const image = context2d.createImageData(640, 350);
  window.trigcourseHost = {
    waitForStart() {
      stats.state = 'ready';
      stats.readyMs = performance.now();
      $('overlay').classList.add('ready');
      return startPromise;
    },
    script: () => params.get('keys') || '',
    sampleRate: () => (audio ? audio.ctx.sampleRate : 0),
    nowMs: () => performance.now(),
    // Resolves at the next event, or after `ms` (never when negative).
    wait(ms) {
      return new Promise((resolve) => {
        if (events.length) { resolve(); return; }
        let timer = null;
        waitingForever = ms < 0;
        wake = () => { waitingForever = false; if (timer !== null) clearTimeout(timer); resolve(); };
        if (ms >= 0) {
          timer = setTimeout(() => { wake = null; stats.timerWakeups++; resolve(); }, ms);
        }
      });
    },
    // Whether everything typed has been taken and the program waits for
    // more with no deadline: where a test may look at the screen.
    settled: () => events.length === 0 && waitingForever,
    peekEvent: () => (events.length ? events[0] : 0),
    nextEvent: () => { events.shift(); },
    eventsWaiting: () => events.length,
    paint(rgba, firstRow, endRow) {
      image.data.set(rgba);
      context2d.putImageData(image, 0, 0, 0, firstRow, 640, endRow - firstRow);
      stats.repaints++;
      stats.paintedRows += endRow - firstRow;
      if (stats.firstFrameMs === null) stats.firstFrameMs = performance.now();
    },
    screenText(text) {
      window.trigcourseText = text;
      stats.textMs = performance.now();
      $('screen-text').textContent = text;
    },
    sound(line) { window.trigcourseSounds.push(line); },
    audioQueued() {
      if (!audio) return 0;
      return Math.max(0, Math.round((audio.next - audio.ctx.currentTime) * audio.ctx.sampleRate));
    },
    audioPlay(samples) {
      const { ctx } = audio;
      const buffer = ctx.createBuffer(1, samples.length, ctx.sampleRate);
      const data = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i++) data[i] = samples[i] / 32768;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.gain);
      audio.next = Math.max(audio.next, ctx.currentTime);
      source.start(audio.next);
      audio.next += samples.length / ctx.sampleRate;
      stats.audioBuffers++;
    },
    ended(code, message) {
      stats.state = 'ended';
      stats.exitCode = code;
      const note = $('ended');
      note.textContent = code === 0 ? 'The course has ended. Reload the page to start again.'
        : 'The course stopped: ' + message;
      note.hidden = false;
    },
  };

  window.Module = {
    onAbort: (what) => { stats.state = 'ended'; $('ended').textContent = 'The course stopped: ' + what; $('ended').hidden = false; },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('no-offline')) {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
  }
})();
