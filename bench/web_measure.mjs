// The web build's figures: what a browser downloads (gzipped), the time from
// page load to the first frame in headless Chromium (median of 5), and the
// timer wake-ups of a still page. Run by `make web-bench`; it asserts nothing.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launch, openCourse, serve, waitText, webDir } from '../tests/web/browser.mjs';

const DOWNLOADED = ['index.html', 'page.js', 'trigcourse.js', 'trigcourse.wasm', 'manifest.webmanifest',
  'icon-192.png', 'sw.js'];
let total = 0;
for (const f of DOWNLOADED) {
  const bytes = Number(execFileSync('sh', ['-c', `gzip -9c "${join(webDir, f)}" | wc -c`], { encoding: 'utf8' }));
  total += bytes;
  console.log(`${f.padEnd(22)} ${String(bytes).padStart(8)} bytes gzipped`);
}
console.log(`${'downloaded in all'.padEnd(22)} ${String(total).padStart(8)} bytes gzipped`);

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

// Idle: the welcome page waits for a key with no deadline; lesson F's number
// field looks at the keyboard once a tick, as the program does.
const browser = await launch();
const page = await openCourse(browser.context, server.url, '?silent&no-offline');
const still = async (where) => {
  const a = await page.evaluate(() => ({ ...window.trigcourseStats }));
  await page.waitForTimeout(5000);
  const b = await page.evaluate(() => ({ ...window.trigcourseStats }));
  console.log(`${where}, over 5 s: ${b.timerWakeups - a.timerWakeups} timer wake-ups, ` +
    `${b.repaints - a.repaints} repaints`);
};
await waitText(page, 'WELCOME TO TRIGONOMETRY', 20000);
await still('the welcome page');
for (const k of ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter']) {
  const before = await page.evaluate(() => window.trigcourseText);
  await page.keyboard.press(k);
  await page.waitForFunction((t) => window.trigcourseText !== t, before);
}
await page.keyboard.press('f');
await page.waitForTimeout(1500);
await page.keyboard.press('Enter');
await page.waitForTimeout(1500);
await still('lesson F\'s number field');
await browser.close();
await server.close();
