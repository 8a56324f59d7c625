// The page's side of the web host, the entry module. The modules, each of
// one concern, all plain ES modules beside this one with named imports only
// and top-level names unique among them (so they may also be joined into one
// script in this order):
//   page_state.js   the query's options, the elements, the figures tests read
//   edition.js      the edition shown, the language choice, the page's words
//   events.js       the event layout handed over by the program, the queue, the wait
//   keys.js         the physical keyboard
//   sound.js        WebAudio and the remembered sound setting
//   picture.js      the canvas and full screen
//   reader_text.js  the words of the screen for screen readers
//   controls.js     the buttons and the typing field
//   text_pages.js   every text page at once, for a teacher (?pages)
//   host_calls.js   the `trigcourseHost` object the program calls
//   page.js         this: the start overlay and the page's own keys
//
// Keys the page keeps for itself (the course never needs a function key: at
// every wait one is any key or a refused one): F6 leaves the course's screen
// for the page's buttons and comes back, F8 turns the sound off and on, F11
// full screen. Tab is a key of the course, so it cannot be the way out.
import { startBit } from './events.js';
import { listenToControls, showPressed } from './controls.js';
import { chooseEdition, offerEditions, showEdition } from './edition.js';
import { makeHostCalls } from './host_calls.js';
import { listenToKeyboard } from './keys.js';
import { byId, params, stats } from './page_state.js';
import { toggleFullScreen } from './picture.js';
import { openTextPages, showingPages } from './text_pages.js';
import { setMuted, soundMuted, soundRemembered, startSound } from './sound.js';

const courseScreen = byId('screen');
// The page speaks the edition's language at once; the program says which
// editions it holds when it has loaded.
showEdition(chooseEdition());
if (showingPages) openTextPages();
const virtualClock = params.has('keys') || params.get('clock') === 'virtual';

let resolveStart = null;
const started = new Promise((resolve) => { resolveStart = resolve; });
function start() {
  if (stats.state !== 'ready') return;
  const silent = params.has('silent') || byId('silent').checked;
  if (!virtualClock) startSound();
  byId('overlay').hidden = true;
  stats.state = 'running';
  stats.startMs = performance.now();
  courseScreen.focus();
  resolveStart((silent ? startBit('silent') : 0) | (virtualClock ? startBit('virtualClock') : 0) |
    (params.has('keys') ? startBit('script') : 0));
}
byId('overlay').addEventListener('click', (e) => {
  if (!e.target.closest('label')) start();  // the box is not the gesture
});

const toggleSound = () => { setMuted(!soundMuted()); showPressed('sound', soundMuted()); };
setMuted(params.has('mute') || !soundRemembered(), false);
showPressed('sound', soundMuted());
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement) stats.keyboardLocked = false;
  showPressed('fullscreen', Boolean(document.fullscreenElement));
});

const isControl = (el) => el instanceof HTMLButtonElement || el instanceof HTMLInputElement || el instanceof HTMLAnchorElement;
const MODIFIERS = ['Shift', 'Control', 'Alt', 'Meta'];
listenToKeyboard({
  pageKeys: {
    F6: () => (document.activeElement === courseScreen ? byId('next') : courseScreen).focus(),
    F8: toggleSound,
    F11: toggleFullScreen,
  },
  forCourse: (e) => !isControl(e.target),
  // On the overlay Tab moves between the start button and the box, and the
  // controls take their own keys; any other key starts.
  whileReady(e) {
    if (e.code === 'Tab' || MODIFIERS.includes(e.key) || (isControl(e.target) && (e.key === ' ' || e.key === 'Enter'))) return;
    e.preventDefault();
    start();
  },
});
listenToControls({ running: () => stats.state === 'running', toggleFullScreen, toggleSound });

makeHostCalls({
  started,
  showEnd(message) {
    byId('ended').textContent = message;
    byId('ended').hidden = false;
  },
  takeEditions(held) {
    showEdition(chooseEdition(held));
    offerEditions(held);
    // The pages are drawn at once: no gesture is wanted for them.
    if (showingPages) resolveStart(startBit('pages'));
  },
});

if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('no-offline')) {
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
}
