// The same key script gives the same run in the page as on the headless
// host: the canvas pixel for pixel, the screen readers' text, the sounds.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { MENU, canvasPixels, difference, headless, launch, openCourse, screenText, serve, waitEnded } from './browser.mjs';

const keys = (n) => Array(n).fill('x').join(' ');
const CASES = [
  { name: 'the welcome page after the title music', script: '', silent: false },
  { name: 'the main menu', script: MENU },
  { name: 'a text page of lesson A', script: `${MENU} a x` },
  { name: 'lesson F with 3 and 4', script: `${MENU} f Enter 3 Enter 4 Enter` },
  { name: 'lesson G after the ray sweeps', script: `${MENU} g ${keys(4)}` },
  { name: 'a circle practice result', script: `${MENU} g ${keys(19)} "30" Enter wait:10 a wait:10 "10" Enter x` },
  { name: 'the closing page', script: `${MENU} q` },
];

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

for (const c of CASES) {
  test(`${c.name}: picture, text and sounds as headless`, async () => {
    const silent = c.silent !== false;
    const expected = headless(c.script, silent ? ['/S'] : []);
    const page = await openCourse(browser.context, server.url,
      `?${silent ? 'silent&' : ''}keys=${encodeURIComponent(c.script)}`);
    await waitEnded(page);
    assert.deepEqual(page.errors, []);
    assert.equal(await page.evaluate(() => window.trigcourseStats.exitCode), 0);
    assert.equal(difference(await canvasPixels(page), expected.png.pixels), null);
    assert.equal(await screenText(page), expected.dump);
    assert.equal(await page.locator('#screen-text').getAttribute('aria-live'), 'polite');
    assert.equal((await page.evaluate(() => window.trigcourseSounds)).join(''), expected.sounds);
    await page.close();
  });
}

test('a script the host cannot read is reported on the page', async () => {
  const page = await openCourse(browser.context, server.url, '?keys=' + encodeURIComponent('Enter nosuchkey'));
  await waitEnded(page);
  assert.equal(await page.evaluate(() => window.trigcourseStats.exitCode), 2);
  assert.match(await page.locator('#ended').textContent(), /nosuchkey/);
  await page.close();
});
