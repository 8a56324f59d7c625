// The web build's figures: what a browser downloads (gzipped), the one
// file's size, the time from page load to the first frame in headless
// Chromium (median of 5), and the timer wake-ups of a still page. Run by
// `make web-bench`; it asserts nothing.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launch, openCourse, serve, waitText, webDir } from '../tests/web/browser.mjs';

const DOWNLOADED = ['index.html', 'page.js', 'page_state.js', 'events.js', 'keys.js', 'sound.js', 'picture.js',
  'reader_text.js', 'controls.js', 'host_calls.js', 'trigcourse.js', 'trigcourse.wasm', 'manifest.webmanifest',
  'icon-192.png', 'sw.js'];
let total = 0;
for (const f of DOWNLOADED) {
  const bytes = Number(execFileSync('sh', ['-c', `gzip -9c "${join(webDir, f)}" | wc -c`], { encoding: 'utf8' }));
  total += bytes;
  console.log(`${f.padEnd(22)} ${String(bytes).padStart(8)} bytes gzipped`);
}
console.log(`${'downloaded in all'.padEnd(22)} ${String(total).padStart(8)} bytes gzipped`);
const single = Number(execFileSync('sh', ['-c', `gzip -9c "${join(webDir, 'trigcourse.html')}" | wc -c`], { encoding: 'utf8' }));
console.log(`${'trigcourse.html'.padEnd(22)} ${String(single).padStart(8)} bytes gzipped (the course in one file)`);

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const server = await serve();
const firstFrames = [], ready = [], afterClick = [];
for (let i = 0; i < 5; i++) {
  const browser = await launch();
  const page = await openCourse(browser.context, server.url, '?silent&no-offline');
  await page.waitForFunction(() => window.trigcourseStats.firstFrameMs !== null);
  const s = await page.evaluate(() => window.trigcourseStats);
  firstFrames.push(s.firstFrameMs);
  ready.push(s.readyMs);
  afterClick.push(s.firstFrameMs - s.startMs);
  await browser.close();
}
console.log(`page load to start overlay ready: median ${median(ready).toFixed(0)} ms (${ready.map((x) => x.toFixed(0)).join(', ')})`);
console.log(`page load to first frame (start clicked when ready): median ${median(firstFrames).toFixed(0)} ms ` +
  `(${firstFrames.map((x) => x.toFixed(0)).join(', ')})`);
console.log(`start gesture to first frame: median ${median(afterClick).toFixed(1)} ms`);

// Idle: the program waits for a key at a still page, at lesson F's number
// field (which polls the keyboard) and at lesson G's prompts. Over 10 s
// each: the main thread's busy time (Chromium's TaskDuration) and the
// page's timer wake-ups.
const browser = await launch();
const page = await openCourse(browser.context, server.url, '?silent&no-offline');
const cdp = await browser.context.newCDPSession(page);
await cdp.send('Performance.enable');
const busyMs = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value * 1000;
const idle = async (where) => {
  await page.waitForTimeout(1000);  // what the last key started has ended
  const [a, ta] = [await page.evaluate(() => ({ ...window.trigcourseStats })), await busyMs()];
  await page.waitForTimeout(10000);
  const [b, tb] = [await page.evaluate(() => ({ ...window.trigcourseStats })), await busyMs()];
  console.log(`${where.padEnd(28)} over 10 s: ${(tb - ta).toFixed(1).padStart(6)} ms busy, ` +
    `${b.timerWakeups - a.timerWakeups} timer wake-ups, ${b.repaints - a.repaints} repaints`);
};
// Presses `key` until the screen shows `text` (a real clock: pauses and
// animations take their time).
const until = async (text, key = 'x', limit = 200) => {
  for (let i = 0; i < limit && !(await page.evaluate((t) => window.trigcourseText.includes(t), text)); i++) {
    await page.keyboard.press(key);
    await page.waitForTimeout(250);
  }
  if (!(await page.evaluate((t) => window.trigcourseText.includes(t), text))) throw new Error(`never reached ${text}`);
};
await waitText(page, 'WELCOME TO TRIGONOMETRY', 20000);
await idle('the welcome page');
await until('Enter the letter of your choice', 'Enter');
await page.keyboard.press('f');
await page.waitForTimeout(1500);
await page.keyboard.press('Enter');
await idle("lesson F's number field");
await until('Enter the letter of your choice', 'Control');
await page.keyboard.press('g');
await until('Enter angle A in degrees here');
await idle("lesson G's angle prompt");
for (const k of [...Array(10).fill('Backspace'), '3', '0', 'Enter', 'a']) await page.keyboard.press(k);
await waitText(page, 'Enter the length of line a here');
await idle("lesson G's length prompt");
await browser.close();
await server.close();
