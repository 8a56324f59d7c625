// The page on the real clock, as a student gets it: the start gesture and
// the sound, a pause that lasts its time, and a still page that costs
// nothing while it waits.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { headless, launch, openCourse, serve, waitText } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

const WELCOME = 'WELCOME TO TRIGONOMETRY';
const fields = (line) => line.trim().split(' ');

// The tune's notes are timed to the tick: its page runs with no other beside it.
test('the start gesture starts the audio, and the title music plays as headless logs it', async () => {
  const page = await openCourse(browser.context, server.url, '', { start: false });
  assert.equal(await page.evaluate(() => window.trigcourseAudio), undefined);
  await page.click('#overlay');
  const expected = headless('', []).sounds.split('\n').filter(Boolean).slice(0, 12);
  await page.waitForFunction((n) => window.trigcourseSounds.length >= n, expected.length);
  assert.equal(await page.evaluate(() => window.trigcourseAudio.context.state), 'running');
  assert.ok(await page.evaluate(() => window.trigcourseStats.audioBuffers) > 0);
  const played = (await page.evaluate(() => window.trigcourseSounds)).slice(0, expected.length);
  for (let i = 0; i < expected.length; i++) {
    const [tick, ...rest] = fields(played[i]);
    const [wantTick, ...wantRest] = fields(expected[i]);
    assert.deepEqual(rest, wantRest, `sound ${i}`);
    // The first note starts when the page's clock has moved a little.
    assert.ok(Math.abs(Number(tick) - Number(wantTick)) <= 1, `sound ${i} at tick ${tick}, not ${wantTick}`);
  }
  // Sound off mutes the gain and says so; on again, and by F8 as well.
  const gain = () => page.evaluate(() => window.trigcourseAudio.gain.gain.value);
  const pressed = () => page.locator('#sound').getAttribute('aria-pressed');
  await page.click('#sound');
  assert.deepEqual([await gain(), await pressed()], [0, 'true']);
  await page.click('#sound');
  assert.deepEqual([await gain(), await pressed()], [1, 'false']);
  await page.keyboard.press('F8');
  assert.deepEqual([await gain(), await pressed()], [0, 'true']);
  await page.keyboard.press('F8');
  assert.deepEqual([await gain(), await pressed()], [1, 'false']);
  await page.close();
});

// The rest wait on the real clock (a title pause, seconds of idling), so
// they wait side by side, each on a page of its own.
describe('pauses and idling', { concurrency: true }, () => {
  test('the silent title pauses last 3, 3 and 2 seconds', async () => {
    const page = await openCourse(browser.context, server.url, '?silent');
    await waitText(page, WELCOME, 20000);
    const { startMs, textMs } = await page.evaluate(() => window.trigcourseStats);
    const seconds = (textMs - startMs) / 1000;
    assert.ok(seconds >= 7.95 && seconds <= 9.5, `the welcome page came after ${seconds} s`);
    assert.deepEqual(await page.evaluate(() => window.trigcourseSounds), []);
    await page.close();
  });

  test('a still page costs no repaint and no timer wake-up', async (t) => {
    // The welcome page waits for a key with no deadline and nothing blinks.
    const page = await openCourse(browser.context, server.url, '?silent');
    await waitText(page, WELCOME, 20000);
    const before = await page.evaluate(() => ({ ...window.trigcourseStats }));
    await page.waitForTimeout(5000);
    const after = await page.evaluate(() => ({ ...window.trigcourseStats }));
    const woke = after.timerWakeups - before.timerWakeups, painted = after.repaints - before.repaints;
    t.diagnostic(`over 5 s at the welcome page: ${woke} timer wake-ups, ${painted} repaints`);
    assert.equal(painted, 0);
    assert.equal(woke, 0);
    await page.close();
  });

  test("lesson F's number field costs no timer wake-up while no key comes", async (t) => {
    // The field polls the keyboard; the page answers the poll at the next
    // event instead of resuming the program once a tick.
    const page = await openCourse(browser.context, server.url, '?silent');
    await waitText(page, WELCOME, 20000);
    for (const k of ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'f', 'Enter']) {
      const before = await page.evaluate(() => window.trigcourseText);
      await page.keyboard.press(k);
      await page.waitForFunction((b) => window.trigcourseText !== b, before);
    }
    await waitText(page, 'Enter a value for the X Axis');
    await page.waitForTimeout(500);
    const before = await page.evaluate(() => ({ ...window.trigcourseStats }));
    await page.waitForTimeout(3000);
    const after = await page.evaluate(() => ({ ...window.trigcourseStats }));
    const woke = after.timerWakeups - before.timerWakeups;
    t.diagnostic(`over 3 s at lesson F's field: ${woke} timer wake-ups`);
    assert.equal(woke, 0);
    // And the field still takes a key at once.
    await page.keyboard.press('3');
    await page.waitForFunction(() => /\+1200 ==>.3 /.test(window.trigcourseText), null, { timeout: 2000 });
    await page.close();
  });

  test('blinking text blinks, and only its rows are painted again', async (t) => {
    // The first page of the introduction has a blinking line.
    const page = await openCourse(browser.context, server.url, '?silent');
    await waitText(page, WELCOME, 20000);
    for (const k of ['Enter', 'Enter']) {
      const before = await page.evaluate(() => window.trigcourseText);
      await page.keyboard.press(k);
      await page.waitForFunction((b) => window.trigcourseText !== b, before);
    }
    assert.equal(await page.evaluate(() => window.trigcourseText), headless('wait:200 Enter Enter').dump);
    await page.waitForTimeout(300);
    const a = await page.evaluate(() => ({ ...window.trigcourseStats }));
    await page.waitForTimeout(2000);
    const b = await page.evaluate(() => ({ ...window.trigcourseStats }));
    const repaints = b.repaints - a.repaints, rows = b.paintedRows - a.paintedRows;
    t.diagnostic(`over 2 s of blinking: ${repaints} repaints of ${rows} rows, ${b.timerWakeups - a.timerWakeups} timer wake-ups`);
    // It blinks (four phases a second, reported above), and each repaint is
    // the blinking line alone: one row of cells, 14 pixels.
    assert.ok(repaints >= 2, `${repaints} repaints`);
    assert.ok(rows <= repaints * 14, `${rows} rows painted`);
    await page.close();
  });
});
