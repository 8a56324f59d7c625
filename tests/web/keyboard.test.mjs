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
// A modifier reaches the course when it goes down, as on the PC: a lone
// Ctrl or Alt ends the wait at once, and a key pressed while it is held is
// a second press. "hold:" and "release:" keep a modifier down between keys.
const CASES = [
  { name: 'menu letter A opens lesson A', keys: [...ENTERS, 'a'], script: `${MENU} a`, sounds: true },
  { name: 'menu letter Q shows the closing page', keys: [...ENTERS, 'q'], script: `${MENU} q`, sounds: true },
  { name: 'a typed answer with Backspace', keys: [...ENTERS, 'f', 'Enter', '3', '9', 'Backspace', 'Enter', '4', 'Enter'],
    script: `${MENU} f Enter 3 9 Backspace Enter 4 Enter`, sounds: true },
  { name: 'Ctrl goes to the menu', keys: [...ENTERS, 'a', 'x', 'Control'], script: `${MENU} a x Ctrl`, sounds: true },
  { name: 'Ctrl held with a key goes to the menu, which refuses the key',
    keys: [...ENTERS, 'a', 'x', 'hold:Control', 'x', 'release:Control'], script: `${MENU} a x Ctrl Ctrl+x`, sounds: true },
  { name: 'Alt backs up one page', keys: [...ENTERS, 'a', 'x', 'x', 'x', 'Alt'], script: `${MENU} a x x x Alt`, sounds: true },
  { name: 'Alt held with a key backs up two pages',
    keys: [...ENTERS, 'a', 'x', 'x', 'x', 'hold:Alt', 'x', 'release:Alt'], script: `${MENU} a x x x Alt Alt+x`, sounds: true },
  { name: 'Alt beeps where it cannot back up', keys: [...ENTERS, 'b', 'Alt'], script: `${MENU} b Alt`, sounds: true, bell: true },
];

// Presses each key in turn, holding and letting go where it says.
async function pressEach(page, keys) {
  for (const k of keys) {
    if (k.startsWith('hold:')) await page.keyboard.down(k.slice(5));
    else if (k.startsWith('release:')) await page.keyboard.up(k.slice(8));
    else await page.keyboard.press(k);
    await settle(page);
  }
}

// What sounded, in order, without the times: on the virtual clock time
// does not pass while a test's key is on its way.
const kinds = (log) => log.split('\n').filter(Boolean).map((l) => l.split(' ').slice(1).join(' '));

for (const c of CASES) {
  test(c.name, async () => {
    const expected = headless(c.script);
    const page = await course();
    await pressEach(page, c.keys);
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
  // Ctrl going down turns the welcome page (any key does there), Next the
  // next; at the first introduction page Next goes to the menu while Ctrl
  // is held, to the next page once the blur has let it go.
  for (const blur of [false, true]) {
    const page = await course();
    await page.keyboard.down('Control');
    await settle(page);
    if (blur) await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await page.click('#next');
    await settle(page);
    await page.click('#next');
    await settle(page);
    const expected = headless(`${TITLE_PASSES} ${blur ? 'Enter Enter Enter' : INTRO.join(' ')}`);
    assert.equal(await screenText(page), expected.dump, blur ? 'after the blur' : 'without a blur');
    await page.keyboard.up('Control');
    await page.close();
  }
});

test('a lone Ctrl, Alt or Shift counts when it goes down', async () => {
  const page = await course();
  await press(page, ...ENTERS, 'a', 'x');
  // Each turns the page while still held, and letting it go does nothing more.
  for (const [modifier, script] of [['Alt', `${MENU} a x Alt`], ['Shift', `${MENU} a x Alt Shift`], ['Control', MENU]]) {
    await page.keyboard.down(modifier);
    await settle(page);
    assert.equal(await screenText(page), headless(script).dump, `${modifier} down`);
    await page.keyboard.up(modifier);
    await settle(page);
    assert.equal(await screenText(page), headless(script).dump, `${modifier} let go`);
  }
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
