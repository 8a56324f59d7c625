// The page around the course: what it loads, the start overlay's choice,
// the teacher's link to every text page, full screen, and key repeat.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, screenText, serve, settle } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

test('the page loads nothing from elsewhere', async () => {
  const page = await browser.context.newPage();
  const requested = [];
  page.on('request', (r) => requested.push(r.url()));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.trigcourseStats.state === 'ready');
  await page.click('#overlay');
  await page.waitForFunction(() => window.trigcourseStats.firstFrameMs !== null);
  assert.ok(requested.some((u) => u.endsWith('/trigcourse.wasm')), requested.join('\n'));
  for (const u of requested) assert.ok(u.startsWith(server.url), u);
  await page.close();
});

test('the overlay\'s box starts the course without the title music', async () => {
  const page = await openCourse(browser.context, server.url, '?clock=virtual', { start: false });
  await page.check('#silent');
  assert.equal(await page.locator('#overlay').isVisible(), true);
  await page.click('#overlay p');
  await settle(page);
  assert.equal(await screenText(page), headless(TITLE_PASSES).dump);
  assert.deepEqual(await page.evaluate(() => window.trigcourseSounds), []);
  await page.close();
});

test('the help line and the link to every text page, in the edition shown', async () => {
  for (const edition of ['en', 'fr']) {
    const page = await openCourse(browser.context, server.url, `?silent&clock=virtual&lang=${edition}`, { start: false });
    if (edition === 'en') assert.match(await page.locator('#help').textContent(), /Ctrl: main menu\. Alt: back one page\./);
    await page.click('#pages-link');
    await page.waitForFunction(() => window.trigcourseStats && window.trigcourseStats.state === 'ended');
    assert.match(page.url(), new RegExp(`/index\\.html\\?pages&lang=${edition}$`));
    assert.equal(await page.title(), edition === 'en' ? 'Every text page' : 'Toutes les pages de texte');
    const ids = await page.locator('#text-pages figure').evaluateAll((fs) => fs.map((f) => f.id));
    assert.deepEqual(ids, Array.from({ length: 80 }, (_, i) => 'S' + String(i + 1).padStart(2, '0')));
    // Each page's words for screen readers are the course's own at that page.
    const words = await page.locator('#S06 .for-readers').textContent();
    assert.match(words, edition === 'en' ? /^MAIN MENU$/m : /^MENU PRINCIPAL$/m);
    await page.close();
  }
});

test('Full screen shows the screen and its buttons with the keyboard locked, and again the page', async () => {
  const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
  await settle(page);
  await page.click('#fullscreen');
  await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage');
  // In full screen the page may keep Ctrl+W and the like for the course.
  await page.waitForFunction(() => window.trigcourseStats.keyboardLocked === true);
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement === null);
  // F11 is the page's own: the course did not take it as a key.
  assert.equal(await screenText(page), headless(TITLE_PASSES).dump);
  await page.close();
});

test('a held key repeats its press', async () => {
  const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
  await settle(page);
  for (let i = 0; i < INTRO.length; i++) { await page.keyboard.press('Enter'); await settle(page); }
  await page.keyboard.press('f'); await settle(page);
  await page.keyboard.press('Enter'); await settle(page);
  await page.keyboard.down('3');
  await settle(page);
  await page.evaluate(() => window.dispatchEvent(new KeyboardEvent('keydown', { code: 'Digit3', key: '3', repeat: true })));
  await settle(page);
  await page.keyboard.up('3');
  await settle(page);
  const menu = `${TITLE_PASSES} ${INTRO.join(' ')}`;
  assert.equal(await screenText(page), headless(`${menu} f Enter 3 3`).dump);
  await page.close();
});
