// What the program (trigcourse.js) calls: the one `trigcourseHost` object,
// made before the module loads. Each call is answered by the module of its
// concern.
import { offerDigits } from './controls.js';
import { edition, pageWord } from './edition.js';
import { eventQueue, takeEventLayout, waitForEvent } from './events.js';
import { paintRows } from './picture.js';
import { announceScreen } from './reader_text.js';
import { playSamples, sampleRate, samplesQueued } from './sound.js';
import { addTextPage } from './text_pages.js';
import { byId, params, stats } from './page_state.js';

// `started` resolves with the start bits at the gesture; `showEnd` tells the
// student how the run ended; `takeEditions` gets the editions the program
// holds, before the start.
export function makeHostCalls({ started, showEnd, takeEditions }) {
  window.trigcourseHost = {
    layout(layout) {
      takeEventLayout(layout);
      takeEditions(layout.editions);
    },
    edition,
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
    textPage: addTextPage,
    sound(line) { window.trigcourseSounds.push(line); },
    audioQueued: samplesQueued,
    audioPlay(samples) { playSamples(samples); stats.audioBuffers++; },
    ended(code, message) {
      stats.state = 'ended';
      stats.exitCode = code;
      showEnd(code === 0 ? pageWord('ended') : pageWord('stopped', message));
    },
  };
  window.Module = { onAbort: (what) => { stats.state = 'ended'; showEnd(pageWord('stopped', what)); } };
}
