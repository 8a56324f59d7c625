// What the program (trigcourse.js) calls: the one `trigcourseHost` object,
// made before the module loads. Each call is answered by the module of its
// concern.
import { offerDigits } from './controls.js';
import { eventQueue, takeEventLayout, waitForEvent } from './events.js';
import { paintRows } from './picture.js';
import { announceScreen } from './reader_text.js';
import { playSamples, sampleRate, samplesQueued } from './sound.js';
import { byId, params, stats } from './page_state.js';

// `started` resolves with the start bits at the gesture; `showEnd` tells the
// student how the run ended.
export function makeHostCalls({ started, showEnd }) {
  window.trigcourseHost = {
    layout: takeEventLayout,
    waitForStart() {
      stats.state = 'ready';
      stats.readyMs = performance.now();
      byId('overlay').classList.add('ready');
      return started;
    },
    script: () => params.get('keys') || '',
    sampleRate,
    nowMs: () => performance.now(),
    wait: waitForEvent,
    settled: eventQueue.settled,
    peekEvent: eventQueue.peek,
    nextEvent: eventQueue.take,
    eventsWaiting: eventQueue.size,
    paint: paintRows,
    screenText(text) {
      window.trigcourseText = text;
      stats.textMs = performance.now();
      announceScreen(text);
    },
    readingNumber: offerDigits,
    sound(line) { window.trigcourseSounds.push(line); },
    audioQueued: samplesQueued,
    audioPlay(samples) { playSamples(samples); stats.audioBuffers++; },
    ended(code, message) {
      stats.state = 'ended';
      stats.exitCode = code;
      showEnd(code === 0 ? 'The course has ended. Reload the page to start again.' : 'The course stopped: ' + message);
    },
  };
  window.Module = { onAbort: (what) => { stats.state = 'ended'; showEnd('The course stopped: ' + what); } };
}
