// The real keyboard in the page (Playwright's keyboard, on the virtual
// clock): each run of keys leaves the screen the headless host shows for the
// same keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { INTRO, TITLE_PASSES, headless, launch, openCourse, press, screenText, serve, settle } from './browser.mjs';

let server, browser;
before(async () => { server = await serve(); browser = await launch(); });
after(async () => { await browser.close(); await server.close(); });

async function course() {
  const page = await openCourse(browser.context, server.url, '?silent&clock=virtual');
  await settle(page);
  return page;
}

const ENTERS = INTRO;
const MENU = `${TITLE_PASSES} ${INTRO.join(' ')}`;
const CASES = [
  { name: 'menu letter A opens lesson A', keys: [...ENTERS, 'a'], script: `${MENU} a`, sounds: true },
  { name: 'menu letter Q shows the closing page', keys: [...ENTERS, 'q'], script: `${MENU} q`, sounds: true },
  { name: 'a typed answer with Backspace', keys: [...ENTERS, 'f', 'Enter', '3', '9', 'Backspace', 'Enter', '4', 'Enter'],
    script: `${MENU} f Enter 3 9 Backspace Enter 4 Enter`, sounds: true },
  { name: 'Ctrl+x goes to the menu', keys: [...ENTERS, 'a', 'x', 'Control+x'], script: `${MENU} a x Ctrl+x`, sounds: true },
  { name: 'Alt+x backs up one page', keys: [...ENTERS, 'a', 'x', 'Alt+x'], script: `${MENU} a x Alt+x`, sounds: true },
  { name: 'Alt+x beeps where it cannot back up', keys: [...ENTERS, 'b', 'Alt+x'], script: `${MENU} b Alt+x`, sounds: true, bell: true },
];

// What sounded, in order, without the times: on the virtual clock time
// does not pass while a test's key is on its way.
const kinds = (log) => log.split('\n').filter(Boolean).map((l) => l.split(' ').slice(1).join(' '));

for (const c of CASES) {
  test(c.name, async () => {
    const expected = headless(c.script);
    const page = await course();
    await press(page, ...c.keys);
    assert.equal(await screenText(page), expected.dump);
    const sounds = (await page.evaluate(() => window.trigcourseSounds)).join('');
    if (c.sounds) assert.deepEqual(kinds(sounds), kinds(expected.sounds));
    if (c.bell) assert.match(sounds, / bell\n/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the course ends after the closing page', async () => {
  const page = await course();
  await press(page, ...ENTERS, 'q');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.trigcourseStats.state === 'ended');
  assert.match(await page.locator('#ended').textContent(), /has ended/);
  await page.close();
});

test('a Ctrl held when the page loses focus is let go', async () => {
  // Ctrl with a key on the welcome page (where it is just a key), then the
  // page turns at the first introduction page: to the menu while Ctrl is
  // held, to the next page once it is let go.
  for (const blur of [false, true]) {
    const page = await course();
    await page.keyboard.down('Control');
    await page.keyboard.down('x');
    await settle(page);
    if (blur) await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.click('#next');
    await settle(page);
    await page.click('#next');
    await settle(page);
    const expected = headless(`${TITLE_PASSES} ${blur ? 'Enter Enter Enter' : INTRO.join(' ')}`);
    assert.equal(await screenText(page), expected.dump, blur ? 'after the blur' : 'without a blur');
    await page.keyboard.up('x');
    await page.keyboard.up('Control');
    await page.close();
  }
});

test('a lone Ctrl, Alt or Shift counts when it is let go', async () => {
  const page = await course();
  await press(page, ...ENTERS, 'a', 'x', 'Alt');
  assert.equal(await screenText(page), headless(`${MENU} a x Alt`).dump);
  await press(page, 'x', 'Shift');
  assert.equal(await screenText(page), headless(`${MENU} a x Alt x Shift`).dump);
  await press(page, 'Control');
  assert.equal(await screenText(page), headless(MENU).dump);
  await page.close();
});

test('the keys the course takes do not reach the browser', async () => {
  const page = await course();
  await page.evaluate(() => {
    window.keptFromBrowser = [];
    window.addEventListener('keydown', (e) => window.keptFromBrowser.push([e.key, e.defaultPrevented]));
  });
  const keys = ['Backspace', 'Tab', 'Alt', 'F1', 'F5', 'F12', 'Alt+ArrowLeft', 'Control+x', 'Control+r', 'a'];
  for (const k of keys) await page.keyboard.press(k);
  const seen = await page.evaluate(() => window.keptFromBrowser);
  assert.ok(seen.length >= keys.length);
  for (const [key, prevented] of seen) assert.equal(prevented, true, key);
  await page.close();
});
