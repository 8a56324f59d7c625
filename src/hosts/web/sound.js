// The speaker through WebAudio: a context made at the start gesture (a
// browser plays nothing before one), a gain that mutes it, and the square
// wave's samples queued back to back. Sound off is remembered.
const REMEMBERED = 'trigcourse.sound';

let audio = null;  // { ctx, gain, next }
let muted = false;

export function soundRemembered() {
  try { return localStorage.getItem(REMEMBERED) !== 'off'; } catch (e) { return true; }
}

export const soundMuted = () => muted;

export function setMuted(on, remember = true) {
  muted = on;
  if (audio) audio.gain.gain.value = muted ? 0 : 1;
  if (!remember) return;
  try { localStorage.setItem(REMEMBERED, muted ? 'off' : 'on'); } catch (e) { /* a page without storage forgets */ }
}

// Makes the context; without WebAudio the course runs silently.
export function startSound() {
  try {
    const ctx = new AudioContext();
    const gain = ctx.createGain();
    gain.gain.value = muted ? 0 : 1;
    gain.connect(ctx.destination);
    ctx.resume();
    audio = { ctx, gain, next: 0 };
    window.trigcourseAudio = { context: ctx, gain };
  } catch (e) {
    audio = null;
  }
}

export const sampleRate = () => (audio ? audio.ctx.sampleRate : 0);

// Samples queued and not yet played.
export function samplesQueued() {
  if (!audio) return 0;
  return Math.max(0, Math.round((audio.next - audio.ctx.currentTime) * audio.ctx.sampleRate));
}

export function playSamples(samples) {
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
}
